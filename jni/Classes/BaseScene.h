#pragma once

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Geometry.h"
#include "core/Scene.h"
#include "nodes/Layer.h"
#include "tooling/GameState.h"

namespace engine {
class Action;
class MenuItem;
class ProgressTimer;
class Sprite;
} // namespace engine
class PlayBonusMessage;
typedef struct json_t json_t;
class SoundManager;

// The layer every screen derives from: the background that sets the layout frame, the chrome
// (a collapsible home/sound/replay column, the camera), next/back navigation, the camera flash
// and photo, the progress bar, sparkles and the play-daily notice. Node members are not owned.
class BaseScene : public engine::Layer, public engine::HostStateSource {
public:
    bool init() override;

    // Back: the previous step when the scene has navigation buttons, else the game closes.
    void keyBackClicked() override;
    // Menu: music off and the game closes.
    void keyMenuClicked() override;
    virtual void nextBtnPressed(engine::Ref* sender);
    virtual void prevBtnPressed(engine::Ref* sender);
    virtual void onMenuButtonClicked(engine::Ref* sender);
    virtual void onHomeButtonClicked(engine::Ref* sender);
    virtual void onRefreshButtonClicked(engine::Ref* sender);
    virtual void onCameraButtonClicked(engine::Ref* sender);
    virtual void onSoundButtonClicked(engine::Ref* sender);

    // This screen has started to leave: a change to another scene has been asked for (its
    // transition has begun or waits for the next frame) or its scene was replaced. From then on
    // its buttons do nothing (the engine's menus take no taps in a leaving scene) and the back
    // key reaches it no more; work it has scheduled (a timed ad request, the automatic photo)
    // asks this and does nothing. False for a layer that is in no scene.
    bool isLeaving() const;
    // `call` as a call-back for a timer or an action of this screen: it does nothing once the
    // screen has started to leave.
    std::function<void()> unlessLeaving(std::function<void()> call);
    // Shows the placement's interstitial (`BrivoAdServiceX::NAS_ShowInterstitial`), unless this
    // screen has started to leave. While a parental gate asks, no ad may cover it: the request
    // waits until no gate asks, and is dropped if the screen has started to leave by then. A later
    // request of the same screen replaces a waiting one.
    void requestInterstitial(const std::string& placement);

    // Replaces the background; its content size becomes sceneSize.
    void setBackground(const std::string& path);
    void addBaseButtons();
    void setNavButtons(bool showNext);
    void hideHomeButton();
    void hideSoundButton();
    void hideRefreshButton();
    // The end of the camera flash: the screen goes to the gallery. Not called when the screen
    // has started to leave meanwhile: the picture would show the fade or the next screen.
    virtual void onPhotoTaken();

    // Horizontal bar (enters from the right) and vertical bar (enters from the left).
    void showMiniProgressBar();
    void moveInProgressBar();
    void moveOutProgressBar();
    void showMiniProgressBarV();
    void moveInProgressBarV();
    void moveOutProgressBarV();

    // Keeps a dragged tool within the band 0.2-0.78 of the background's height, its centre on
    // the screen.
    void moveInBound(engine::Node* sprite, engine::Vec2 point);
    // Moves the node back so that its box's centre is on the screen.
    void keepCentreOnScreen(engine::Node* node) const;
    void addShimmerParticle(engine::Node* node);
    void addShimmerParticle(engine::Vec2 point);
    // Shows a hidden next button and starts it sliding to and fro; a shown one is left alone.
    void revealNextButton();

    // The notice shown when a locked item is tapped; a tap while it shows is ignored.
    void addPlayDailyBonusPopup();
    void showPlayDailyBonusMessage();
    void hidePlayDailyBonusMessage();

    // Adds this screen's state to the host's dump object; subclasses add theirs after the base's.
    virtual void describeState(json_t* state) const;
    // describeState as JSON text: the engine dump's sceneState (the game's dump calls
    // describeState itself).
    std::string hostState() const override;

    bool bonusHintShown = false;
    PlayBonusMessage* bonusHint = nullptr;
    engine::Size sceneSize;
    engine::MenuItem* nextButton = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::Sprite* background = nullptr;
    bool progressBarShown = false;
    engine::Sprite* progressBar = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Sprite* progressTop = nullptr;
    engine::Sprite* soundIcon = nullptr;
    bool menuExpanded = false;
    engine::MenuItem* homeButton = nullptr;
    engine::MenuItem* cameraButton = nullptr;
    engine::MenuItem* refreshButton = nullptr;
    engine::MenuItem* soundButton = nullptr;
    engine::MenuItem* menuButton = nullptr;

    // The layer factory and the scene factory of every screen class.
    template <typename T> static T* createLayer() {
        T* layer = new (std::nothrow) T();
        if (layer && layer->init()) return engine::autoreleased(layer);
        delete layer;
        return nullptr;
    }
    // Null when the layer fails to initialise, so a change to it does nothing.
    template <typename T> static engine::Scene* sceneWith() {
        T* layer = createLayer<T>();
        if (!layer) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        if (scene) scene->addChild(layer);
        return scene;
    }

protected:
    BaseScene() = default;
    // Replaces the running scene through a 0.5 s fade through white.
    static void fadeTo(engine::Scene* scene);
    // Decodes the images of a screen about to come on the engine's loader thread, so building it
    // does not (the textures are still made when it asks for them).
    static void preload(const std::vector<std::string>& images);
    // The images of the menu column, the next and back buttons and the progress bar.
    static std::vector<std::string> chromeImages();
    // Replaces the running scene through a 0.5 s transition of type T.
    template <typename T> static void transitionTo(engine::Scene* next) {
        if (next) engine::Director::getInstance()->replaceScene(T::create(0.5f, next));
    }
    // A menu item with the same picture normal and selected, calling a member of this scene.
    static engine::MenuItem* makeButton(const std::string& image,
                                        std::function<void(engine::Ref*)> onTap,
                                        const std::string& name);
    // The game's sounds, which every screen plays.
    static SoundManager* sound();
    // A node's opacity for describeState; null without the node.
    static json_t* opacityOf(const engine::Node* node);

private:
    void makeProgressBar(engine::Vec2 start);
    // Empties the bar and runs the move in.
    void slideInProgressBar(engine::Action* move);
    // Stops the bar's running slide, then runs `move`.
    void slideProgressBar(engine::Action* move);
};
