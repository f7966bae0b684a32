#include "AppDelegate.h"

#include <memory>

#include "DailyBonus.h"
#include "GameManager.h"
#include "GameStateDump.h"
#include "MainMenuScene.h"
#include "SoundManager.h"
#include "ads/BrivoAdServiceX.h"
#include "assets/Font.h"
#include "assets/PackManifest.h"
#include "assets/TextureCache.h"
#include "backend/CrossPromoX.h"
#include "backend/LoadingScene.h"
#include "bridges/GoogleAnalyticsX.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Singletons.h"
#include "platform/FileUtils.h"
#include "tooling/GameState.h"
#include "view/GLView.h"

namespace {

constexpr float kDesignHeight = 1024.0f;

// The loading scene, leading through the play-game scene to the main menu, which is built once
// the loading scene shows.
engine::Scene* firstScene() {
    return CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(&MainMenuScene::scene);
}

std::unique_ptr<AppDelegate>& theApplication() {
    static std::unique_ptr<AppDelegate> application;
    return application;
}

} // namespace

void AppDelegate::launch() {
    std::unique_ptr<AppDelegate>& application = theApplication();
    if (!application) {
        application = std::make_unique<AppDelegate>();
        engine::registerSingleton("AppDelegate", purgeApplication);
    }
    application->run();
}

// The engine's renderer natives call it when a surface exists; the launch runs once.
void engine::launchApplication() {
    AppDelegate::launch();
}

void AppDelegate::purgeApplication() {
    theApplication().reset();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::FileUtils::getInstance()->setResourceDirectory("Images");
    // An interrupted copy of the pack is said once here; its missing images are drawn as
    // placeholders of their size, so every screen keeps its layout and its buttons.
    engine::reportIncompletePack();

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
    // The splash decodes on the loader thread while the Java services start, the main menu's
    // images after it.
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->preloadImages({LoadingScene::backgroundImage()});
    textures->preloadImages(MainMenuScene::images());
    engine::Font::loadFontconfigAhead();
    game->queueDailyBonusItems(DailyBonus::dailyLoginBouns());

    GoogleAnalyticsX::GA_initServices(GameConfig::kAnalyticsTrackingId);

    engine::setGameStateProvider(&GameStateDump::toJson);
    director->runWithScene(firstScene());

    BrivoAdServiceX* ads = BrivoAdServiceX::sharedBrivoAdServiceX();
    ads->NAS_InitInterstitial("game_start");
    ads->NAS_InitInterstitial("game_end");
    ads->NAS_CB_InitMoreApps();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    SoundManager::sharedSoundManager()->enterBackground();
    engine::Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    SoundManager::sharedSoundManager()->enterForeground();
}
