/*
 * Checks the game manager in two settings: separate managers built over a settings file in a
 * temporary directory, and the shared instance reset to its launch state. The session test replays
 * launches by reopening the same file, so a run starts from what earlier runs flushed. The other
 * tests read defaults and catalog sizes, start the backend, scale design distances and deliver
 * backend answers, comparing captured log lines with the expected ones. The store, the director
 * and the shared manager outlive a single test, so the fixtures and the scaling test reset what
 * they touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameManager.h"
#include "backend/BrivoGRPServer.h"
#include "backend/BrivoHTTPServiceX.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/TempDir.h"
#include "platform/UserDefault.h"
#include "support/FreshGame.h"
#include "support/LogCapture.h"

using engine::UserDefault;

namespace {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::resetForPath(path); }
    void TearDown() override {
        // The store is moved off the temporary file here because TearDown runs before the
        // fixture's members, and with them dir, are destroyed.
        UserDefault::resetForPath("");
        engine::AutoreleasePool::instance().drain();
    }
    // A new run: the per-run flags start clear, the store holds what the last run flushed.
    engine::RefPtr<GameManager> launch() {
        UserDefault::resetForPath(path);
        // The pool takes over the reference that new returns and the RefPtr adds its own, so the
        // manager stays alive for as long as the caller holds it.
        return engine::autoreleased(new GameManager());
    }
    // The main menu opening: without a bonus message it checks the first session first.
    static bool menuVisit(GameManager& game, bool bonusMessage = false) {
        if (!bonusMessage) game.checkAfterFisrtSession();
        return game.launchRateUsAutoPopUp();
    }
    int sessionCount() {
        // The default of -1 tells a counter that was never written from one stored as 0, which is
        // the value expected after the first launch.
        return UserDefault::getInstance()->getIntegerForKey("GameSessionCount", -1);
    }

    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from dir.
    TempDir dir;
    std::string path = dir / "settings.txt";
};

// The shared instance as a launch finds it.
class SharedGameManager : public ::testing::Test {
protected:
    void SetUp() override { testsupport::freshGame(); }
    void TearDown() override { testsupport::freshGame(); }
};

} // namespace

TEST_F(SessionTest, RateUsPromptComesOnceOnTheSecondLaunch) {
    struct Run {
        const char* name;
        bool bonusMessage; // the first visit of the run showed a daily-bonus message
        bool afterFirstSession;
        bool prompt; // on the first visit; later visits in the same run never prompt
        int sessionCountAfter;
    };
    // The rows share one settings file and build on each other, so their order is part of the
    // test. The stored counter reads 0, 1, 1, 1, 1, and the prompt comes only in the run that
    // moves it from 0 to 1.
    const Run runs[] = {
        {"first launch", false, false, false, 0},
        {"second launch", false, true, true, 1},
        {"third launch", false, true, false, 1},
        {"a run that opened on a bonus message keeps the counter", true, false, false, 1},
        {"so the prompt does not come back", false, true, false, 1},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        engine::RefPtr<GameManager> game = launch();
        EXPECT_EQ(menuVisit(*game, run.bonusMessage), run.prompt);
        EXPECT_EQ(game->afterFirstSession, run.afterFirstSession);
        // These are visits 2 to 4 of the run, hence visit + 2 in the message. They pass no bonus
        // message, so even the bonus run checks the first session here, and its counter must still
        // be 1 afterwards.
        for (int visit = 0; visit < 3; ++visit)
            EXPECT_FALSE(menuVisit(*game)) << "visit " << visit + 2;
        UserDefault::resetForPath(path); // only flushed values count
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isAfterFirstSession", false));
        EXPECT_EQ(sessionCount(), run.sessionCountAfter);
    }
}

TEST_F(SharedGameManager, DefaultsFlagsCatalogsAndPlayer) {
    GameManager* game = GameManager::sharedGameManager();
    ASSERT_EQ(game, GameManager::sharedGameManager());
    EXPECT_EQ(game->publisherBrand, 2);
    EXPECT_EQ(game->screenOrientation, 1);
    EXPECT_EQ(game->promoBannerPosition, 1);
    EXPECT_TRUE(game->backendStartPending);
    EXPECT_FALSE(game->soundMuted);
    EXPECT_FALSE(game->showPromoBanner);
    EXPECT_EQ(game->customersData.size(), 4u);
    EXPECT_EQ(game->soundsData.size(), 18u);
    // A lower bound rather than exact sizes: an index that is valid for the lipsticks is then
    // valid in these six catalogs too.
    for (size_t size :
         {game->lensesData.size(), game->accessoryData.size(), game->earingsData.size(),
          game->blushesData.size(), game->eyeshadesData.size(), game->hairData.size()})
        EXPECT_GE(size, game->lipsticksData.size());
    ASSERT_TRUE(game->player);
    // Compares addresses, not names: the player must point at the catalog's own first character,
    // not at a copy of it.
    EXPECT_EQ(game->player->selectedCustomer.get(), game->customersData[0].get());
    EXPECT_EQ(game->backendServer, nullptr);
}

TEST_F(SharedGameManager, BackendStartsOnce) {
    GameManager* game = GameManager::sharedGameManager();
    // One capture spans both calls, so a count of 1 shows that the second call did not start the
    // backend again.
    const std::vector<std::string> lines = testsupport::logOf([game] {
        game->initiateBrivoGRPSDK();
        game->initiateBrivoGRPSDK();
    });
    EXPECT_FALSE(game->backendStartPending);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SDK::TEST::initiateBrivoGRPSDK()"), 1);
}

TEST(GameManagerPoints, DesignDistancesScaleWithTheWindow) {
    struct Case {
        float width, height, x, wide, tall;
    };
    // The factors are window width / 768 and window height / 1024. For 480 x 800 they are 0.625
    // and 0.78125, so 1500 becomes 937.5 by width and 1171.875 by height. Negative distances keep
    // their sign.
    const Case cases[] = {
        {1536, 2048, 10, 20, 20},
        {1536, 2048, -7, -14, -14},
        {768, 1024, 5, 5, 5},
        {480, 800, 1500, 937.5f, 1171.875f},
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        director->setFrameSize(engine::Size(c.width, c.height));
        EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(c.x), c.wide);
        EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(c.x), c.tall);
    }
    // The director is shared by the whole process, so the last frame size must not reach later
    // tests.
    director->reset();
}

TEST(GameManagerDelegate, BackendResultsAreAcknowledgedInTheLog) {
    struct Case {
        std::function<void(GameManager&)> deliver;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {[](GameManager& g) { g.onCrossPromoResponse(nullptr, true); },
         {"GRPSDK::Delegate Received", "GRPSDK::SuperCrossPromo Value : True"}},
        {[](GameManager& g) { g.onCrossPromoResponse(nullptr, false); },
         {"GRPSDK::Delegate Received", "GRPSDK::SuperCrossPromo Value : False"}},
        {[](GameManager& g) { g.onAdMediationResponse(nullptr); },
         {"SDK::Ad Mediation Dictionary Received"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines =
            testsupport::logOf([&c] { c.deliver(*GameManager::sharedGameManager()); });
        // The acknowledgement comes first; the ad layer's own lines may follow it.
        ASSERT_GE(lines.size(), c.lines.size());
        // The size assertion above has to come first: begin() + c.lines.size() would run past the
        // end of a shorter capture.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.lines.size()), c.lines);
    }
}

// The backend client holds the game manager as its delegate: a fresh game takes it off, and the
// next game gets a client of its own.
TEST_F(SharedGameManager, AFreshGameLeavesNoDelegateOnTheOldBackendClient) {
    GameManager* game = GameManager::sharedGameManager();
    // Held as an answer in flight holds it.
    engine::RefPtr<BrivoGRPServer> server = BrivoGRPServer::instance();
    game->backendServer = server;
    server->setAdDelegate(game);
    // Proves that the delegate was really set; without this the null check after the reset could
    // pass for a client that never had one.
    ASSERT_EQ(server->getHTTPService()->getDelagate(), game);
    testsupport::freshGame();
    EXPECT_EQ(server->getHTTPService()->getDelagate(), nullptr);
    // The old client is still held by server, so its address cannot be reused and a different
    // pointer does mean a different client.
    EXPECT_NE(BrivoGRPServer::instance(), server.get());
}
