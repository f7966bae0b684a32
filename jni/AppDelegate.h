#pragma once

#include "core/Application.h"

// The game's application object: the launch sequence and the lifecycle hooks.
class AppDelegate : public engine::Application {
public:
    // The first surface: makes the process's application and runs its launch once.
    static void launch();
    // For tests: drops the application, so the next surface launches the game again.
    static void purgeApplication();

    bool applicationDidFinishLaunching() override;
    // Music first, then the director.
    void applicationDidEnterBackground() override;
    // The director first, then the music (silent while muted: the volumes stay 0).
    void applicationWillEnterForeground() override;
};
