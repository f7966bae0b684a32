/*
 * Keeps settings in memory as typed text, loads them from a file on first use and writes them back
 * on flush(). Getters go through find() and setters through set(), and both load first. A change
 * marks the store dirty, and flush() writes only then. When a file cannot be read or has lines
 * that do not parse, the store tries to keep the old content under a ".corrupt" name and carries
 * on with the entries it could read.
 */
#include "platform/UserDefault.h"

#include "AtomicFile.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::function<void(const std::string&)>& writtenObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::resetForPath(const std::string& path) {
    UserDefault* store = getInstance();
    store->path_ = path;
    store->values_.clear();
    store->loaded_ = false;
    store->dirty_ = false;
    // Loading at once means a bad file is reported and set aside here, not at the first get.
    store->ensureLoaded();
}

const std::string& UserDefault::getFilePath() {
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + "UserDefault.txt";
    return path_;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before load(), so a failed load is not tried again on each access; the store stays on
    // defaults until resetForPath().
    loaded_ = true;
    load();
}

void UserDefault::load() {
    const std::string& path = getFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // ENOENT is an ordinary first launch and is not logged; other errors are.
        if (errno != ENOENT) log("UserDefault: can not open %s: %s", path.c_str(), strerror(errno));
        return; // no file yet: defaults
    }
    std::stringstream content;
    content << in.rdbuf();
    // A directory opens, but reads as nothing.
    std::error_code ignored;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // counts as unreadable.
    const bool readOk = !in.bad() && std::filesystem::is_regular_file(path, ignored);
    in.close();
    const std::string aside = path + ".corrupt";
    if (!readOk) {
        // Nothing to keep: move it out of the way so that the next flush can write the file.
        log("UserDefault: can not read %s, moved to %s; using defaults", path.c_str(),
            aside.c_str());
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            log("UserDefault: can not move %s aside: %s", path.c_str(), strerror(errno));
        }
        return;
    }
    const std::string text = content.str();
    settings_file::Parsed parsed = settings_file::parse(text);
    values_ = std::move(parsed.entries);
    if (parsed.problems.empty()) return;
    for (const std::string& problem : parsed.problems)
        log("UserDefault: %s: %s", path.c_str(), problem.c_str());
    // What was skipped stays readable in the copy; the next flush writes a clean file.
    log("UserDefault: kept %zu entries of %s, its content copied to %s", values_.size(),
        path.c_str(), aside.c_str());
    if (!writeFileAtomically(aside, text.data(), text.size())) {
        log("UserDefault: can not copy %s aside", path.c_str());
    }
    // Dirty without any set(): the next flush() rewrites the file even if no value changes,
    // otherwise each launch would report the same lines again.
    dirty_ = true;
}

const UserDefault::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, char type, std::string text) {
    ensureLoaded();
    auto it = values_.find(key);
    // Storing an equal value leaves dirty_ alone and so costs no write. The type counts too: the
    // string "1" over the integer 1 is a change.
    if (it != values_.end() && it->second.type == type && it->second.text == text) return;
    values_[key] = Value{type, std::move(text)};
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (value->text == "true") return true;
    if (value->text == "false") return false;
    // Numbers convert as in C: a stored 0 is false and 7 is true, while text that is not an
    // integer gives the default.
    int number = 0;
    return settings_file::parseInt32(value->text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    int number = 0;
    // Conversion works on the stored text: the float 2.0 was written as "2" and reads back as 2,
    // but 2.5 gives the default.
    return value && settings_file::parseInt32(value->text, number) ? number : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* value = find(key);
    float number = 0;
    return value && settings_file::parseFloat(value->text, number) ? number : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    // Any type can be read as a string, since all are held as text: a stored bool gives "true" or
    // "false".
    return value ? value->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, 'b', value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, 'i', std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Nine significant digits need at most 15 characters with sign, point and exponent, as in
    // -1.17549435e-38, so 32 is ample.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value)); // round-trips a float
    set(key, 'f', text);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, 's', value);
}

bool UserDefault::flush() {
    ensureLoaded();
    if (!dirty_) return true;
    const std::string out = settings_file::format(values_);
    const std::string& path = getFilePath();
    const size_t slash = path.find_last_of('/');
    // The result is not checked because a missing directory makes the write below fail anyway. A
    // file directly under the root needs no directory made.
    if (slash != std::string::npos && slash > 0) makeDirectories(path.substr(0, slash));
    // On failure dirty_ stays set, so a later flush() tries again.
    if (!writeFileAtomically(path, out.data(), out.size())) return false;
    dirty_ = false;
    // dirty_ is already clear here, so an observer that calls flush() returns at once instead of
    // recursing.
    if (writtenObserver()) writtenObserver()(path);
    return true;
}

void UserDefault::setWrittenObserver(std::function<void(const std::string& path)> observer) {
    writtenObserver() = std::move(observer);
}

} // namespace engine
