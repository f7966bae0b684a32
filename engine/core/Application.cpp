/*
 * Tracks the current application object and lets its launch hook run once.
 */
#include "core/Application.h"

#include "core/Log.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() {
    if (current) log("Application: a second application object replaces the first");
    current = this;
}

Application::~Application() {
    // An older object destroyed after being replaced must not clear its successor's registration.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

int Application::run() {
    if (launched_) return 0;
    launched_ = true;
    return applicationDidFinishLaunching() ? 0 : 1;
}

} // namespace engine
