#include <cmath>
#include <vector>

#include "GameManager.h"
#include "SceneFixture.h"
#include "StandInBackend.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/BrivoGRPServer.h"
#include "backend/BrivoHTTPServiceX.h"
#include "backend/CrossPromo.h"
#include "backend/CrossPromoX.h"
#include "backend/LoadingScene.h"
#include "backend/PlayGameScene.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "core/MainThreadQueue.h"
#include "core/Scene.h"
#include "input/KeypadDispatcher.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/TempDir.h"
#include "support/LogCapture.h"
#include "tooling/SceneDump.h"

namespace {

constexpr double kNever = -1;
// How the backend client says which request it made.
constexpr const char* kSignedIn = "SDK::Game Center Singned In ";
constexpr const char* kSignedOut = "SDK::User not signed in";
constexpr const char* kOffline = "SDK::Reading game implementation From File";

// Games as the backend hands them over, with icons that are on disk.
CrossPromoList serverList() {
    CrossPromoList games;
    for (int i = 1; i <= 3; ++i) {
        const std::string icon = "CrossPromoX/promo_game_" + std::to_string(i + 4) + ".png";
        const std::string package = "org.example.server.game" + std::to_string(i);
        games.emplace_back(CrossPromo::create(
            i, ("Server" + std::to_string(i)).c_str(), icon.c_str(), icon.c_str(),
            ("market://details?id=" + package).c_str(), "", package.c_str()));
    }
    return games;
}

// The start-up flow on the engine clock; every replace through a transition is a move. The
// backend client is the game's own; with network it talks to a local backend that never answers,
// so the lists come when the test hands them over; without network it answers from its cache,
// which is empty here, at once.
class LoadingFlowTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(dataDir.path());
        ASSERT_GT(backend.start(), 0);
        BrivoGRPServer::instance()->getHTTPService()->setURL(backend.baseUrl());
        engine::Director::getInstance()->setSceneObserver(
            [this](const char* op, engine::Scene* scene) {
                if (std::string(op) == "replace" && scene->isTransition())
                    moves.push_back(seconds());
            });
    }
    void TearDown() override {
        engine::Director::getInstance()->setSceneObserver({});
        dropPendingRequests();
        SceneTest::TearDown();
    }
    // A request still waiting for the silent backend is aborted and its fallback answer dropped.
    static void dropPendingRequests() {
        engine::HttpClient::getInstance()->shutdown();
        engine::MainThreadQueue::instance().drain();
        CrossPromoX::sharedCrossPromoX()->serverGames.reset();
    }

    void startLoading() {
        next = engine::Scene::create();
        engine::Scene* loading = CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(next);
        clockAtStart = clock.frames();
        runScene(loading);
    }
    double seconds() const { return static_cast<double>(clock.frames() - clockAtStart) / 60.0; }
    // What the backend client does with its result.
    static void deliver(const CrossPromoList& games) {
        GameManager::sharedGameManager()->onCrossPromoResponse(&games, false);
    }
    engine::Node* mainLayer() const { return engine::mainLayerOf(running()); }

    TempDir dataDir;
    // The right key, so the request is taken and then left unanswered.
    standin::StandInBackend backend{{"", "", GameConfig::kGameKey, standin::Misbehaviour::Hang}};
    engine::RefPtr<engine::Scene> next;
    long clockAtStart = 0;
    std::vector<double> moves;
};

TEST_F(LoadingFlowTest, TheSplashTurnsItsCircleOverThePublishersArt) {
    startLoading();
    auto* loading = dynamic_cast<LoadingScene*>(mainLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading, CrossPromoX::sharedCrossPromoX()->loadingScene);
    EXPECT_FALSE(GameManager::sharedGameManager()->showPromoBanner);
    EXPECT_EQ(find("iconBanner"), nullptr);
    EXPECT_FLOAT_EQ(loading->sceneSize.width, 768) << "the portrait splash of Fizzwick Games";
    auto* circle = findAs<engine::Sprite>("loadingSprite");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getParent(), loading->background);
    EXPECT_NEAR(circle->getPositionX(), 0.5f * 768, 0.01f);
    EXPECT_NEAR(circle->getPositionY(), 0.225f * 1024, 0.01f);
    EXPECT_FLOAT_EQ(circle->getScaleX(), 0.45f);
    const float before = circle->getRotation();
    advance(0.25);
    EXPECT_NEAR(std::fmod(circle->getRotation() - before + 360.0f, 360.0f), 90.0f, 6.1f);
}

TEST_F(LoadingFlowTest, TheBrandAndOrientationPickTheSplash) {
    GameManager* game = GameManager::sharedGameManager();
    game->publisherBrand = 1;
    game->screenOrientation = 2;
    startLoading();
    auto* loading = dynamic_cast<LoadingScene*>(mainLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->sceneSize.width, 1024) << "the landscape splash of Brivo Apps";
}

