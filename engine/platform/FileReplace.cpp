#include "platform/FileReplace.h"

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

std::string failure(const char* what, const std::string& name, int error) {
    return std::string(what) + " " + name + ": " + std::strerror(error);
}

} // namespace

std::string parentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string replaceFile(const std::string& path, const void* data, size_t size) {
    // One fixed temp name: each file has one writer at a time, and a crash leaves at most one
    // stale temp file, which the next write removes.
    const std::string temp = path + ".tmp";
    const int fd = createExclusively(temp);
    if (fd < 0) return failure("can not create", temp, errno);
    const bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        return failure("can not write", temp, savedErrno);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return failure("can not replace", path, renameErrno);
    }
    syncDirectory(parentDirectory(path));
    return "";
}

} // namespace engine
