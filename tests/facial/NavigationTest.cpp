#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"
#include "nodes/MenuItem.h"

namespace {

// The class of the running scene's main layer once any transition is over.
std::string runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->typeName();
}

class SpaBackKey : public SpaFixture, public ::testing::WithParamInterface<SpaMode> {};

} // namespace

TEST_P(SpaBackKey, ReturnsToTheCharacterSelection) {
    if (GetParam() != ModeStart) playUntil(GetParam());
    backKey();
    clock.advanceSeconds(0.6);
    EXPECT_EQ(runningLayer(), "CharacterSelectionScene");
}

// Right away (before touches are on), in the middle, and with the steamer sequence running.
INSTANTIATE_TEST_SUITE_P(Steps, SpaBackKey, ::testing::Values(ModeStart, ModePimples, ModeSteamer));

TEST_F(SpaFixture, NextLeadsToTheMakeupSceneAfterTheSteamer) {
    playUntil(ModeSteamer);
    tap(centre(spa->steamerButton));
    clock.advanceSeconds(5.4);
    ASSERT_TRUE(spa->nextButton->isVisible());
    // The button slides to and fro; tap where it is now.
    const engine::Vec2 place = centre(spa->nextButton);
    tap(place);
    clock.advanceSeconds(0.6);
    EXPECT_EQ(runningLayer(), "MakeupScene");
}
