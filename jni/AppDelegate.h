#pragma once

#include "core/Application.h"

// The game's application object: the launch sequence and the lifecycle hooks.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    // Music first, then the director.
    void applicationDidEnterBackground() override;
    // The director first, then the music (silent while muted: the volumes stay 0).
    void applicationWillEnterForeground() override;
};
