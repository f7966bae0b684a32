#include "AppDelegate.h"

#include <memory>

#include "DailyBonus.h"
#include "GameConfig.h"
#include "GameManager.h"
#include "GameStateDump.h"
#include "MainMenuScene.h"
#include "SoundManager.h"
#include "ads/BrivoAdServiceX.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "host/GameState.h"
#include "platform/FileUtils.h"

namespace {

constexpr float kDesignHeight = 1024.0f;

// Until the loading scene exists the game opens on the main menu.
engine::Scene* firstScene() {
    return MainMenuScene::scene();
}

std::unique_ptr<AppDelegate>& theApplication() {
    static std::unique_ptr<AppDelegate> application;
    return application;
}

void startBackend() {
    GameManager::sharedGameManager()->initiateBrivoGRPSDK();
}

// Until the loading scene takes this over: the backend starts at the sign-in answer, or, when
// none comes, after the loading scene's own waiting time (8 s, 3 s without network). The start
// runs once either way.
void scheduleBackendStart(GameManager* game) {
    BrivoAdServiceX::setSignedInResponseHandler(&startBackend);
    const float wait =
        BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_checkNetworkAvailability() ? 8.0f : 3.0f;
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { startBackend(); }, game, wait, false, "backendStart");
}

} // namespace

void AppDelegate::launch() {
    std::unique_ptr<AppDelegate>& application = theApplication();
    if (!application) application = std::make_unique<AppDelegate>();
    application->run();
}

void AppDelegate::purgeApplication() {
    theApplication().reset();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::FileUtils::getInstance()->setResourceDirectory("Images");

    // The director already draws into the host's surface: there is no separate view to attach,
    // no statistics display and no depth buffer to switch off.
    engine::Director* director = engine::Director::getInstance();
    const float frameHeight = director->getFrameSize().height;
    if (frameHeight > 0) {
        director->setContentScaleFactor(kDesignHeight / frameHeight);
    } else {
        engine::log("AppDelegate: no frame size, content scale stays %.3f",
                    director->getContentScaleFactor());
    }
    director->setAnimationInterval(1.0 / 60.0);

    // First use of both singletons: the catalogs, the player, then the bonus state.
    GameManager* game = GameManager::sharedGameManager();
    game->queueDailyBonusItems(DailyBonus::dailyLoginBouns());

    GoogleAnalyticsX::GA_initServices(GameConfig::kAnalyticsTrackingId);

    engine::setGameStateProvider(&GameStateDump::toJson);
    director->runWithScene(firstScene());

    BrivoAdServiceX* ads = BrivoAdServiceX::sharedBrivoAdServiceX();
    ads->NAS_InitInterstitial("game_start");
    ads->NAS_InitInterstitial("game_end");
    ads->NAS_CB_InitMoreApps();
    scheduleBackendStart(game);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    engine::Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}
