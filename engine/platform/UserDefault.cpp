#include "platform/UserDefault.h"

#include "core/Log.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

const char* const kHeader = "glamzy-settings 1";
const char* const kTrailer = "end ";

std::string escape(const std::string& text, bool isKey) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '=':
            out += isKey ? "\\=" : "=";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Decodes up to the first unescaped '=' (keys) or the end (values). False on a bad escape.
bool unescape(const std::string& text, size_t& pos, bool isKey, std::string& out) {
    out.clear();
    while (pos < text.size()) {
        char c = text[pos++];
        if (isKey && c == '=') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= text.size()) return false;
        switch (text[pos++]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '=':
            out += '=';
            break;
        default:
            return false;
        }
    }
    return !isKey; // a key must end with '='
}

bool parseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && *end == '\0';
}

bool validText(char type, const std::string& text) {
    long l = 0;
    float f = 0;
    switch (type) {
    case 'b':
        return text == "true" || text == "false";
    case 'i':
        return parseLong(text, l) && l >= INT_MIN && l <= INT_MAX;
    case 'f':
        return parseFloat(text, f);
    case 's':
        return true;
    default:
        return false;
    }
}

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
    store->ensureLoaded();
}

const std::string& UserDefault::getFilePath() {
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + "UserDefault.txt";
    return path_;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    load();
}

void UserDefault::load() {
    const std::string& path = getFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno != ENOENT) log("UserDefault: can not open %s: %s", path.c_str(), strerror(errno));
        return; // no file yet: defaults
    }
    std::stringstream content;
    content << in.rdbuf();
    const bool readOk = !in.bad();
    in.close();

    std::map<std::string, Value> parsed;
    std::string line;
    bool headerSeen = false;
    bool complete = false;
    bool broken = !readOk;
    while (!broken && std::getline(content, line)) {
        if (complete) {
            broken = true; // nothing may follow the trailer
        } else if (!headerSeen) {
            headerSeen = line == kHeader;
            broken = !headerSeen;
        } else if (line.rfind(kTrailer, 0) == 0) {
            long count = 0;
            complete = parseLong(line.substr(std::strlen(kTrailer)), count) &&
                       count == static_cast<long>(parsed.size());
            broken = !complete;
        } else {
            size_t pos = 0;
            std::string key, text;
            broken =
                !unescape(line, pos, true, key) || pos + 2 > line.size() || line[pos + 1] != ':';
            if (broken) break;
            const char type = line[pos];
            pos += 2;
            broken = !unescape(line, pos, false, text) || !validText(type, text) ||
                     !parsed.emplace(key, Value{type, text}).second;
        }
    }
    if (broken || !complete) {
        const std::string aside = path + ".corrupt";
        log("UserDefault: %s is unreadable or corrupt, moved to %s; using defaults", path.c_str(),
            aside.c_str());
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            log("UserDefault: can not move %s aside: %s", path.c_str(), strerror(errno));
        }
        return;
    }
    values_ = std::move(parsed);
}

const UserDefault::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, char type, std::string text) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it != values_.end() && it->second.type == type && it->second.text == text) return;
    values_[key] = Value{type, std::move(text)};
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (value->text == "true") return true;
    if (value->text == "false") return false;
    long number = 0;
    return parseLong(value->text, number) ? number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    long number = 0;
    if (!value || !parseLong(value->text, number) || number < INT_MIN || number > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(number);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* value = find(key);
    float number = 0;
    return value && parseFloat(value->text, number) ? number : defaultValue;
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
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) {
        out += escape(key, true) + "=" + value.type + ":" + escape(value.text, false) + "\n";
    }
    out += kTrailer + std::to_string(values_.size()) + "\n";
    const std::string& path = getFilePath();
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) makeDirectories(path.substr(0, slash));
    if (!writeFileAtomically(path, out.data(), out.size())) return false;
    dirty_ = false;
    if (writtenObserver()) writtenObserver()(path);
    return true;
}

void UserDefault::setWrittenObserver(std::function<void(const std::string& path)> observer) {
    writtenObserver() = std::move(observer);
}

} // namespace engine
