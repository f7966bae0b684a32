#include "GameLog.h"

namespace host {

bool GameLog::open(const std::string& path, bool echo) {
    close();
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = std::fopen(path.c_str(), "a");
    echo_ = echo || !file_;
    path_ = file_ ? path : "";
    return file_ != nullptr;
}

void GameLog::write(const char* text) {
    if (!text) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) {
        std::fprintf(file_, "%s\n", text);
        // Flushed per line: the Java host appends to the same file, and a crash loses nothing.
        std::fflush(file_);
    }
    if (echo_) std::fprintf(stderr, "%s\n", text);
}

void GameLog::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    echo_ = true;
}

void GameLog::sink(const char* text, void* user) {
    static_cast<GameLog*>(user)->write(text);
}

} // namespace host