// Every way out of the splash, one move each: the sign-in answer (connected when signed in,
// failed otherwise) and the backend's list come at the given times, or never.
TEST_F(LoadingFlowTest, EveryPathMovesOnOnce) {
    struct Case {
        const char* what;
        bool network, signedIn;
        double answerAt, listAt;
        double backendAt, moveAt;
        const char* source;
        const char* request; // the backend client's line for the request's form
    };
    const Case cases[] = {
        {"answered within 2 s, then the list", true, true, 0.5, 5.0, 2.0, 5.0, "server", kSignedIn},
        {"no answer by 8 s, signed out", true, false, kNever, kNever, 8.0, 8.0, "local",
         kSignedOut},
        {"failed answer by 2 s, list at 4 s", true, false, 1.0, 4.0, 2.0, 4.0, "server",
         kSignedOut},
        // The cache answers inside the backend start, an empty list (usable), and the 3 s step
        // must not move a second time; nor may the test's list during the fade.
        {"no network: 3 s, the list while fading", false, false, 0.5, 3.2, 3.0, 3.0, "server",
         kOffline},
        {"signed in, answered late: the account's request", true, true, 5.0, kNever, 8.0, 12.0,
         "local", kSignedIn},
        {"a backend that never answers", true, false, 0.5, kNever, 2.0, 12.0, "local", kSignedOut},
        {"a list after the limit", true, false, 0.5, 12.2, 2.0, 12.0, "local", kSignedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropPendingRequests();
        newRun();
        moves.clear();
        setNetwork(c.network);
        setSignedIn(c.signedIn);
        testsupport::LogCapture log;
        startLoading();
        GameManager* game = GameManager::sharedGameManager();
        double backendAt = kNever;
        bool answered = false, delivered = false;
        while (seconds() < 14.0) {
            if (!answered && c.answerAt != kNever && seconds() >= c.answerAt) {
                BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_signInStatus(c.signedIn ? 0 : 1);
                answered = true;
            }
            clock.advanceFrames(1);
            if (backendAt == kNever && !game->backendStartPending) backendAt = seconds();
            if (!delivered && c.listAt != kNever && seconds() >= c.listAt - 1e-6) {
                deliver(serverList());
                delivered = true;
            }
        }
        EXPECT_TRUE(log.hasLine(c.request));
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NEAR(moves[0], c.moveAt, 0.05);
        EXPECT_NEAR(backendAt, c.backendAt, 0.05);
        EXPECT_NE(dynamic_cast<PlayGameScene*>(mainLayer()), nullptr);
        EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->loadingScene, nullptr) << "released when gone";
        EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->playGameSource, c.source);
    }
}

// The scene the play-game screen leads to is built after the splash's first frame, so that frame
// does not wait for it; once, or as the splash moves on if that comes first.
TEST_F(LoadingFlowTest, TheNextSceneIsBuiltOnceAfterTheFirstFrame) {
    struct Case {
        const char* what;
        double listAt, builtAt;
    };
    const Case cases[] = {
        {"at its time", kNever, LoadingScene::kNextSceneBuiltAt},
        {"the list comes first", 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropPendingRequests();
        newRun();
        setNetwork(false); // moves on at 3 s without the list
        int built = 0;
        double builtAt = kNever;
        engine::RefPtr<engine::Scene> made;
        clockAtStart = clock.frames();
        runScene(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene([&] {
            ++built;
            builtAt = seconds();
            made = engine::Scene::create();
            return made.get();
        }));
        EXPECT_EQ(built, 0) << "the first frame has been drawn without it";
        bool delivered = false;
        while (seconds() < 4.0) {
            if (!delivered && c.listAt != kNever && seconds() >= c.listAt - 1e-6) {
                deliver(serverList());
                delivered = true;
            }
            clock.advanceFrames(1);
        }
        EXPECT_EQ(built, 1);
        EXPECT_NEAR(builtAt, c.builtAt, 0.03);
        auto* play = dynamic_cast<PlayGameScene*>(mainLayer());
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->nextScene.get(), made.get());
    }
}

TEST_F(LoadingFlowTest, ThePlayButtonFadesToTheNextSceneOnce) {
    setNetwork(false);
    startLoading();
    advance(3.6);
    auto* play = dynamic_cast<PlayGameScene*>(mainLayer());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(count(takeCalls(), "GASendScreenMeasure(\"CrossPromoX Scene\")"), 1u);
    moves.clear();
    ASSERT_TRUE(tap("playNowButton"));
    ASSERT_TRUE(tap("playNowButton")) << "the button is still there while the fade starts";
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(count(takeCalls(), event("CrossPromoX", "Scene>PlayNow", "Clicked")), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getNextScene()->typeName(), "TransitionFade");
    advance(0.6);
    EXPECT_EQ(running(), next.get());
}

TEST_F(LoadingFlowTest, TheBackKeyDoesNothingOnEitherScreen) {
    setNetwork(false);
    startLoading();
    for (const char* screen : {"LoadingScene", "PlayGameScene"}) {
        SCOPED_TRACE(screen);
        ASSERT_EQ(mainLayer()->typeName(), screen);
        engine::Scene* before = running();
        engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
        advance(0.1);
        EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
        EXPECT_EQ(running(), before);
        advance(3.5);
    }
}

} // namespace
