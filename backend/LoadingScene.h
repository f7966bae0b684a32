#pragma once

#include <functional>
#include <string>

#include "BaseScene.h"
#include "core/RefPtr.h"

// The first screen: the publisher's splash with a turning circle while the games service answers
// the sign-in and the backend its list of promoted games, then the play-game scene. It moves on
// once, whichever comes first: the list, the 8 s (3 s without network) timer, or the 12 s limit.
class LoadingScene : public BaseScene {
public:
    // The longest the splash stays up, whatever the backend and the sign-in do.
    static constexpr float kLongestWait = 12.0f;

    // When the scene made by `makeNext` is built, after the loading scene's first frame.
    static constexpr float kFontsOpenAt = 0.2f;
    static constexpr float kNextSceneBuiltAt = 0.5f;

    // `makeNext` builds the scene the play-game screen leads to; the loading scene calls it
    // once, kNextSceneBuiltAt in (or on moving on, if that comes first), so the first frame does
    // not wait for it.
    static LoadingScene* create(std::function<engine::Scene*()> makeNext);
    // The splash, for the publisher's brand and orientation: decoded ahead as the game launches.
    static std::string backgroundImage();
    ~LoadingScene() override;

    bool init() override;
    // The back key does nothing here.
    void keyBackClicked() override;
    void describeState(json_t* state) const override;

    void setLoadingSprite();
    void setContents();
    // Builds the next scene unless it is built.
    void buildNextScene();
    void openFonts();
    // 2 s in: starts the backend once the sign-in has been answered.
    void onSignedInResponse();
    // 8 s in (3 s without network): moves on unless the backend's list is on its way.
    void moveWithoutLoadComplete();
    // To the play-game scene; only the first call counts.
    void moveToNextScene();

    std::function<engine::Scene*()> makeNextScene;
    engine::RefPtr<engine::Scene> nextScene;
    engine::Sprite* loadingSprite = nullptr;
    bool movedOn = false;

protected:
    friend class BaseScene; // its factories construct
    LoadingScene() = default;

private:
    void after(float seconds, void (LoadingScene::*step)());
};
