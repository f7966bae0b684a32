#include "nodes/ResourcePath.h"

#if __has_include("platform/FileUtils.h")
#include "platform/FileUtils.h"
#define ENGINE_HAS_FILEUTILS 1
#else
#include <sys/stat.h>
#endif

namespace engine {

std::string resourcePath(const std::string& name) {
    if (name.empty()) return {};
#ifdef ENGINE_HAS_FILEUTILS
    return FileUtils::getInstance()->fullPathForFilename(name);
#else
    // Interim lookup until the platform file utilities are part of the build.
    const auto isFile = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    };
    if (name[0] != '/' && isFile("Images/" + name)) return "Images/" + name;
    return isFile(name) ? name : std::string();
#endif
}

} // namespace engine
