#pragma once

#include <string>

// The ad layer's analytics events (category, action, label).
void sendAdEvent(const char* category, const char* action, const std::string& label);
