/*
 * Declares the one static call that hands a notification's title, text and seconds to the host.
 */
#pragma once

#include <cstdint>
#include <string>

// Local notifications through the host.
class BrivoNotificationsX {
public:
    static void NN_setupLocalNotifications(const std::string& title, const std::string& text,
                                           int32_t seconds);
};
