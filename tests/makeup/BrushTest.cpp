// Painting with the brushes and plucking with the tweezers.
#include <cstdio>

#include "MakeupFixture.h"
#include "nodes/ParticleSystemQuad.h"

namespace {

// Each TEST_P below runs once per brush; brush() and colour() in the fixture pick the matching
// sprites from the scene's current mode.
class Painting : public MakeupFixture, public ::testing::WithParamInterface<MakeupMode> {};

} // namespace

// A counted step adds 3 to the colour's opacity, so 83 steps give 249 and the 84th gives 252,
// which passes 250 and snaps to 255. The bar reads opacity against 250: 249 / 250 is 99.6 %.
TEST_P(Painting, EightyFourStepsOverTheColourCompleteIt) {
    open();
    takeBrush(GetParam());
    // The local variable hides the fixture method of the same name, hence the this->.
    engine::Sprite* colour = this->colour();
    ASSERT_TRUE(colour && brush());
    // The eye-shadow brush starts clear of the lids: a first step brings it over, and counts
    // only when it started over the colour. Start counting from nothing there.
    move(overColour(1));
    // The opacity itself is the running count, so clearing it discards the lead-in step for the
    // blush, where that step did count.
    colour->setOpacity(0);
    // overColour() alternates between two points one unit apart. The lead-in ended on the odd one,
    // so step 0 is already a real move.
    for (int step = 0; step < 83; ++step)
        move(overColour(step));
    EXPECT_EQ(colour->getOpacity(), 249);
    EXPECT_NEAR(makeup->progressTimer->getPercentage(), 99.6, 1e-4);
    EXPECT_TRUE(makeup->progressBarShown);
    EXPECT_FALSE(makeup->nextButton->isVisible());

    // Taken just before the finishing step, so that the one extra child can be put down to that
    // step.
    const int brushParticles = static_cast<int>(brush()->getChildrenCount());
    move(overColour(83));
    EXPECT_EQ(colour->getOpacity(), 255) << "252 is past 250: done";
    EXPECT_FALSE(makeup->progressBarShown);
    EXPECT_TRUE(makeup->nextButton->isVisible());
    EXPECT_EQ(static_cast<int>(brush()->getChildrenCount()), brushParticles + 1) << "sparkles";
    // Further strokes of the same touch still move the brush; the colour stays.
    move(overColour(84));
    EXPECT_EQ(colour->getOpacity(), 255);
    up();
    // The brush flies off by an engine action, which needs clock time to run to its end.
    clock.advanceSeconds(1.1);
    // The fly-off move took the last stroke's nudge along.
    EXPECT_NEAR(brush()->getPositionX(), -1.5f * makeup->sceneSize.width, 1.0f) << "flown off";
}

INSTANTIATE_TEST_SUITE_P(Brushes, Painting, ::testing::Values(MakeupBlush, MakeupEyeShadow));

// Whether a touch drags the brush is settled where the finger goes down; sliding onto the brush
// afterwards does not pick it up.
TEST_F(MakeupFixture, ATouchThatBeganOffTheBrushNeverDragsIt) {
    open();
    takeBrush(MakeupBlush);
    // takeBrush() leaves the finger down on the brush, so that drag has to end before a new touch
    // can begin elsewhere.
    up();
    const engine::Vec2 start = brush()->getPosition();
    down(at(0.7f, 0.7f));
    move(centre(brush()));
    for (int step = 0; step < 10; ++step)
        move(overColour(step));
    EXPECT_EQ(brush()->getPosition(), start);
    EXPECT_EQ(colour()->getOpacity(), 0);
    EXPECT_FALSE(makeup->isDragging());
}

