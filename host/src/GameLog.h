#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace host {

// The game's log lines, kept whole in game.log; on the console too with --verbose. Any thread.
class GameLog {
public:
    ~GameLog() { close(); }

    // Appends to `path`; false when it cannot be opened (the lines then go to the console).
    bool open(const std::string& path, bool echo);
    void write(const char* text);
    void close();
    const std::string& path() const { return path_; }

    // For engineHost_setLogSink: `user` is the GameLog.
    static void sink(const char* text, void* user);

private:
    std::mutex mutex_;
    FILE* file_ = nullptr;
    bool echo_ = true;
    std::string path_;
};

} // namespace host
