/*
 * Keeps the settings in memory as typed text and saves them to one file. The first get or set
 * loads the file; setters change only the map and mark it dirty, and nothing reaches the disk
 * until flush(). When the file is damaged, load() first puts its content aside under a ".corrupt"
 * name; if that fails, writable_ goes false and flush() refuses to write until resetForPath()
 * starts over.
 */
#include "platform/UserDefault.h"

#include "AtomicFile.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// A static inside a function is built on first use, so the observer can be set from other static
// initializers whatever their order.
std::function<void(const std::string&)>& writtenObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

// Changes not yet flushed are dropped. The flags are reset before the load because load() itself
// may set dirty_ or clear writable_.
void UserDefault::resetForPath(const std::string& path) {
    UserDefault* store = getInstance();
    store->path_ = path;
    store->values_.clear();
    store->loaded_ = false;
    store->dirty_ = false;
    store->writable_ = true;
    store->ensureLoaded();
}

const std::string& UserDefault::getFilePath() {
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + "UserDefault.txt";
    return path_;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before the load, so a file that fails to load is not tried again, and logged again, at
    // each access.
    loaded_ = true;
    load();
}

namespace {

enum class ReadResult { Read, Missing, Unreadable };

// The whole file when it is a regular file of at most kMostFileBytes. Opened without blocking, so
// a FIFO at the name cannot hold the first frame; a device or a directory is not read at all.
ReadResult readSettingsFile(const std::string& path, std::string& out, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as a fresh start. Other errors, such as a denied
        // permission, mean there may be settings worth keeping.
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat info {};
    ReadResult result = ReadResult::Read;
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        result = ReadResult::Unreadable;
    } else if (static_cast<unsigned long long>(info.st_size) > settings_file::kMostFileBytes) {
        why = "larger than a settings file ever is";
        result = ReadResult::Unreadable;
    }
    char buffer[64 * 1024];
    while (result == ReadResult::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            result = ReadResult::Unreadable;
        } else if (out.size() + static_cast<size_t>(got) > settings_file::kMostFileBytes) {
            why = "larger than a settings file ever is"; // grew since fstat
            result = ReadResult::Unreadable;
        } else {
            out.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    // After a failure out may hold part of the file; load() uses it only for ReadResult::Read.
    return result;
}

} // namespace

void UserDefault::load() {
    const std::string& path = getFilePath();
    std::string text, why;
    const ReadResult read = readSettingsFile(path, text, why);
    if (read == ReadResult::Missing) return; // no file yet: defaults
    const std::string aside = path + ".corrupt";
    if (read == ReadResult::Unreadable) {
        // What cannot be read may still hold unlocks and the privacy acceptance: it is moved out
        // of the way whole, and when even that fails the store never writes over it.
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            log("UserDefault: can not read %s (%s) nor move it aside (%s); using defaults, not "
                "saving",
                path.c_str(), why.c_str(), strerror(errno));
            writable_ = false;
            return;
        }
        log("UserDefault: can not read %s (%s), moved to %s; using defaults", path.c_str(),
            why.c_str(), aside.c_str());
        // The store is empty but not dirty and still writable, so a new file appears only once a
        // setting changes and is flushed.
        return;
    }
    settings_file::Parsed parsed = settings_file::parse(text);
    values_ = std::move(parsed.entries);
    if (parsed.problems.empty()) return;
    for (const std::string& problem : parsed.problems)
        log("UserDefault: %s: %s", path.c_str(), problem.c_str());
    // What was skipped stays readable in the copy; the next flush writes a clean file.
    log("UserDefault: kept %zu entries of %s, its content copied to %s", values_.size(),
        path.c_str(), aside.c_str());
    if (!writeFileAtomically(aside, text.data(), text.size())) {
        // Without the copy, a clean write would lose the skipped lines for good.
        log("UserDefault: can not copy %s aside; it is kept as it is", path.c_str());
        writable_ = false;
        return;
    }
    // Makes the next flush() write even if no setting changes; otherwise it would return early and
    // the same problems would be logged at each start.
    dirty_ = true;
}

// The pointer leads into values_ and stays good until that entry is removed or the map is cleared,
// as resetForPath() does.
const UserDefault::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, char type, std::string text) {
    ensureLoaded();
    auto it = values_.find(key);
    // Storing an equal value does not mark the store dirty, so flush() has no needless write. The
    // type counts as well: "1" going from 'i' to 's' is a change.
    if (it != values_.end() && it->second.type == type && it->second.text == text) return;
    values_[key] = Value{type, std::move(text)};
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (value->text == "true") return true;
    if (value->text == "false") return false;
    int number = 0;
    // The stored type is not consulted, only the text: an integer 2 reads as true, 0 as false, and
    // "abc" gives the default.
    return settings_file::parseInt32(value->text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    int number = 0;
    // The whole text must be an integer, so a stored "3.5" or "true" gives the default rather than
    // a rounded or converted number.
    return value && settings_file::parseInt32(value->text, number) ? number : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* value = find(key);
    float number = 0;
    // Integer text is valid float text too, so a stored 7 reads as 7.0.
    return value && settings_file::parseFloat(value->text, number) ? number : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    return value ? value->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, 'b', value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, 'i', std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Ample room: a long result such as -1.17549435e-38 takes 15 characters and the NUL.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value)); // round-trips a float
    set(key, 'f', text);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, 's', value);
}

// True means nothing is left to save, including when there was nothing to write.
bool UserDefault::flush() {
    ensureLoaded();
    if (!dirty_) return true;
    // dirty_ stays set, so later flushes report failure too instead of passing for saved.
    if (!writable_) {
        log("UserDefault: %s is kept as it is; changes are not saved", getFilePath().c_str());
        return false;
    }
    const std::string out = settings_file::format(values_);
    const std::string& path = getFilePath();
    const size_t slash = path.find_last_of('/');
    // Skipped for a bare file name and for a file directly under "/", where there is no directory
    // to make.
    if (slash != std::string::npos && slash > 0) makeDirectories(path.substr(0, slash));
    // On failure dirty_ is still true, so the next flush() tries again.
    if (!writeFileAtomically(path, out.data(), out.size())) return false;
    dirty_ = false;
    // Told last, once the file is in place and dirty_ is clear, so an observer that calls flush()
    // returns at once instead of writing again.
    if (writtenObserver()) writtenObserver()(path);
    return true;
}

// Replaces the earlier observer; an empty function turns the notice off.
void UserDefault::setWrittenObserver(std::function<void(const std::string& path)> observer) {
    writtenObserver() = std::move(observer);
}

} // namespace engine
