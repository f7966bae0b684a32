#include "backend/FileOperation.h"

#include <sys/stat.h>

#include "config/GameConfig.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

namespace {

constexpr char kCacheFile[] = "ads.data";
constexpr char kSampleResource[] = "SampleJson.txt";

// Whole-file read with the missing-file notice off: a first launch has no cache, and that is not
// worth a line.
std::string readQuietly(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    std::string text = path.empty() ? std::string() : files->getStringFromFile(path);
    files->setPopupNotify(notify);
    return text;
}

// A cache larger than any answer the client accepts was not written by it: reading and logging
// it whole would hold the launch. It counts as missing.
bool cacheTooLarge(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    if (static_cast<unsigned long long>(info.st_size) <= GameConfig::kMostAnswerBytes) return false;
    engine::log("SDK::Cached response of %lld bytes is larger than %lu, ignored",
                static_cast<long long>(info.st_size), GameConfig::kMostAnswerBytes);
    return true;
}

} // namespace

std::string FileOperation::cachePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kCacheFile;
}

bool FileOperation::saveToFile(const std::string& text) {
    const std::string path = cachePath();
    if (!engine::FileUtils::getInstance()->writeStringToFile(text, path)) {
        engine::log("can not create file %s", path.c_str());
        return false;
    }
    return true;
}

std::string FileOperation::readSample() {
    return readQuietly(engine::FileUtils::getInstance()->fullPathForFilename(kSampleResource));
}

std::string FileOperation::readFile(Source* source) {
    const std::string path = cachePath();
    std::string text = cacheTooLarge(path) ? std::string() : readQuietly(path);
    Source from = Source::Cache;
    if (text.empty()) {
        text = readSample();
        from = text.empty() ? Source::None : Source::Sample;
    }
    if (source) *source = from;
    return text;
}
