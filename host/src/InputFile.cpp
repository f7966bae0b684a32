/*
 * Decides whether a named path can serve as a bounded input, an output file or a folder, and loads
 * an input whole. Reading and the input check share one open-and-inspect step, so both refuse a
 * name for the same reasons, while the other two checks only stat the path.
 */
#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::string tooLarge(size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

// Opens without blocking (a FIFO would wait for a writer) and checks what the name is.
int openRegular(const std::string& path, size_t maxBytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // Asked of the open descriptor, not the path, so what was inspected is what gets read. A
    // folder opens for reading without error and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = tooLarge(maxBytes);
    } else {
        // The caller now owns the descriptor; the refusals above fall through to the close below.
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

bool readInputFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    const int fd = openRegular(path, maxBytes, error);
    if (fd < 0) return false;
    out.clear();
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ok = false;
            break;
        }
        // Tested before appending: with a limit of 10, 8 bytes held and 4 more read make 12, so
        // `out` stays at 8.
        if (out.size() + static_cast<size_t>(got) > maxBytes) { // it grew since it was checked
            error = tooLarge(maxBytes);
            ok = false;
            break;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ok;
}

std::string inputFileProblem(const std::string& path, size_t maxBytes) {
    std::string error;
    const int fd = openRegular(path, maxBytes, error);
    if (fd >= 0) ::close(fd);
    return error;
}

std::string outputFileProblem(const std::string& path) {
    struct stat info {};
    // A missing parent folder gives ENOENT too and passes.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    return S_ISREG(info.st_mode) ? "" : "not a regular file";
}

std::string directoryProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    return S_ISDIR(info.st_mode) ? "" : "not a folder";
}

} // namespace host
