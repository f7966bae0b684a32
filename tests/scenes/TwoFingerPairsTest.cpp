// Two fingers on every pair of controls of every screen: one rests on a control while the other
// taps a control (the same one or another), then the first lifts. A child does this all the
// time; a handler that keeps a node across one finger's touches must survive the other finger
// removing it. Run under the sanitizers, a node used after it was freed fails here.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CharacterSelectionScene.h"
#include "EndGameScene.h"
#include "MainMenuScene.h"
#include "MakeupScene.h"
#include "SceneFixture.h"
#include "SoapScene.h"
#include "assets/TextureCache.h"
#include "backend/CrossPromoX.h"
#include "backend/PlayGameScene.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/MenuItem.h"
#include "platform/FileUtils.h"
#include "privacy/ParentalGuard.h"
#include "tooling/TouchTargets.h"

namespace {

// A control by its name and its place among the controls of that name.
struct Control {
    std::string name;
    int occurrence = 0;
    engine::Vec2 centre;
};

class TwoFingers;
using Opener = void (TwoFingers::*)();

struct Screen {
    const char* name;
    Opener open;
};

class TwoFingers : public SceneTest, public ::testing::WithParamInterface<Screen> {
public:
    // The openers of the screens, each from a fresh run.
    void mainMenu() {
        markLaunchedBefore();
        acceptPrivacy();
        runScene(MainMenuScene::scene());
        advance(1.5);
    }
    void privacyNotice() {
        runScene(MainMenuScene::scene());
        advance(1.5);
    }
    void congratulation() {
        markLaunchedBefore();
        acceptPrivacy();
        makeBonusDue();
        runScene(MainMenuScene::scene());
        advance(3);
    }
    void bonusBoard() {
        mainMenu();
        ASSERT_TRUE(tap("dailyBonusButton"));
        advance(1.5);
    }
    void exitDialog() {
        mainMenu();
        engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
        advance(1);
    }
    void parentalGate() {
        ParentalGuard::setEnabled(true);
        mainMenu();
        ASSERT_TRUE(tap("rateUsButton"));
        advance(1);
    }
    void playGame() {
        next = engine::Scene::create();
        runScene(PlayGameScene::scene(next, CrossPromoX::getGameItemsFromLocal()));
        advance(1.5);
    }
    void selection() {
        runScene(CharacterSelectionScene::scene());
        advance(1.5);
    }
    void facial() {
        runScene(SoapScene::scene());
        advance(2);
    }
    void makeup() {
        runScene(MakeupScene::scene());
        advance(2.1);
    }
    void endGame() {
        runScene(EndGameScene::scene());
        advance(2);
    }

protected:
    // The generated pack's art first: the screens laid out as they ship, tools and all.
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        searchPaths = files->getSearchPaths();
        std::vector<std::string> paths = searchPaths;
        paths.insert(paths.begin(), GLAMZY_RESOURCE_DIR);
        files->setSearchPaths(paths);
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        ParentalGuard::setEnabled(false);
        SceneTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // Items and tools a finger could begin on, in drawing order.
    std::vector<Control> controls() const {
        std::vector<engine::TouchTarget> targets;
        engine::collectTouchTargets(running(), engine::Director::getInstance()->getWinSize(),
                                    targets);
        std::vector<Control> out;
        for (const engine::TouchTarget& t : targets) {
            if (t.kind == engine::TouchTargetKind::Other) continue;
            const int seen = static_cast<int>(std::count_if(
                out.begin(), out.end(), [&](const Control& c) { return c.name == t.name; }));
            out.push_back({t.name, seen, t.box.center()});
        }
        return out;
    }
    static const Control* lookUp(const std::vector<Control>& in, const Control& wanted) {
        for (const Control& c : in)
            if (c.name == wanted.name && c.occurrence == wanted.occurrence) return &c;
        return nullptr;
    }
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        engine::collectScreens(running(), out);
        return out;
    }

