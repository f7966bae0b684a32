#include "JavaHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace javahost;

namespace {

template <typename F> F exported(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

void signInReachedLibrary(int status) {
    Callbacks::record("library signInStatus(" + std::to_string(status) + ")");
}

TEST(LoadLibrary, LibraryExportsBindToTheHostNatives) {
    ASSERT_EQ(callStatic("org/glamzy/host/DesktopHost", "loadLibrary", "(Ljava/lang/String;)Z",
                         {Arg::s(FAKE_GAME_LIBRARY)}),
              1);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the counter and
    // listener belong to the copy the VM loaded.
    void* library = dlopen(FAKE_GAME_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the VM did not load it";
    auto onLoadCalls = exported<int (*)()>(library, "fakeGameOnLoadCalls");
    auto setListener = exported<void (*)(void (*)(int))>(library, "fakeGameSetListener");
    ASSERT_TRUE(onLoadCalls && setListener);
    EXPECT_EQ(onLoadCalls(), 1);
    setListener(signInReachedLibrary);

    // Natives registered by hand win over exported names; drop them so the export is looked up.
    JNIEnv* e = env();
    e->UnregisterNatives(findClass("com/brivoapps/AdNetworks/AdsHandler"));
    Callbacks::clear();
    setGameSeconds(0);
    configure(".", nullptr, "kid@example.com:t", nullptr);
    setGameSeconds(1);
    EXPECT_TRUE(Callbacks::waitFor("library signInStatus(0)"));
    shutdown();
    bindNatives(e);
    setListener(nullptr);
    dlclose(library);
}

} // namespace
