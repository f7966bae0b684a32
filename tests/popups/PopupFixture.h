#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseItem.h"
#include "core/Director.h"
#include "core/Node.h"
#include "core/RefPtr.h"
#include "core/Scene.h"
#include "support/GameClock.h"
#include "support/PopupOpener.h"

namespace popuptest {

// The host calls recorded by the test host classes since the last take, one per entry.
std::vector<std::string> takeHostCalls();

// The first node named `name` under `root`, depth first (root included).
engine::Node* findNode(engine::Node* root, const std::string& name);
// The world centre of a node's content.
engine::Vec2 worldCentre(const engine::Node* node);
// The node's content rectangle in world space.
engine::Rect worldRect(const engine::Node* node);

using Opener = testsupport::PopupOpener;

// A running scene on a window of the given size (content scale 1024 / height), resources from a
// directory of fixture images of known sizes, a fresh settings file, a daily bonus queue of
// the test's own items, and touches in world points.
class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts on another window size (fresh scene).
    void useWindow(float width, float height);

    // Replaces the daily bonus queue: one item per type word, locked as given.
    void setQueue(const std::vector<std::pair<std::string, bool>>& typesAndLocks);

    void tap(engine::Vec2 world);
    void tapNode(const engine::Node* node) { tap(worldCentre(node)); }

    std::string settingsPath() const;

    engine::Scene* scene = nullptr;
    testsupport::GameClock clock;
    engine::RefPtr<Opener> opener;

private:
    Catalog<BaseItem> savedQueue_;
    int nextTouch_ = 1;
};

} // namespace popuptest
