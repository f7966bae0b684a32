#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Resource lookup, whole-file reads and atomic writes. Main thread only.
//
// A relative name is looked up, for each search root in order, as <root>/<resourceDir>/<name> and
// then as <root>/<name>; so with the resource directory "Images", "Images/A/b.png" and "A/b.png"
// name the same file. With no root added, the current directory is the only root. Absolute names
// are used as written.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Always ends with '/'; created on first use. Default: $XDG_DATA_HOME/glamzy/, else
    // ~/.local/share/glamzy/.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    void setResourceDirectory(const std::string& dir);
    const std::string& getResourceDirectory() const { return resourceDirectory_; }
    void addSearchPath(const std::string& root);
    void setSearchPaths(const std::vector<std::string>& roots);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The path of an existing regular file, or "" when there is none (logged while the notice
    // switch is on).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads by (resource or absolute) name; a missing file gives an empty result.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Atomic replacement of the file at `path` (used as written): a reader, or the next launch
    // after a crash, sees the old content or the new one. False and a log line on failure.
    static bool writeStringToFile(const std::string& data, const std::string& path);
    static bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);
    // Creates `dir` and its missing parents; true when it is a directory afterwards.
    static bool createDirectories(const std::string& dir);

    // Logs a line for every missing file while on (the default).
    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

    // For names that come from outside (network answers): relative, non-empty, no ".." component,
    // no backslash or NUL. Callers joining such a name to a directory must check it first.
    static bool isSafeRelativePath(const std::string& path);

    // Tests: back to the defaults (search paths, resource directory, writable path, notice on).
    void reset();

private:
    std::string findFile(const std::string& name) const;
    bool readWhole(const std::string& name, std::string& out) const;

    std::string writablePath_;
    std::string resourceDirectory_;
    std::vector<std::string> searchPaths_;
    bool popupNotify_ = true;
};

} // namespace engine
