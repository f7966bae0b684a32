/*
 * Declares static calls that start the host's analytics and report screens and events to it, with
 * no state kept between them.
 */
#pragma once

#include <string>

// Analytics through the host.
class GoogleAnalyticsX {
public:
    static void GA_initServices(const std::string& trackingId);
    static void GA_sendScreenMeasurement(const std::string& screen);
    static void GA_sendEvent(const std::string& category, const std::string& action,
                             const std::string& label);
};