// The brush keeps to its band and, dragged past the screen's sides, keeps its centre on the
// screen.
TEST_F(MakeupFixture, TheBrushKeepsToItsBandWithItsCentreOnTheScreen) {
    open();
    takeBrush(MakeupBlush);
    const float h = makeup->background->getContentSize().height;
    const float w = makeup->sceneSize.width;
    // Heights are held between 0.2 and 0.78 of the background's height and the centre's x between
    // 0 and the scene's width: a finger at x = -40, 0.1h puts the brush at 0, 0.2h.
    const struct {
        engine::Vec2 finger;
        float centreX, y;
    } moves[] = {
        {{300, 0.9f * h}, 300, 0.78f * h},
        {{-40, 0.1f * h}, 0, 0.2f * h},
        {{900, 0.5f * h}, w, 0.5f * h},
    };
    // The moves belong to one touch, and the brush follows the finger's place, not its travel.
    // From the held 0.2h, adding the finger's rise of 0.4h would give 0.6h, but 0.5h is expected.
    for (const auto& m : moves) {
        move(m.finger);
        EXPECT_NEAR(centre(brush()).x, m.centreX, 0.01f);
        EXPECT_FLOAT_EQ(brush()->getPositionY(), m.y);
    }
}

TEST_F(MakeupFixture, AStepPaintsOnlyWhenTheBrushWasOverTheColourAtItsStart) {
    open();
    takeBrush(MakeupBlush);
    // High enough to be clear of the colour, yet under the band's 0.78 ceiling, so the brush can
    // really get there.
    const engine::Vec2 away = at(0.9f, 0.75f);
    // From the start place (over the colour) away: counts; from away onto it: does not.
    const struct {
        engine::Vec2 to;
        // The running total after the step, not the step's own share. The fourth step leaves the
        // colour and still adds 3; the fifth starts away from it and adds nothing.
        int opacity;
    } steps[] = {{away, 3}, {overColour(0), 3}, {overColour(1), 6}, {away, 9}, {away, 9}};
    for (const auto& step : steps) {
        move(step.to);
        EXPECT_EQ(colour()->getOpacity(), step.opacity);
    }
}

TEST_F(MakeupFixture, ABrushAnswersOnlyInItsOwnCategory) {
    open();
    takeBrush(MakeupBlush);
    up();
    makeup->onButtonHairOnClick(nullptr); // the brush stays where it is
    // In the hair category brush() and colour() still return the blush sprites, because the
    // fixture falls back to them for every mode but eye shadow.
    down(centre(brush()));
    // With a live drag these five steps would start over the colour and bring it to 15.
    for (int step = 0; step < 5; ++step)
        move(overColour(step));
    EXPECT_FALSE(makeup->isDragging());
    EXPECT_EQ(colour()->getOpacity(), 0);
    EXPECT_EQ(brush()->getPosition(), at(0.78f, 0.38f));
}

TEST_F(MakeupFixture, LiftingTheFingerEndsTheDrag) {
    open();
    takeBrush(MakeupBlush);
    EXPECT_TRUE(makeup->isDragging());
    up();
    EXPECT_FALSE(makeup->isDragging());
    // This touch lands off the brush, so any paint from the move that follows could come only from
    // the earlier drag still being on.
    down(at(0.9f, 0.9f));
    move(overColour(0));
    EXPECT_EQ(colour()->getOpacity(), 0);
    // A touch taken away by the system ends it too.
    down(centre(brush()));
    EXPECT_TRUE(makeup->isDragging());
    engine::TouchDispatcher::getInstance()->dispatchTouchesCancelled({0}, {window(last)});
    EXPECT_FALSE(makeup->isDragging());
}

TEST_F(MakeupFixture, TheHairButtonLeavesBrushAndBarWhereTheyAre) {
    open();
    takeBrush(MakeupBlush);
    up();
    clock.advanceSeconds(2.1); // the bar is in
    // Read once the slide-in is over; a bar still moving would differ later whatever the button
    // did.
    const engine::Vec2 bar = makeup->progressBar->getPosition();
    makeup->onButtonHairOnClick(nullptr);
    // Gives a slide or fly-off wrongly started by the button time to show.
    clock.advanceSeconds(2.1);
    EXPECT_EQ(brush()->getPosition(), at(0.78f, 0.38f));
    EXPECT_TRUE(makeup->progressBarShown);
    EXPECT_EQ(makeup->progressBar->getPosition(), bar);
}

