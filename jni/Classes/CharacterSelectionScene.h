#pragma once

#include <string>
#include <vector>

#include "BaseScene.h"

// The first step of a makeover: four swinging character cards slide in; an available card
// stores the character and opens the facial scene, a locked one shows the play-daily notice.
class CharacterSelectionScene : public BaseScene {
public:
    static CharacterSelectionScene* create();
    static engine::Scene* scene();
    // The images building it uses, for the screen before it to preload.
    static std::vector<std::string> images();

    bool init() override;
    // Opens the facial scene.
    void nextBtnPressed(engine::Ref* sender) override;
    // The back key lands here (the back button stays hidden): back to the main menu.
    void prevBtnPressed(engine::Ref* sender) override;

    void setButtons();
    void character_1_CallBack(engine::Ref* sender);
    void character_2_CallBack(engine::Ref* sender);
    void character_3_CallBack(engine::Ref* sender);
    void character_4_CallBack(engine::Ref* sender);
    void startupCallback();
    void AdsDelayCallback();

protected:
    friend class BaseScene; // its factories construct
    CharacterSelectionScene() = default;

private:
    // Card k (1-4) tapped.
    void chooseCharacter(int card);
};
