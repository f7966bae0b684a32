#include "AtomicFile.h"

#include "core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string parentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse fsync on directories; the rename itself has happened already.
    ::fsync(fd);
    ::close(fd);
}

// Never opens what is already there: a planted "<file>.tmp" link (to a file outside the data
// folder, to a device) would otherwise be written through. A leftover is unlinked, which removes
// a link itself and never its target, and the name is created afresh.
int createExclusively(const std::string& temp) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), flags, 0644);
    return fd;
}

} // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    // One fixed temp name: writers are on the main thread, and a crash leaves at most one stale
    // temp file, which the next write removes.
    const std::string temp = path + ".tmp";
    const int fd = createExclusively(temp);
    if (fd < 0) {
        log("FileUtils: can not create %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        log("FileUtils: can not write %s: %s", temp.c_str(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        log("FileUtils: can not replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(parentDirectory(path));
    return true;
}

bool makeDirectories(const std::string& dir) {
    struct stat info {};
    if (dir.empty()) return false;
    if (::stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    size_t end = dir.size();
    while (end > 1 && dir[end - 1] == '/')
        --end;
    const std::string trimmed = dir.substr(0, end);
    const std::string parent = parentDirectory(trimmed);
    if (parent != trimmed && !makeDirectories(parent)) return false;
    if (::mkdir(trimmed.c_str(), 0755) != 0 && errno != EEXIST) {
        log("FileUtils: can not create directory %s: %s", trimmed.c_str(), std::strerror(errno));
        return false;
    }
    return ::stat(trimmed.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace engine