    // Opens the screen again, as it was at the start of the test.
    void reopen() {
        TearDown();
        SetUp();
        (this->*GetParam().open)();
    }

    static engine::Vec2 window(engine::Vec2 world) {
        return {world.x, engine::Director::getInstance()->getWinSize().height - world.y};
    }
    static void touch(void (engine::TouchDispatcher::*phase)(const std::vector<int>&,
                                                             const std::vector<engine::Vec2>&),
                      int finger, engine::Vec2 world) {
        (engine::TouchDispatcher::getInstance()->*phase)({finger}, {window(world)});
    }

    // Finger 0 rests on `resting`; finger 1 taps `tapped`; a moment later finger 0 slides a little
    // and lifts.
    void play(engine::Vec2 resting, engine::Vec2 tapped) {
        using D = engine::TouchDispatcher;
        touch(&D::dispatchTouchesBegan, 0, resting);
        advance(1.0 / 60);
        touch(&D::dispatchTouchesBegan, 1, tapped);
        touch(&D::dispatchTouchesEnded, 1, tapped);
        advance(0.3);
        touch(&D::dispatchTouchesMoved, 0, resting + engine::Vec2(2, 0));
        touch(&D::dispatchTouchesEnded, 0, resting + engine::Vec2(2, 0));
        advance(0.3);
    }

    engine::RefPtr<engine::Scene> next;
    std::vector<std::string> searchPaths;
};

// No item stays highlighted once every finger is up.
bool anItemStaysSelected(engine::Node* node) {
    if (!node || !node->isVisible()) return false;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isSelected()) return true;
    for (engine::Node* child : node->getChildren())
        if (anItemStaysSelected(child)) return true;
    return false;
}

} // namespace

TEST_P(TwoFingers, EveryPairOfControlsSurvivesAFingerRestingOnTheFirst) {
    (this->*GetParam().open)();
    const std::vector<std::string> start = screens();
    const std::vector<Control> all = controls();
    ASSERT_FALSE(all.empty()) << "the screen shows controls";
    size_t played = 0;
    for (const Control& a : all) {
        for (const Control& b : all) {
            SCOPED_TRACE(a.name + "#" + std::to_string(a.occurrence) + " resting, " + b.name + "#" +
                         std::to_string(b.occurrence) + " tapped");
            std::vector<Control> now = controls();
            const Control* resting = lookUp(now, a);
            const Control* tapped = lookUp(now, b);
            if (screens() != start || !resting || !tapped) {
                reopen();
                now = controls();
                resting = lookUp(now, a);
                tapped = lookUp(now, b);
            }
            // Controls that show only after the first changes (a grid scrolled) are left out.
            if (!resting || !tapped) continue;
            play(resting->centre, tapped->centre);
            ++played;
            EXPECT_EQ(engine::TouchDispatcher::getInstance()->activeTouchCount(), 0u);
            EXPECT_FALSE(anItemStaysSelected(running()));
        }
    }
    EXPECT_GE(played, all.size() * all.size() / 2) << "most pairs were played";
}

INSTANTIATE_TEST_SUITE_P(Screens, TwoFingers,
                         ::testing::Values(Screen{"MainMenu", &TwoFingers::mainMenu},
                                           Screen{"PrivacyNotice", &TwoFingers::privacyNotice},
                                           Screen{"Congratulation", &TwoFingers::congratulation},
                                           Screen{"BonusBoard", &TwoFingers::bonusBoard},
                                           Screen{"ExitDialog", &TwoFingers::exitDialog},
                                           Screen{"ParentalGate", &TwoFingers::parentalGate},
                                           Screen{"PlayGame", &TwoFingers::playGame},
                                           Screen{"CharacterSelection", &TwoFingers::selection},
                                           Screen{"Facial", &TwoFingers::facial},
                                           Screen{"Makeup", &TwoFingers::makeup},
                                           Screen{"EndGame", &TwoFingers::endGame}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });
