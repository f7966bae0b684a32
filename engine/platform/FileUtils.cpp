/*
 * Finds resource files under a list of root directories, reads them whole and passes writes on to
 * an atomic file writer. Lookups go through findFile, which is silent; fullPathForFilename adds
 * the log line for a miss, and the readers build on that. Roots are stored with a trailing slash
 * and the resource directory without one, and findFile relies on both when it joins paths. Writes
 * take their path as given and ignore the roots.
 */
#include "platform/FileUtils.h"

#include "AtomicFile.h"
#include "core/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// With 32-bit offsets stat fails on very large files, and isRegularFile would then report them as
// missing.
static_assert(sizeof(off_t) == 8, "build with 64-bit file offsets (_FILE_OFFSET_BITS=64)");

namespace engine {
namespace {

std::string withSlash(std::string path) {
    // An empty path stays empty: adding a slash would turn the current directory into the file
    // system root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a directory of the
    // same name does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute value is accepted; a relative one would make the location depend on the
    // current directory.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "glamzy/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/glamzy/";
    return "/tmp/glamzy/";
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    // Done on every call, so a directory that was deleted or newly set is created before the
    // caller writes into it.
    makeDirectories(writablePath_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
}

void FileUtils::setResourceDirectory(const std::string& dir) {
    resourceDirectory_ = dir;
    // findFile adds its own slash, so "Images//" is stored as "Images". A lone "/" becomes empty,
    // which turns the resource directory off.
    while (!resourceDirectory_.empty() && resourceDirectory_.back() == '/') {
        resourceDirectory_.pop_back();
    }
}

void FileUtils::addSearchPath(const std::string& root) {
    searchPaths_.push_back(withSlash(root));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& roots) {
    searchPaths_.clear();
    for (const auto& root : roots)
        addSearchPath(root);
}

std::string FileUtils::findFile(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') {
        if (isRegularFile(name)) return name;
    } else {
        static const std::vector<std::string> currentDirectory{""};
        for (const auto& root : searchPaths_.empty() ? currentDirectory : searchPaths_) {
            if (!resourceDirectory_.empty()) {
                // With the root "data/", the directory "Images" and the name "a.png", this tries
                // data/Images/a.png and the step below tries data/a.png. Both are tried before the
                // next root.
                const std::string candidate = root + resourceDirectory_ + "/" + name;
                if (isRegularFile(candidate)) return candidate;
            }
            const std::string candidate = root + name;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = findFile(name);
    if (path.empty() && popupNotify_) log("FileUtils: file not found: %s", name.c_str());
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const {
    // Existence checks are questions, not failures: no notice.
    return !findFile(name).empty();
}

bool FileUtils::readWhole(const std::string& name, std::string& out) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Catches a file that could not be opened. An empty file marks only the output stream as
    // failed, so it still counts as read, and on failure `out` is left untouched.
    if (!in) {
        if (popupNotify_) log("FileUtils: can not read %s", path.c_str());
        return false;
    }
    out = content.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string content;
    // The result is dropped, so callers can not tell a missing file from an empty one.
    readWhole(name, content);
    return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string content;
    readWhole(name, content);
    return std::vector<uint8_t>(content.begin(), content.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) {
    return writeFileAtomically(path, data.data(), data.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
    return writeFileAtomically(path, data.data(), data.size());
}

bool FileUtils::createDirectories(const std::string& dir) {
    return makeDirectories(dir);
}

bool FileUtils::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Compares whole components: "a/../b" is refused, while "a/..b" passes because its second
        // part is three characters long.
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Assigning a fresh object means a new field is reset too, as long as it has an initializer.
void FileUtils::reset() {
    *this = FileUtils();
}

} // namespace engine
