#pragma once

#include <string>

// Google Play games sign-in, through the host.
class GameCenter {
public:
    static bool isSignedIn();
    // Each returns its own buffer, overwritten by the next call of the same operation;
    // " " when the host cannot answer.
    static const std::string& getUserEmailAddress();
    static const std::string& getUserGPAuthToken();
};
