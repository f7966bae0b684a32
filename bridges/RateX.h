#pragma once

#include <string>

// The store's rating page, opened by the host.
class RateX {
public:
    static void rateApp(const std::string& text);
};
