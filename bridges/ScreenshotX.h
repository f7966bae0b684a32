#pragma once

#include <string>

// A photo of the screen into the gallery; the host picks the size and the file name.
class ScreenshotX {
public:
    // Only the prefix is sent.
    static void saveScreenshotToGallery(const std::string& prefix, int width, int height);
};
