#pragma once

#include "platform/SettingsFile.h"

#include <functional>
#include <string>

namespace engine {

// The key-value settings store, kept in memory and written to one text file by flush().
// The file is <writable path>/UserDefault.txt unless resetForPath() chose another; its format is
// in docs/platform.md. Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();

    // Points the store at `path` (empty: the default file) and reloads it, dropping unflushed
    // changes. For tests and the host.
    static void resetForPath(const std::string& path);

    // A stored value of another type is converted when it parses as the asked type; otherwise, or
    // when the key is absent, the default is returned.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the file atomically when something changed since the last flush or load. A file that
    // could not be read is never written over: load moves it aside to "<file>.corrupt", and when
    // that fails flush refuses (false, with a log line).
    bool flush();

    const std::string& getFilePath();

    // Called after each write of the file has reached the disk, with the file's path: lets tests
    // see every state a kill could leave behind, not only the last. Empty: none.
    static void setWrittenObserver(std::function<void(const std::string& path)> observer);

private:
    using Value = settings_file::Value;

    void ensureLoaded();
    void load();
    void set(const std::string& key, char type, std::string text);
    const Value* find(const std::string& key);

    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writable_ = true; // false while an unreadable file could not be moved aside
    settings_file::Entries values_;
};

} // namespace engine
