#pragma once

#include <string>
#include <vector>

#include "BaseScene.h"
#include "backend/BrivoServiceDelegate.h"
#include "backend/CrossPromo.h"
#include "core/RefPtr.h"

namespace engine {
class LayerColor;
class Menu;
class ScrollView;
} // namespace engine

// Shown after the loading scene: the game's own icon, title and play button over the publisher's
// background, with a sideways strip of the studio's other games (those not installed) below.
// The play button opens the scene it was made for (the main menu at start-up).
class PlayGameScene : public BaseScene {
public:
    static PlayGameScene* create(engine::Scene* next, const CrossPromoList& games);
    static engine::Scene* scene(engine::Scene* next, const CrossPromoList& games);
    // The images building it uses apart from the promoted games' icons (which come with the
    // list), for the loading scene to preload.
    static std::vector<std::string> images();
    // Opens its fonts (the first family name starts the font matcher, some 8 ms), for the loading
    // scene to do while the splash is built rather than in the frame that builds this screen.
    static void openFonts();

    bool init() override;
    // The back key does nothing here.
    void keyBackClicked() override;

    void setContents();
    void setPlayGame();
    void setIconScroll();
    // An icon's tap opens its game's store page; an icon the strip has clipped out of view
    // ignores it.
    void gameItemCallBack(engine::Ref* sender);
    // The play button: on to the next scene, once.
    void moveToNextScene(engine::Ref* sender);

    CrossPromoList games;
    std::vector<engine::RefPtr<engine::MenuItem>> iconItems;
    engine::RefPtr<engine::Scene> nextScene;
    engine::MenuItem* playNowButton = nullptr;
    // Made in the frame after the screen; stays null when no game is left to show.
    engine::LayerColor* iconStrip = nullptr;
    engine::ScrollView* iconScroll = nullptr; // the strip's window onto the icons
    bool movedOn = false;
    // The games the strip offers (not installed), in list order; those before `iconsTried` have
    // been made into icons (or their icon failed to load).
    std::vector<size_t> pendingIcons;
    size_t iconsTried = 0;
    bool stripBuilt() const { return stripAsked && iconsTried == pendingIcons.size(); }

protected:
    friend class BaseScene; // its factories construct
    PlayGameScene() = default;

private:
    // The strip without its icons; false (and no strip) when there is no game to offer.
    bool makeStrip();
    void setStripWidth(size_t icons);
    // The next icon, at `nextIconX`, with its name; false when its icon does not load.
    bool addIcon(size_t game);
    void addIcons();

    engine::Menu* iconMenu = nullptr;
    float nextIconX = 0;
    bool stripAsked = false; // the games to offer have been asked for
};
