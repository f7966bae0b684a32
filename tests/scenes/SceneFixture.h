#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "platform/AudioEngine.h"
#include "support/GameClock.h"

// One run of the game on the engine clock: a 768 x 1024 window at content scale 1, a pack of
// plain images of the sizes the layouts need, a fresh settings store, default catalog locks, no
// bonus due, and a recording host on a real Java VM.
class SceneTest : public ::testing::Test {
protected:
    static constexpr long long kNow = 1750000000000LL;
    static constexpr long long kDay = 86400000LL;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Store contents of earlier launches.
    void markLaunchedBefore();
    void acceptPrivacy();
    // The last bonus (or the first launch) two days ago, with `consumed` queue positions used up.
    void makeBonusDue(int consumed = 0);
    // A new process run: the game manager's and the cross promotion's per-run state back to their
    // defaults, nothing installed, signed out, network on.
    void newRun();
    // Packages the host reports installed, comma-separated.
    static void setInstalled(const std::string& packages);
    static void setSignedIn(bool signedIn);
    // The host's network status: available (2) or not (0).
    static void setNetwork(bool available);

    void runScene(engine::Scene* scene);
    // The full path of a file of the suite's pack ("0_MainMenuScene/title.png"), which a test may
    // move aside and back to play a damaged pack.
    static std::string packFile(const std::string& name);
    engine::Scene* running() const;
    // The first node of that name in the running scene, depth first (visible or not).
    engine::Node* find(const std::string& name) const;
    template <typename T> T* findAs(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    // True when some node of the running scene is an instance of T.
    template <typename T> bool runningHas() const { return findType<T>(running()); }
    // A touch down and up on the centre of the named node, in window points; false when the
    // node is missing or hidden.
    bool tap(const std::string& name);
    void tapAt(engine::Vec2 world);
    void advance(double seconds) { clock.advanceSeconds(seconds); }

    // Host calls and audio events since the last take.
    std::vector<std::string> takeCalls();
    static size_t count(const std::vector<std::string>& calls, const std::string& call);
    static std::string event(const char* category, const char* action, const char* label);
    std::vector<engine::AudioEvent> takeAudio();

    testsupport::GameClock clock;
    std::vector<std::string> messageBoxes;

private:
    template <typename T> static bool findType(engine::Node* node);
    std::vector<engine::AudioEvent> audio_;
};

template <typename T> bool SceneTest::findType(engine::Node* node) {
    if (!node) return false;
    if (dynamic_cast<T*>(node)) return true;
    for (engine::Node* child : node->getChildren())
        if (findType<T>(child)) return true;
    return false;
}