TEST_F(MakeupFixture, LipstickSendsOnlyTheBlushBrushAway) {
    open();
    takeBrush(MakeupEyeShadow);
    up();
    makeup->onButtonBlushOnClick(nullptr); // sends the eye-shadow brush away
    clock.advanceSeconds(1.4);
    tapCell(0);
    clock.advanceSeconds(1.1);
    // Read from the scene's own fields, since brush() gives just the one that fits the current
    // mode.
    engine::Sprite* blush = makeup->blushBrush;
    engine::Sprite* eyes = makeup->eyeshadowBrush;
    ASSERT_TRUE(blush && eyes);
    // The eye-shadow brush had already been sent away. Placed back by hand, it would visibly move
    // if the lipstick button sent it off too.
    eyes->setPosition(at(0.6f, 0.38f)); // both in view
    makeup->onButtonLipstickClick(nullptr);
    clock.advanceSeconds(1.1);
    EXPECT_FLOAT_EQ(blush->getPositionX(), -0.5f * makeup->sceneSize.width);
    EXPECT_EQ(eyes->getPosition(), at(0.6f, 0.38f));
    EXPECT_FALSE(makeup->progressBarShown);
}

TEST_F(MakeupFixture, ChoosingAnotherColourStartsItFromNothingWithAFreshBrush) {
    open();
    takeBrush(MakeupBlush);
    for (int step = 0; step < 10; ++step)
        move(overColour(step));
    up();
    ASSERT_EQ(colour()->getOpacity(), 30);
    tapCell(1);
    EXPECT_EQ(colour()->getOpacity(), 0);
    EXPECT_EQ(brush()->getPosition(), at(0.78f, 0.38f));
    // The old brush must also leave the background: a replaced pointer alone would still leave two
    // children of this name.
    int brushes = 0;
    for (const engine::Node* child : makeup->background->getChildren())
        brushes += child->getName() == "blushBrush";
    EXPECT_EQ(brushes, 1);
    EXPECT_EQ(makeup->progressTimer->getPercentage(), 0);
}

// A second colour picked while the bar slides in, or while it slides out after a finished
// painting, in either brush: the bar ends in its place every time (the engine adds up moves that
// run together, so a slide left running would carry it off).
TEST_F(MakeupFixture, TheBarEndsInItsPlaceWhateverSlideWasRunning) {
    struct Case {
        MakeupMode first, second;
        bool finished; // the first colour painted in full before the second pick
        double delay;  // seconds from the first pick or its finish to the second pick
    };
    // Two brushes, finished or not, with four delays for the same brush and one for the other: 20
    // cases.
    std::vector<Case> cases;
    for (MakeupMode brushMode : {MakeupBlush, MakeupEyeShadow}) {
        for (bool finished : {false, true}) {
            for (double delay : {0.0, 0.2, 0.5, 1.6})
                cases.push_back({brushMode, brushMode, finished, delay});
            // The other brush: its category opens right after, its cells drop for 1.3 s.
            cases.push_back({brushMode, brushMode == MakeupBlush ? MakeupEyeShadow : MakeupBlush,
                             finished, 1.6});
        }
    }
    for (const Case& c : cases) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%s, then %s %.1f s later",
                      c.first == MakeupBlush ? "blush" : "eye shadow",
                      c.finished ? " finished" : "",
                      c.second == MakeupBlush ? "blush" : "eye shadow", c.delay);
        SCOPED_TRACE(name);
        open();
        takeBrush(c.first);
        if (c.finished) {
            // A blush takes 84 steps and an eye shadow 85, its first not counting; the bound of
            // 100 ends the loop if painting stalls.
            for (int step = 0; step < 100 && colour()->getOpacity() < 255; ++step)
                move(overColour(step));
            ASSERT_EQ(colour()->getOpacity(), 255);
        }
        up();
        double waited = 0;
        if (c.second != c.first) {
            if (c.second == MakeupEyeShadow)
                makeup->onButtonEyeShadowClick(nullptr);
            else
                makeup->onButtonBlushOnClick(nullptr);
            clock.advanceSeconds(1.4);
            waited = 1.4;
        }
        // Opening the other category has already used 1.4 s of the delay, so 0.2 s of its 1.6
        // remain. A cross-brush case with a delay under 1.4 would make this negative.
        clock.advanceSeconds(c.delay - waited);
        tapCell(1);
        ASSERT_TRUE(makeup->progressBarShown);
        clock.advanceSeconds(2.5);
        const engine::Size bg = makeup->background->getContentSize();
        EXPECT_NEAR(makeup->progressBar->getPositionX(), 0.6f * bg.width, 0.5f);
        EXPECT_NEAR(makeup->progressBar->getPositionY(), 0.25f * bg.height, 0.5f);
        EXPECT_EQ(makeup->progressTimer->getPercentage(), 0);
    }
}

