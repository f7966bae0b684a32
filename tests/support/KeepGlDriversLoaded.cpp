// Linked, in a sanitized build, into the test programs that draw through SDL's GL renderers on the
// offscreen video driver. SDL unloads the GL and EGL libraries when its last window goes, and
// they unload Mesa's driver: what the driver still held then is reported as leaked from an
// unknown module, and a leak of our own in its company could not be told apart. Loaded once more
// here with RTLD_NODELETE, they stay mapped until the end, so the leak check scans their memory
// as it scans any other library's.
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <string>

namespace {

__attribute__((constructor)) void keepGlDriversLoaded() {
    for (const char* name : {"libGL.so.1", "libGLESv2.so.2", "libEGL.so.1"})
        dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    // Mesa's EGL vendor library, and its software driver in the folder beside it (Mesa's own
    // search path, the same on Debian whatever the architecture). Where either is missing, the
    // GL tests say so themselves.
    void* mesa = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
    char origin[PATH_MAX];
    if (mesa && dlinfo(mesa, RTLD_DI_ORIGIN, origin) == 0)
        dlopen((std::string(origin) + "/dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
}

} // namespace
