#pragma once

#include <string>

// The backend response cache: "ads.data" in the writable path, with the packaged
// "SampleJson.txt" standing in when there is no cache yet.
class FileOperation {
public:
    enum class Source { None, Cache, Sample };

    // Replaces the cache atomically (an interrupted write leaves the previous cache whole);
    // logs "can not create file %s" when it cannot be written. True when saved.
    static bool saveToFile(const std::string& text);

    // The cache's text when it can be read and is not empty, else the sample's; `source` tells
    // which (None when neither could be read, with an empty text).
    static std::string readFile(Source* source = nullptr);

    // The packaged sample alone, for a cache that turned out unusable.
    static std::string readSample();

    static std::string cachePath();
};