// --- tweezers --------------------------------------------------------------------------------

namespace {

// Every test here starts with the finger already holding the tweezers, so those that go on to
// press a button lift it first.
class Tweezers : public MakeupFixture {
public:
    // The base set-up resets the director and the catalogs, so it must come before open() builds
    // the scene. A failed ASSERT in here keeps the test body from running.
    void SetUp() override {
        MakeupFixture::SetUp();
        open();
        makeup->onButtonPluckerClick(nullptr);
        clock.advanceSeconds(0.6); // popped up
        ASSERT_TRUE(makeup->plucker);
        down(centre(makeup->plucker));
        ASSERT_TRUE(makeup->isDragging());
    }
    bool hairLeft(const std::string& name) const {
        for (const auto& hair : makeup->browHairs)
            if (hair->getName() == name) return true;
        return false;
    }
    // Sweeps x from 260 to 533 in steps of 7 along the brows, up to five times over. A step takes
    // at most one hair, so 16 hairs need at least 16 steps; callers check that none is left.
    void pluckAll() {
        for (int step = 0; step < 200 && !makeup->browHairs.empty(); ++step)
            move(engine::Vec2(260.f + static_cast<float>(step % 40) * 7.f, 625));
    }
};

} // namespace

TEST_F(Tweezers, PopUpOnTheFaceAndSwitchTheMode) {
    EXPECT_EQ(makeup->makeupMode, MakeupPlucker);
    EXPECT_EQ(makeup->plucker->getParent(), makeup->faceSprite);
    EXPECT_EQ(makeup->plucker->getZOrder(), 100);
    const engine::Size face = makeup->faceSprite->getContentSize();
    EXPECT_EQ(makeup->plucker->getPosition(), engine::Vec2(0.75f * face.width, 0.5f * face.height));
    EXPECT_FLOAT_EQ(makeup->plucker->getScale(), 1.0f);
    EXPECT_GT(makeup->plucker->getNumberOfRunningActions(), 0u) << "wiggling";
    EXPECT_EQ(makeup->gridCells.size(), 9u) << "the grid stays";
}

