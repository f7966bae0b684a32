/*
 * Writes files through replaceFile, whose empty result means success, and builds directory chains
 * parent first by recursion.
 */
#include "AtomicFile.h"

#include "core/Log.h"
#include "platform/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace engine {

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    const std::string failed = replaceFile(path, data, size);
    if (!failed.empty()) log("FileUtils: %s", failed.c_str());
    return failed.empty();
}

bool makeDirectories(const std::string& dir) {
    struct stat info {};
    if (dir.empty()) return false;
    if (::stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    size_t end = dir.size();
    // Trailing slashes go before the parent is taken, so "a/b//" becomes "a/b"; stopping at one
    // character keeps "/" whole.
    while (end > 1 && dir[end - 1] == '/')
        --end;
    const std::string trimmed = dir.substr(0, end);
    const std::string parent = parentDirectory(trimmed);
    if (parent != trimmed && !makeDirectories(parent)) return false;
    if (::mkdir(trimmed.c_str(), 0755) != 0 && errno != EEXIST) {
        log("FileUtils: can not create directory %s: %s", trimmed.c_str(), std::strerror(errno));
        return false;
    }
    // EEXIST is also what a plain file of that name gives, so a second stat decides.
    return ::stat(trimmed.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace engine
