/*
 * Keeps an ordered list of named reset functions and runs them from the newest end. Each run has
 * its own pass number, and the search restarts after every reset because a reset may change the
 * list.
 */
#include "core/Singletons.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
    SingletonReset kind;
    // Passes count from 1, so a newly registered entry, at 0, is still due in a running pass.
    uint64_t pass = 0; // the reset pass that last reset it
};

std::vector<Entry>& entries() {
    // Never destroyed: accessors may register during static destruction.
    static auto* all = new std::vector<Entry>();
    return *all;
}

uint64_t gPass = 0;

} // namespace

void registerSingleton(const std::string& name, std::function<void()> reset, SingletonReset kind) {
    std::vector<Entry>& all = entries();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; }),
        all.end());
    all.push_back({name, std::move(reset), kind});
}

void resetSingletons() {
    const uint64_t pass = ++gPass;
    std::vector<Entry>& all = entries();
    for (;;) {
        auto newest =
            std::find_if(all.rbegin(), all.rend(), [&](const Entry& e) { return e.pass != pass; });
        if (newest == all.rend()) return;
        // Copied out because erasing the entry, or registering others during the call, would
        // destroy or move the original.
        std::function<void()> reset = newest->reset;
        // Marked or erased before the call, so the next search does not find it again. base()
        // points one past the reverse iterator's element, hence the std::next.
        if (newest->kind == SingletonReset::Keeps)
            newest->pass = pass;
        else
            all.erase(std::next(newest).base());
        reset(); // may register (and so reorder) entries
    }
}

std::vector<std::string> singletonNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries())
        names.push_back(e.name);
    return names;
}

} // namespace engine
