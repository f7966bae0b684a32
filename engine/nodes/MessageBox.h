#pragma once

#include <functional>
#include <string>

namespace engine {

// A native message box. The platform installs a handler (the desktop host shows a dialog);
// without one the box is written to the log, so to the platform's log (the system log on a phone).
using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;

void showMessageBox(const std::string& title, const std::string& text);

// Replaces the handler; an empty function restores the log. Returns the previous handler.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace engine
