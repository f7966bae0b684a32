/*
 * Hands out the loading scene, the icon banner and the play-game scene, and chooses which list of
 * games feeds the last two. The backend's list arrives through CPX_setGamesItemsOnResponse, is
 * kept in serverGames and moves the loading scene on, which then asks for the play-game scene
 * here. The "FromServer" methods use that list once getGameItemsFromServer accepts it, and
 * otherwise fall back to the list built from GameConfig. The list behind the latest banner and
 * play-game scene is remembered for describeState.
 */
#include "backend/CrossPromoX.h"

#include <jansson.h>

#include <new>

#include "assets/TextureCache.h"
#include "backend/CrossPromo.h"
#include "backend/HouseIconsBannerLayer.h"
#include "backend/LoadingScene.h"
#include "backend/PlayGameScene.h"
#include "config/GameConfig.h"
#include "core/Scene.h"
#include "core/Singletons.h"

namespace {

const char* kServer = "server";
const char* kLocal = "local";

json_t* sourceJson(const std::string& source) {
    // Either branch gives a new reference, which json_object_set_new takes over in describeState.
    return source.empty() ? json_null() : json_string(source.c_str());
}

} // namespace

CrossPromoX* CrossPromoX::instance_ = nullptr;

CrossPromoX* CrossPromoX::sharedCrossPromoX() {
    if (!instance_) {
        instance_ = new (std::nothrow) CrossPromoX();
        // A failed init leaves instance_ null, so the caller gets null and the next call tries
        // again. Only an initialised instance is registered for purging.
        if (instance_ && !instance_->init()) {
            delete instance_;
            instance_ = nullptr;
        }
        if (instance_) engine::registerSingleton("CrossPromoX", purgeSharedCrossPromoX);
    }
    return instance_;
}

void CrossPromoX::purgeSharedCrossPromoX() {
    CrossPromoX* old = instance_;
    // Cleared before the release, so anything the release runs no longer finds the old instance.
    instance_ = nullptr;
    if (old) old->release();
}

engine::Scene* CrossPromoX::CPX_showLoadingScene(engine::Scene* scene) {
    // The lambda's copy of this reference keeps the scene alive until the loading scene asks for
    // it.
    engine::RefPtr<engine::Scene> kept(scene);
    return CPX_showLoadingScene([kept] { return kept.get(); });
}

engine::Scene* CrossPromoX::CPX_showLoadingScene(std::function<engine::Scene*()> makeScene) {
    LoadingScene* layer = LoadingScene::create(std::move(makeScene));
    engine::Scene* loading = engine::Scene::create();
    if (!layer || !loading) return nullptr;
    loading->addChild(layer);
    // A plain pointer: LoadingScene's destructor calls CPX_releaseLoading to clear it.
    loadingScene = layer;
    return loading;
}

void CrossPromoX::CPX_onSignedInResponse() {
    signInAnswered = true;
}

void CrossPromoX::CPX_setGamesItemsOnResponse(const CrossPromoList& games) {
    // Stored before moving on, because moveToNextScene comes straight back to
    // CPX_showPlayGameSceneFromServer, which reads it.
    serverGames = games;
    if (loadingScene) loadingScene->moveToNextScene();
}

void CrossPromoX::CPX_releaseLoading(const LoadingScene* scene) {
    // The comparison keeps a loading scene that dies late from clearing the pointer to a newer
    // one.
    if (loadingScene == scene) loadingScene = nullptr;
}

CrossPromoList CrossPromoX::getGameItemsFromLocal() {
    CrossPromoList games;
    // Table order becomes the priority: the first entry gets 1, the second 2. The packaged icon
    // serves as both image URL and local path.
    int priority = 1;
    for (const GameConfig::PromotedGame& game : GameConfig::kPromotedGames) {
        const std::string link = std::string("market://details?id=") + game.packageName;
        games.emplace_back(CrossPromo::create(priority++, game.title, game.icon, game.icon,
                                              link.c_str(), "", game.packageName));
    }
    return games;
}

const CrossPromoList* CrossPromoX::getGameItemsFromServer() const {
    // Null means no answer yet, while an empty answer passes the loop and is returned as an empty
    // list.
    if (!serverGames) return nullptr;
    // The icons are downloaded one by one; a list is shown only once all of them are on disk.
    // Saved icons are checked without decoding them: 64 decodes held the frame that builds the
    // play-game screen, which decodes them as it makes their icons, a few a frame.
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const auto& game : *serverGames) {
        // One missing icon rejects the whole list: with two of three on disk the built-in games
        // are shown, and a later call checks again.
        if (!game || !textures->imageLoads(game->getLocalImagePath())) return nullptr;
    }
    return &*serverGames;
}

HouseIconsBannerLayer* CrossPromoX::makeBanner(const CrossPromoList& games, const char* source) {
    iconBanner = HouseIconsBannerLayer::create(games);
    // The source changes only when a banner was made, so a failed creation leaves the previous
    // name.
    if (iconBanner) bannerSource = source;
    return iconBanner;
}

HouseIconsBannerLayer* CrossPromoX::CPX_showHouseIconsBanner() {
    return makeBanner(getGameItemsFromLocal(), kLocal);
}

HouseIconsBannerLayer* CrossPromoX::CPX_showHouseIconsBannerFromServer() {
    if (const CrossPromoList* games = getGameItemsFromServer()) return makeBanner(*games, kServer);
    return CPX_showHouseIconsBanner();
}

engine::Scene* CrossPromoX::makePlayGameScene(engine::Scene* scene, const CrossPromoList& games,
                                              const char* source) {
    engine::Scene* playGame = PlayGameScene::scene(scene, games);
    if (playGame) playGameSource = source;
    return playGame;
}

engine::Scene* CrossPromoX::CPX_showPlayGameScene(engine::Scene* scene) {
    return makePlayGameScene(scene, getGameItemsFromLocal(), kLocal);
}

engine::Scene* CrossPromoX::CPX_showPlayGameSceneFromServer(engine::Scene* scene) {
    if (const CrossPromoList* games = getGameItemsFromServer())
        return makePlayGameScene(scene, *games, kServer);
    return CPX_showPlayGameScene(scene);
}

json_t* CrossPromoX::describeState() const {
    json_t* state = json_object();
    json_object_set_new(state, "loadingScene", json_boolean(loadingScene != nullptr));
    json_object_set_new(state, "signInAnswered", json_boolean(signInAnswered));
    // The dump tells "no answer yet" (null) from "answered with no games" (an empty array).
    json_t* names = json_null();
    if (serverGames) {
        names = json_array();
        for (const auto& game : *serverGames)
            if (game) json_array_append_new(names, json_string(game->getName().c_str()));
    }
    json_object_set_new(state, "serverGames", names);
    json_object_set_new(state, "bannerSource", sourceJson(bannerSource));
    json_object_set_new(state, "playGameSource", sourceJson(playGameSource));
    return state;
}
