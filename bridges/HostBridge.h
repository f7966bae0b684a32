#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// Every static host method the service bridges call, one entry each in the table of HostBridge.cpp.
enum class HostCall {
    GAStartServices,
    GASendScreenMeasure,
    GASendEvent,
    SetupLocalNotifications,
    NetworkIsPresent,
    RateApp,
    SaveScreenshotToGallery,
    ViralShare,
    IsSignedIn,
    GetUserEmailAddress,
    GetUserGPAuthToken,
    Count
};

// One argument of a host call: a text (sent as a Java string) or a 32-bit int.
struct HostArg {
    HostArg(const char* value) : text(value ? value : ""), isText(true) {} // NOLINT: call sites
    HostArg(const std::string& value) : text(value), isText(true) {}       // NOLINT
    HostArg(int32_t value) : number(value), isText(false) {}               // NOLINT
    std::string text;
    int32_t number = 0;
    bool isText;
};

// What came back; the neutral values when the method is missing, threw or returned null.
struct HostResult {
    bool boolean = false;
    int32_t integer = 0;
    std::string text = " ";
};

namespace HostBridge {
// Looks the method up, converts the arguments in order, calls it on this thread, clears any Java
// exception and deletes the local references (the engine's Java bridge does the JNI work).
// Arguments must match the table's signature.
HostResult call(HostCall which, std::initializer_list<HostArg> args = {});
} // namespace HostBridge
