#pragma once

#include "BaseScene.h"
#include "core/RefPtr.h"

namespace engine {
class Menu;
}
class BrivoPrivacyPolicyX;

// The title screen: play, more games, the daily bonus board, rate us and the privacy notice.
// On opening it clears the make-up and on one launch opens the rating page; once shown (its
// transition done) it grants the daily bonus, schedules the reminder and shows the privacy notice
// until accepted (after the congratulation, when there is one).
class MainMenuScene : public BaseScene {
public:
    static MainMenuScene* create();
    static engine::Scene* scene();
    // What building it decodes: to be decoded ahead.
    static std::vector<std::string> images();
    ~MainMenuScene() override;

    bool init() override;
    // Builds the privacy notice it will show (when not accepted yet), so that the notice's text
    // is laid out and its images uploaded while the transition runs, not in the frame it opens.
    void onEnter() override;
    // The grant happens here, not in init: a menu built and thrown away during a scene change
    // must not use up the day's grant.
    void onEnterTransitionDidFinish() override;
    // Opens the exit dialog.
    void keyBackClicked() override;
    void describeState(json_t* state) const override;

    void setButtons();
    void addLogo();
    // The button menu on and off; dialogs get enableTouches as their close call-back.
    void enableTouches(engine::Ref* sender = nullptr);
    void disableTouches(engine::Ref* sender = nullptr);
    void showPrivacyPolicy();
    // The privacy popup while it is a child (also refreshes privacyPopup), else null.
    engine::Node* openPrivacyPopup();
    void playButtonCallBack(engine::Ref* sender);
    void moreFunButtonCallBack(engine::Ref* sender);
    void onDailyBonusButtonButtonCallBack(engine::Ref* sender);
    void rateUsButtonCallBack(engine::Ref* sender);
    void ppxBtnCalled(engine::Ref* sender);
    void AdsDelayCallback();

    engine::Node* privacyPopup = nullptr; // a child while open

protected:
    friend class BaseScene; // its factories construct
    MainMenuScene() = default;

private:
    void closePrivacyPopup();
    bool exitDialogOpen() const;
    // True when the congratulation opened.
    bool grantDailyBonus();
    // The congratulation's close call-back: the buttons come back, then the privacy notice.
    void bonusMessageClosed(engine::Ref* sender);

    engine::Menu* buttons_ = nullptr; // also the game manager's mainMenuButtons while this lives
    bool bonusChecked_ = false;
    engine::RefPtr<BrivoPrivacyPolicyX> nextPrivacyPopup_; // built ahead, not yet shown
};
