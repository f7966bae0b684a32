#pragma once

#include <string>

// Sharing the game through the host.
class ViralX {
public:
    static void viralShare(const std::string& title, const std::string& message,
                           const std::string& shareId);
};
