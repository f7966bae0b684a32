#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The process-wide instances, each registered by its accessor when it makes the instance, with
// how to put it back as a new process finds it. resetSingletons() (tests) runs those newest
// first: what was made later may reach what was made earlier while it goes, not the other way
// round. Main thread only.
enum class SingletonReset {
    Drops, // the reset deletes the instance; the next accessor makes and registers a new one
    Keeps, // the instance stays and clears its state; it stays registered, in its place
};

// Registering a name again moves it to the newest place (the director does so with each scene
// it is given, since a scene may reach everything made before it).
void registerSingleton(const std::string& name, std::function<void()> reset,
                       SingletonReset kind = SingletonReset::Drops);
// Resets every registered instance, newest first; one registered while this runs (a scene's
// exit reaching an instance just reset) is the newest and goes next.
void resetSingletons();
// The registered names, oldest first.
std::vector<std::string> singletonNames();

// A never-destroyed instance of T, made on first use and registered under `name`; its reset()
// clears it in place.
template <typename T> T* keptSingleton(const char* name) {
    static T* instance = [name] {
        auto* made = new T();
        registerSingleton(
            name, [made] { made->reset(); }, SingletonReset::Keeps);
        return made;
    }();
    return instance;
}

} // namespace engine
