#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BaseScene.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine
class Player;

// The last screen of a makeover: the finished character redrawn from the player record, then,
// 1.5 s in, a picture frame pops up with share and replay buttons, the character starts to
// blink and the screen is photographed into the gallery. Replay and next start a new makeover
// at the character selection; the back key returns to the main menu. The player record is only
// read. Node members are not owned.
class EndGameScene : public BaseScene {
public:
    // The make-up choices in the order they are drawn (after the character's own parts).
    enum Part { Hair, Lipstick, Blush, Eyeshade, Accessory, Lense, Earing, PartCount };

    static EndGameScene* create();
    static engine::Scene* scene();
    // The images building it and its picture frame use, for the screen before it to preload.
    static std::vector<std::string> images();

    bool init() override;
    // The next button and the replay button: a new makeover.
    void nextBtnPressed(engine::Ref* sender) override;
    // The back key (the back button stays hidden): the main menu.
    void prevBtnPressed(engine::Ref* sender) override;
    void onPhotoTaken() override;

    void setContent();
    void setCharacter();
    void startupCallBack();
    void setHappyCharacter();
    void shareButtonCallback(engine::Ref* sender);

    void describeState(json_t* state) const override;

    engine::Sprite* closedEyesSprite = nullptr;

protected:
    friend class BaseScene; // its factories construct
    EndGameScene() = default;

private:
    // Adds the chosen item of one part, if there is one, and remembers what was drawn.
    void addPart(Part part, const Player& player, engine::Sprite* face);

    std::string drawn_[PartCount]; // item names; empty where nothing was chosen
    bool ownHair_ = false;         // no hair chosen: the character's own hair is shown
    engine::Sprite* frame_ = nullptr;
    int photosTaken_ = 0;
    // Whether the share sheet the last share opened may still be in front (shareButtonCallback).
    bool shareSheetShowing() const;

    // The last share: when, and the app's pauses and resumes then (engine::AppLife).
    static constexpr double kShareSheetSeconds = 1.5; // when no pause shows the sheet came
    bool shared_ = false;
    double sharedAt_ = 0;
    uint64_t pausesAtShare_ = 0, resumesAtShare_ = 0;
};
