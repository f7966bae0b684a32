/*
 * Plays the facial scene with scripted touches and a hand-driven clock, checking opacities,
 * positions, sounds, the progress bar and whether touches are taken. The steps before the steamer
 * advance on move events and end under the finger. After such an end touches are off until the
 * clock has moved on, except that the pimple step leads straight into the cream step. The tests
 * call the fixture's play functions in mode order, because each starts from the state the one
 * before leaves. Touches do not advance the clock, so events and frames can be counted separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SoundManager.h"
#include "SpaFixture.h"
#include "nodes/LayerColor.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystemQuad.h"
#include "platform/AudioEngine.h"

namespace {

// Asks about the handle the sound manager holds at this moment. A loop whose handle has been
// overwritten would go unnoticed here, so the second-finger test keeps its own copy.
bool showerSounds() {
    return engine::AudioEngine::getInstance()->isEffectPlaying(
        SoundManager::sharedSoundManager()->showerLoopHandle);
}

// Compares the node's own position, not the centre of its box, to a hundredth of a point. Both
// checks are non-fatal, so one call can report x and y, each with the node's name.
void expectAt(const engine::Node* node, engine::Vec2 expected) {
    EXPECT_NEAR(node->getPositionX(), expected.x, 0.01f) << node->getName();
    EXPECT_NEAR(node->getPositionY(), expected.y, 0.01f) << node->getName();
}

} // namespace

// SetUp has already run one frame, so 60 and 28 more make 89 frames of 1/60 s, and the last two
// make 91, about 1.52 s. The moment touches come on is thus pinned to a two-frame window.
TEST_F(SpaFixture, TheFirstSecondAndAHalfIgnoresTouchesThenTheBarSlidesIn) {
    EXPECT_EQ(spa->mode, ModeShower);
    EXPECT_EQ(spa->closedEyes->getOpacity(), 0);
    EXPECT_EQ(spa->progressTimer, nullptr);
    EXPECT_FALSE(spa->nextButton->isVisible());
    EXPECT_FALSE(spa->backButton->isVisible());

    clock.advanceFrames(60);
    const engine::Vec2 showerPlace = spa->shower->getPosition();
    // A whole gesture that would wash the dirt if the scene heard it: it starts on the shower and
    // ends over the wash zone. Unchanged place and opacity, and no spray, show that nothing
    // arrived.
    down(centre(spa->shower));
    move(washPoint());
    up();
    expectAt(spa->shower, showerPlace);
    EXPECT_EQ(spa->dirt->getOpacity(), 255);
    EXPECT_EQ(spa->showerSpray, nullptr);
    // The flag is already true before the first touch and turns false once the scene receives a
    // touch end, so a true value here means the up() above was not delivered.
    EXPECT_TRUE(spa->touchActive) << "no touch end reached the scene";
    // The chrome is a menu of its own and works from the start.
    tap(centre(spa->menuButton));
    EXPECT_TRUE(spa->menuExpanded);

    clock.advanceFrames(28); // 1.48 s after the scene entered
    EXPECT_FALSE(touchInputOn());
    EXPECT_EQ(spa->progressTimer, nullptr);
    clock.advanceFrames(2);
    EXPECT_TRUE(touchInputOn());
    EXPECT_EQ(spa->closedEyes->getOpacity(), 255);
    ASSERT_NE(spa->progressTimer, nullptr);
    EXPECT_FLOAT_EQ(percentage(), 0);
    EXPECT_TRUE(spa->progressBarShown);
    EXPECT_GT(spa->progressBar->getPositionX(), spa->sceneSize.width) << "still sliding in";
    clock.advanceSeconds(2);
    expectAt(spa->progressBar, at(0.82f, 0.35f));
}

// Opacity falls from 255 by 3 an event: event 73 leaves 36 and event 74 leaves 33, the first value
// within the limit. The step still does not end there; the next event over the zone ends it.
TEST_F(SpaFixture, WashingTakesThreeOffTheDirtPerEventUntilItIsThirtyFiveOrLess) {
    startUp();
    down(centre(spa->shower));
    EXPECT_NE(spa->showerSpray, nullptr);
    EXPECT_TRUE(showerSounds());
    // The bar gains 1.4 an event, so it reads 99.4 after event 71 and is held at 100 from event 72
    // on, slightly ahead of the dirt.
    for (int n = 1; n <= 74; ++n) {
        jiggle(washPoint(), 1);
        ASSERT_EQ(spa->dirt->getOpacity(), 255 - 3 * n) << "event " << n;
        ASSERT_NEAR(percentage(), std::min(100.0f, 1.4f * n), 1e-3) << "event " << n;
    }
    EXPECT_EQ(spa->dirt->getOpacity(), 33);
    EXPECT_EQ(spa->mode, ModeShower);

    jiggle(washPoint(), 1);
    // The finger is still down at this point, so the end of the step has to stop the spray and the
    // loop, hide the bar and switch touches off without waiting for a lift.
    EXPECT_EQ(spa->mode, ModeMaskApply);
    EXPECT_EQ(spa->dirt, nullptr);
    EXPECT_EQ(spa->background->getChildByName("dirt"), nullptr);
    EXPECT_EQ(spa->showerSpray, nullptr);
    EXPECT_FALSE(showerSounds());
    EXPECT_FALSE(spa->progressBarShown);
    EXPECT_FALSE(touchInputOn());
    up();

    clock.advanceSeconds(1.05);
    expectAt(spa->shower, at(-0.44f, 0.8f));
    EXPECT_TRUE(touchInputOn()) << "the mask step has begun";
    EXPECT_TRUE(spa->progressBarShown);
    EXPECT_FLOAT_EQ(percentage(), 0);
}

TEST_F(SpaFixture, OnlyMovesWithTheShowerOverTheWashZoneWash) {
    startUp();
    down(centre(spa->shower));
    // The shower follows the finger here, yet neither dirt nor bar changes: dragging and washing
    // are separate, and washing depends on where the shower is.
    const engine::Vec2 aside = at(0.1f, 0.55f); // over the cheek line, left of the zone
    move(aside);
    expectAt(spa->shower, aside);
    EXPECT_EQ(spa->dirt->getOpacity(), 255);
    EXPECT_FLOAT_EQ(percentage(), 0);

    move(washPoint());
    EXPECT_EQ(spa->dirt->getOpacity(), 252);
    // Washing is counted per move event, not per second, so a resting finger adds nothing. One
    // event in the zone stays worth 3 of opacity and 1.4 on the bar.
    clock.advanceSeconds(1); // the finger stays down without moving
    EXPECT_EQ(spa->dirt->getOpacity(), 252);
    EXPECT_NEAR(percentage(), 1.4f, 1e-4);
    up();
    EXPECT_EQ(spa->showerSpray, nullptr);
    EXPECT_FALSE(showerSounds());
}

// Every touch that begins on the shower starts a spray and the looping sound; a second finger
// must not leave the first loop running with no handle left to stop it.
// The finger that took the shower works it; a second finger, on the shower or elsewhere, neither
// moves it nor stops its spray and loop when it lifts.
TEST_F(SpaFixture, ASecondFingerLeavesTheShowerToTheFirst) {
    startUp();
    down(centre(spa->shower));
    // A copy of the first loop's handle. If a second finger started another loop, the manager's
    // handle would change, and only this copy could still tell whether the first loop is playing.
    const unsigned loop = SoundManager::sharedSoundManager()->showerLoopHandle;
    // Counts the spray nodes attached to the shower. The scene's showerSpray pointer can name just
    // one of them and would not reveal a duplicate.
    auto sprays = [this] {
        const auto& children = spa->shower->getChildren();
        return std::count_if(children.begin(), children.end(),
                             [](engine::Node* n) { return n->getName() == "showerSpray"; });
    };
    const engine::Vec2 place = spa->shower->getPosition();
    // The second finger lands once on the shower itself and once on empty background, because a
    // touch on the tool and a touch beside it could be handled differently.
    for (const engine::Vec2 second : {centre(spa->shower), at(0.15f, 0.4f)}) {
        down(second, 1);
        move(second + engine::Vec2(40, 30), 1);
        expectAt(spa->shower, place);
        up(second, 1);
        EXPECT_EQ(sprays(), 1);
        EXPECT_TRUE(engine::AudioEngine::getInstance()->isEffectPlaying(loop));
        EXPECT_EQ(SoundManager::sharedSoundManager()->showerLoopHandle, loop);
    }
    move(washPoint());
    EXPECT_EQ(spa->dirt->getOpacity(), 252) << "the first finger still washes";
    up();
    EXPECT_EQ(sprays(), 0);
    EXPECT_FALSE(showerSounds());
}

TEST_F(SpaFixture, OnlyTheFirstTouchDragsTheShowerFromAnywhere) {
    startUp();
    const engine::Vec2 empty = at(0.15f, 0.4f);
    // Makes sure the chosen point really misses the shower; otherwise the touch would count as
    // taking hold of it and the test would prove nothing.
    ASSERT_FALSE(spa->shower->boundingBox().containsPoint(empty));
    down(empty);
    EXPECT_EQ(spa->showerSpray, nullptr);
    EXPECT_FALSE(showerSounds());
    move(at(0.2f, 0.45f));
    expectAt(spa->shower, at(0.2f, 0.45f));
    move(washPoint());
    EXPECT_EQ(spa->dirt->getOpacity(), 252) << "the first touch washes too";
    up();
    EXPECT_FALSE(spa->touchActive);

    // The earlier touch has ended, so the same empty point no longer gives a hold on the shower.
    // It stays at washPoint(), where the first drag left it.
    down(empty);
    move(at(0.3f, 0.3f));
    expectAt(spa->shower, washPoint());
    up();
}

// Each step ends under the finger and switches touches off, so the scene never sees that finger
// lift; the next step's tool must still wait for a touch that begins on it.
TEST_F(SpaFixture, AfterEachStepADragFromEmptySpaceMovesNoTool) {
    startUp();
    // Each entry pairs a play function with the mode it leads to. The order must follow the game,
    // since every function needs the mode the one before has reached.
    const struct {
        void (SpaFixture::*play)();
        SpaMode next;
    } steps[] = {{&SpaFixture::washDirt, ModeMaskApply},
                 {&SpaFixture::paintMask, ModeMaskWash},
                 {&SpaFixture::washMask, ModePimples}};
    for (const auto& step : steps) {
        (this->*step.play)();
        ASSERT_EQ(spa->mode, step.next);
        SCOPED_TRACE(step.next);
        // The play functions do call up(), but touches are off by then, so the flag has to be
        // cleared by the step's end itself.
        EXPECT_FALSE(spa->touchActive);
        engine::Node* tool = step.next == ModeMaskApply ? static_cast<engine::Node*>(spa->maskBrush)
                             : step.next == ModeMaskWash ? static_cast<engine::Node*>(spa->shower)
                                                         : static_cast<engine::Node*>(spa->popper);
        const engine::Vec2 place = tool->getPosition();
        down(at(0.1f, 0.7f));
        move(at(0.15f, 0.65f));
        up();
        expectAt(tool, place);
    }
}

// Dragged past the screen's edges, every tool stays in its band and keeps its centre on the
// screen, so the step can still be finished.
TEST_F(SpaFixture, ToolsStayInTheBandWithTheirCentreOnTheScreen) {
    startUp();
    const float h = spa->sceneSize.height;
    // Each entry names the mode being checked and the function that finishes it. The last has
    // none, as the loop ends with the cream step.
    const struct {
        SpaMode mode;
        void (SpaFixture::*next)();
    } steps[] = {{ModeShower, &SpaFixture::washDirt},
                 {ModeMaskApply, &SpaFixture::paintMask},
                 {ModeMaskWash, &SpaFixture::washMask},
                 {ModePimples, &SpaFixture::popAll},
                 {ModeCream, nullptr}};
    auto toolOf = [this](SpaMode mode) -> engine::Node* {
        switch (mode) {
        case ModeShower:
        case ModeMaskWash:
            return spa->shower;
        case ModeMaskApply:
            return spa->maskBrush;
        case ModePimples:
            return spa->popper;
        default:
            return spa->creamBlob;
        }
    };
    for (const auto& step : steps) {
        ASSERT_EQ(spa->mode, step.mode);
        // The blob does not exist until the bottle is tapped, so this must come before toolOf()
        // looks it up.
        if (step.mode == ModeCream) tap(centre(spa->creamBottle));
        engine::Node* tool = toolOf(step.mode);
        ASSERT_NE(tool, nullptr);
        down(centre(tool));
        // Far outside at the top left, then at the bottom right. With a scene height of 1024 the
        // band runs from 204.8 to 798.72; it limits the tool's position in y, while in x the
        // centre of its box is held between 0 and the scene's width.
        move(engine::Vec2(-200, 2 * h));
        EXPECT_FLOAT_EQ(tool->getPositionY(), 0.78f * h);
        EXPECT_NEAR(centre(tool).x, 0, 0.01f);
        move(engine::Vec2(1000, -50));
        EXPECT_FLOAT_EQ(tool->getPositionY(), 0.2f * h);
        EXPECT_NEAR(centre(tool).x, spa->sceneSize.width, 0.01f);
        // Brings the tool back inside the screen before the play function starts, because that
        // begins with a touch at the tool's centre.
        move(at(0.5f, 0.3f));
        up();
        if (step.next) (this->*step.next)();
    }
}

// The brush loop sounds while the brush is held and stops when the finger lifts or the mask is
// finished under it.
TEST_F(SpaFixture, TheBrushSoundsWhileHeld) {
    playUntil(ModeMaskApply);
    unsigned brush = 0;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Notes the handle of each brush loop as it starts. A value of 0 means that none has started
    // since the variable was last cleared.
    audio->setObserver([&](const engine::AudioEvent& e) {
        if (e.op == engine::AudioOp::PlayEffect && e.path == "Sounds/SFX/Mask_Brush.wav")
            brush = e.handle;
    });
    down(at(0.1f, 0.3f)); // away from the brush: no sound
    EXPECT_EQ(brush, 0u);
    up();
    // Lifting comes first because it leaves the step open for another try; the second round
    // finishes the mask, after which the brush can no longer be used.
    for (bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished under the finger" : "finger lifted");
        brush = 0;
        down(centre(spa->maskBrush));
        ASSERT_NE(brush, 0u);
        EXPECT_TRUE(audio->isEffectPlaying(brush));
        for (int i = 0; finish && i < SpaFixture::kMaxEvents && spa->mode == ModeMaskApply; ++i)
            jiggle(brushOnMask(), 1);
        // In the finishing round no lift is sent, so the silence checked next can come only from
        // the end of the step.
        if (!finish) up();
        EXPECT_FALSE(audio->isEffectPlaying(brush));
    }
    EXPECT_EQ(spa->mode, ModeMaskWash);
    // The observer holds a reference to a local variable and the audio engine outlives the test,
    // so it is removed before returning.
    audio->setObserver({});
}

// Opacity and bar trail the strokes by one: stroke 1 leaves 0, stroke 250 leaves 249, and 249 /
// 250 gives 99.6 %. Stroke 251 ends the step and sets the mask to full opacity in one jump.
TEST_F(SpaFixture, MaskStrokesBuildTheMaskUpAndTheNextOneEndsTheStep) {
    playUntil(ModeMaskApply);
    EXPECT_FLOAT_EQ(spa->cucumberLeft->getScale(), 1);
    down(centre(spa->maskBrush));
    move(at(0.9f, 0.3f)); // the tip is off the mask
    EXPECT_EQ(spa->maskStrokes, 0);
    for (int n = 1; n <= 250; ++n) {
        jiggle(brushOnMask(), 1);
        ASSERT_EQ(spa->mask->getOpacity(), n - 1) << "stroke " << n;
        ASSERT_NEAR(percentage(), (n - 1) / 250.0f * 100, 1e-3) << "stroke " << n;
    }
    EXPECT_EQ(spa->mode, ModeMaskApply);
    EXPECT_NEAR(percentage(), 99.6f, 1e-3);

    jiggle(brushOnMask(), 1);
    EXPECT_EQ(spa->mode, ModeMaskWash);
    EXPECT_EQ(spa->mask->getOpacity(), 255);
    EXPECT_FALSE(touchInputOn());
    EXPECT_FALSE(spa->progressBarShown);
    up();

    clock.advanceSeconds(1);
    EXPECT_LT(spa->cucumberLeft->getPositionX(), 0);
    EXPECT_GT(spa->cucumberRight->getPositionX(), spa->sceneSize.width);
    clock.advanceSeconds(1.05);
    expectAt(spa->shower, at(0.5f, 0.2f));
    EXPECT_TRUE(touchInputOn());
    EXPECT_TRUE(spa->progressBarShown);
}

TEST_F(SpaFixture, WashingTheMaskStopsTheShowerGrowingAndLeavesTheMaskTransparent) {
    startUp();
    washDirt();
    // Used instead of paintMask(), whose 3.1 s wait would let the shower finish growing before it
    // could be touched.
    strokeMask();
    ASSERT_EQ(spa->mode, ModeMaskWash);
    clock.advanceSeconds(2.5); // the shower has shrunk, come back and is half grown in again
    ASSERT_TRUE(touchInputOn());
    down(centre(spa->shower));
    move(washPoint());
    // Taking hold of the shower halts its growth at whatever scale it has. The exact value depends
    // on timing, so it is recorded and compared again a second later.
    const float reached = spa->shower->getScale();
    EXPECT_LT(reached, 1.0f);
    clock.advanceSeconds(1);
    EXPECT_FLOAT_EQ(spa->shower->getScale(), reached);
    EXPECT_EQ(spa->shower->getNumberOfRunningActions(), 0u) << "the wobble ends too";

    for (int i = 0; i < 200 && spa->mode == ModeMaskWash; ++i)
        jiggle(washPoint(), 1);
    EXPECT_EQ(spa->mode, ModePimples);
    EXPECT_EQ(spa->mask->getOpacity(), 0);
    // The mask stays in the scene, merely transparent, whereas the dirt is removed from the
    // background when its step ends.
    EXPECT_EQ(spa->mask->getParent(), spa->background);
    up();
}

TEST_F(SpaFixture, PimplesUnderTheTipPopOneAtATimeLowerNumberFirst) {
    playUntil(ModePimples);
    EXPECT_EQ(spa->maskBrush, nullptr);
    EXPECT_EQ(spa->maskBowl, nullptr);
    EXPECT_EQ(spa->cucumberLeft, nullptr);
    EXPECT_EQ(spa->cucumberRight, nullptr);
    EXPECT_FALSE(spa->progressBarShown);

    down(centre(spa->popper));
    // Between pimples 1, 2 and 3: the tip box touches all three.
    const engine::Vec2 between = (centre(spa->pimples[0]) + centre(spa->pimples[1])) * 0.5f;
    // Worked out before the move and valid only while the clock stands still, because the tip's
    // offset from the popper must not change in between.
    const engine::Vec2 finger = fingerForTip(between);
    move(finger);
    EXPECT_EQ(std::count(std::begin(spa->pimplePopped), std::end(spa->pimplePopped), true), 0)
        << "the tip lags one event behind";
    // One row per event: although the tip touches three pimples at once, each event pops just the
    // lowest-numbered one still left.
    const bool expected[][SoapScene::kPimpleCount] = {{true, false, false, false, false, false},
                                                      {true, true, false, false, false, false},
                                                      {true, true, true, false, false, false}};
    for (const auto& flags : expected) {
        move(finger);
        EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), std::begin(spa->pimplePopped)));
    }
    // The other cheek; pimple 6 sits under the tip on its way from 4 to 5.
    for (int i = 3; i < SoapScene::kPimpleCount; ++i) {
        if (spa->pimplePopped[i]) continue;
        const engine::Vec2 next = fingerForTip(centre(spa->pimples[i]));
        // The first move brings the tip over the pimple and the second, one point aside, lets it
        // pop, since an event tests the place the tip had before it.
        move(next);
        move(next + engine::Vec2(1, 0));
        EXPECT_TRUE(spa->pimplePopped[i]) << "pimple " << i;
    }
    EXPECT_EQ(std::count(std::begin(spa->pimplePopped), std::end(spa->pimplePopped), true), 6);
    EXPECT_EQ(spa->mode, ModePimples);
    up();
    clock.advanceSeconds(0.5);
    EXPECT_EQ(spa->mode, ModePimples) << "lifting the finger does not end the step";
    EXPECT_FALSE(spa->progressBarShown);

    // With six popped, neither the sixth pop nor the lift has ended the step; the next move event
    // does. Touches stay on this time, and the pimple pointers are null a frame later.
    down(centre(spa->popper));
    move(centre(spa->popper) + engine::Vec2(0, 5));
    EXPECT_EQ(spa->mode, ModeCream);
    EXPECT_TRUE(touchInputOn());
    clock.advanceFrames(1);
    for (engine::Sprite* pimple : spa->pimples)
        EXPECT_EQ(pimple, nullptr);
    up();
}

TEST_F(SpaFixture, TheCreamBottleWorksOnlyInItsStepAndOnlyOnce) {
    startUp();
    tap(at(0.5f, 0.1f));
    EXPECT_EQ(spa->creamBlob, nullptr);
    EXPECT_FALSE(spa->creamBottle->isEnabled());
    EXPECT_FLOAT_EQ(spa->creamBottle->getScale(), 0);

    washDirt();
    paintMask();
    washMask();
    popAll();
    ASSERT_EQ(spa->mode, ModeCream);
    EXPECT_FALSE(spa->progressBarShown) << "the bar comes with the blob";
    tap(centre(spa->creamBottle));
    ASSERT_NE(spa->creamBlob, nullptr);
    EXPECT_TRUE(spa->progressBarShown);
    EXPECT_FLOAT_EQ(percentage(), 0);
    // The second tap must not add another blob. Counting children by name shows a duplicate that
    // the creamBlob pointer would hide.
    tap(centre(spa->creamBottle));
    const auto& children = spa->background->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](engine::Node* n) { return n->getName() == "creamBlob"; }),
              1);

    down(centre(spa->creamBlob));
    for (int n = 1; n <= 250; ++n) {
        jiggle(at(0.5f, 0.55f), 1);
        ASSERT_EQ(spa->creamOnFace->getOpacity(), n - 1) << "stroke " << n;
    }
    EXPECT_NEAR(percentage(), 99.6f, 1e-3);
    // Stroke 251 ends the step as with the mask, but the cream keeps its 249 instead of jumping to
    // 255.
    jiggle(at(0.5f, 0.55f), 1);
    EXPECT_EQ(spa->mode, ModeSteamer);
    EXPECT_EQ(spa->creamOnFace->getOpacity(), 249);
    EXPECT_FALSE(touchInputOn());
    up();
    clock.advanceSeconds(1.05);
    EXPECT_TRUE(touchInputOn());
    EXPECT_EQ(spa->popper, nullptr);
    ASSERT_NE(spa->arrow, nullptr);
    EXPECT_FLOAT_EQ(spa->arrow->getRotation(), -90);
}

TEST_F(SpaFixture, TheNextButtonAppearsWhenTheSteamerHasRunItsFiveSeconds) {
    playUntil(ModeSteamer);
    // A tap beside the button leaves the arrow up and the steamer idle; the tap on the button then
    // hides the arrow and switches touches off.
    tap(at(0.1f, 0.5f));
    EXPECT_TRUE(spa->arrow->isVisible());
    tap(centre(spa->steamerButton));
    EXPECT_FALSE(spa->arrow->isVisible());
    EXPECT_FALSE(touchInputOn());
    clock.advanceFrames(1);
    auto* steam =
        dynamic_cast<engine::ParticleSystemQuad*>(spa->background->getChildByName("steam"));
    ASSERT_NE(steam, nullptr);
    EXPECT_FLOAT_EQ(steam->getDuration(), 4.8f);

    // Together with the frame above this makes 317 frames. Two more make 319, about 5.32 s, so the
    // button has to appear within those two.
    clock.advanceFrames(316); // 5.28 s after the tap
    EXPECT_FALSE(spa->nextButton->isVisible());
    clock.advanceFrames(2);
    EXPECT_TRUE(spa->nextButton->isVisible());
    EXPECT_GT(spa->nextButton->getNumberOfRunningActions(), 0u);
    clock.advanceSeconds(0.4);
    EXPECT_FLOAT_EQ(spa->steamerButton->getScale(), 0);
}