TEST_F(Tweezers, PluckAtMostOneHairPerStepInTableOrder) {
    // Copied before plucking, because the hairs leave the list and the face with each step.
    const engine::Vec2 places[2] = {makeup->browHairs[0]->getPosition(),
                                    makeup->browHairs[1]->getPosition()};
    // Over the left brow, the tweezers' box covers several hairs at once.
    const engine::Vec2 brow(300, 625);
    move(brow);
    EXPECT_EQ(makeup->browHairs.size(), 15u);
    EXPECT_FALSE(hairLeft("browHairs[0]"));
    EXPECT_TRUE(hairLeft("browHairs[1]"));
    move(brow + engine::Vec2(1, 0));
    EXPECT_EQ(makeup->browHairs.size(), 14u);
    EXPECT_FALSE(hairLeft("browHairs[1]"));
    EXPECT_TRUE(hairLeft("browHairs[2]"));
    for (const engine::Node* child : makeup->faceSprite->getChildren())
        EXPECT_NE(child->getName(), "browHairs[0]") << "off the face too";
    // Each pluck leaves a single puff of sparkles where the hair was, on the background.
    std::vector<const engine::ParticleSystemQuad*> puffs;
    for (const engine::Node* child : makeup->background->getChildren())
        if (const auto* puff = dynamic_cast<const engine::ParticleSystemQuad*>(child))
            puffs.push_back(puff);
    ASSERT_EQ(puffs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Face and background coordinates coincide in this fixture, so a hair's place on the face
        // can be compared directly with a puff's on the background.
        EXPECT_EQ(puffs[i]->getPosition(), places[i]);
        EXPECT_FLOAT_EQ(puffs[i]->getDuration(), 0.01f);
    }
}

TEST_F(Tweezers, APointAboveTheCharacterImageIsIgnored) {
    const engine::Vec2 before = makeup->plucker->getPosition();
    move(engine::Vec2(300, makeup->faceSprite->getContentSize().height + 5));
    EXPECT_EQ(makeup->plucker->getPosition(), before);
    EXPECT_EQ(makeup->browHairs.size(), 16u);
}

TEST_F(Tweezers, WithEveryHairGoneTheyLeaveAndTheButtonDoesNothing) {
    pluckAll();
    ASSERT_TRUE(makeup->browHairs.empty());
    EXPECT_TRUE(makeup->plucker) << "the last pluck leaves them in place";
    // The tweezers leave on the touch events after the last pluck, not on the pluck itself.
    move(last + engine::Vec2(1, 0));
    up();
    clock.advanceSeconds(1.6);
    EXPECT_FLOAT_EQ(makeup->plucker->getPositionX(), 1.5f * makeup->sceneSize.width);

    // Lipstick mode gives the plucker button something to change: the mode staying put shows the
    // tap was refused, though it still reports its event and plays the click.
    makeup->onButtonLipstickClick(nullptr);
    takeCalls();
    audio.clear();
    makeup->onButtonPluckerClick(nullptr);
    EXPECT_EQ(makeup->makeupMode, MakeupLipstick);
    EXPECT_FALSE(makeup->plucker);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{event("Plucker")});
    EXPECT_EQ(plays("Sounds/btn_click.wav"), 1u);
}

TEST_F(Tweezers, ACategorySwitchTakesThemAway) {
    // Holds a reference so the sprite can still be asked for its parent after the scene lets it
    // go.
    engine::RefPtr<engine::Sprite> tweezers(makeup->plucker);
    up();
    makeup->onButtonEyeShadowClick(nullptr);
    EXPECT_FALSE(makeup->plucker);
    EXPECT_EQ(tweezers->getParent(), nullptr);
    EXPECT_EQ(makeup->makeupMode, MakeupEyeShadow);
}

TEST_F(Tweezers, AnotherTapOfTheButtonBringsFreshOnes) {
    // Keeping the old sprite alive also stops the new one from reusing its address, which would
    // upset the pointer comparison.
    engine::RefPtr<engine::Sprite> first(makeup->plucker);
    up();
    makeup->onButtonPluckerClick(nullptr);
    ASSERT_TRUE(makeup->plucker);
    EXPECT_NE(makeup->plucker, first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FLOAT_EQ(makeup->plucker->getScale(), 0) << "popping up again";
}

TEST_F(Tweezers, KeepTheirCentreOnTheScreenPastItsSides) {
    // One point beyond each side: -300 must give a centre at 0, and 1200 one at the scene's width.
    for (const float x : {-300.0f, 1200.0f}) {
        move(engine::Vec2(x, 625));
        EXPECT_NEAR(centre(makeup->plucker).x, x < 0 ? 0 : makeup->sceneSize.width, 0.01f) << x;
    }
}
