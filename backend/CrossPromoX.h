#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/BrivoServiceDelegate.h"
#include "backend/CrossPromo.h"
#include "nodes/Layer.h"

namespace engine {
class Scene;
}
class HouseIconsBannerLayer;
class LoadingScene;
typedef struct json_t json_t;

// Ties the promotion screens together: wraps the first scene in the loading scene, keeps the
// backend's list of promoted games and makes the icon banner and the play-game scene from it, or
// from the built-in list while the backend's is not usable. A layer that is never shown; created
// on first use and kept until the process ends.
class CrossPromoX : public engine::Layer {
public:
    static CrossPromoX* sharedCrossPromoX();
    // Tests: drops the singleton, so the next accessor builds a fresh one.
    static void purgeSharedCrossPromoX();

    // The loading scene leading (through the play-game scene) to `scene`, to run as the first one.
    engine::Scene* CPX_showLoadingScene(engine::Scene* scene);
    // The same, the scene built by `makeScene` after the loading scene's first frame.
    engine::Scene* CPX_showLoadingScene(std::function<engine::Scene*()> makeScene);
    // The games service has answered the sign-in (connected or failed).
    void CPX_onSignedInResponse();
    // The backend's list (possibly empty): kept for the rest of the run; moves the loading scene
    // on.
    void CPX_setGamesItemsOnResponse(const CrossPromoList& games);
    // The loading scene is going away.
    void CPX_releaseLoading(const LoadingScene* scene);

    static CrossPromoList getGameItemsFromLocal();
    // The backend's list once every icon of it loads from disk (an empty list counts); else null.
    const CrossPromoList* getGameItemsFromServer() const;

    HouseIconsBannerLayer* CPX_showHouseIconsBanner();
    HouseIconsBannerLayer* CPX_showHouseIconsBannerFromServer();
    engine::Scene* CPX_showPlayGameScene(engine::Scene* scene);
    engine::Scene* CPX_showPlayGameSceneFromServer(engine::Scene* scene);

    // The dump's "crossPromo" object.
    json_t* describeState() const;

    std::optional<CrossPromoList> serverGames;   // empty until the backend delivers
    LoadingScene* loadingScene = nullptr;        // while it is alive
    HouseIconsBannerLayer* iconBanner = nullptr; // the latest banner, not owned
    bool signInAnswered = false;

    // Which list the latest banner and play-game scene showed: "server", "local", or "" for none.
    std::string bannerSource;
    std::string playGameSource;

private:
    CrossPromoX() = default;
    static CrossPromoX* instance_;
    HouseIconsBannerLayer* makeBanner(const CrossPromoList& games, const char* source);
    engine::Scene* makePlayGameScene(engine::Scene* scene, const CrossPromoList& games,
                                     const char* source);
};
