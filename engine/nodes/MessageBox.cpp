/*
 * Passes a message to one replaceable handler, or to the log while none is set.
 */
#include "nodes/MessageBox.h"

#include "core/Log.h"

namespace engine {
namespace {

// Built on first use, so a handler can be installed even while other static objects are still
// being set up.
MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}

} // namespace

void showMessageBox(const std::string& title, const std::string& text) {
    if (handler()) {
        // A copy: the handler may replace itself.
        MessageBoxHandler show = handler();
        show(title, text);
        return;
    }
    log("MessageBox: %s: %s", title.c_str(), text.c_str());
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler next) {
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

} // namespace engine
