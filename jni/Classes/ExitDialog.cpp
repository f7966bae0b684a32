/*
 * Asks whether to quit and acts on the answer once the popup has closed. create runs
 * initWithTarget, which lets the popup base set itself up before buildContent adds the panel,
 * question and buttons. Either button starts the closing animation and passes the step to run
 * afterwards: yes ends the application without calling the opener back, no calls it back and
 * removes the dialog.
 */
#include "ExitDialog.h"

#include <new>

#include "SoundManager.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/Sprite.h"

ExitDialog* ExitDialog::create(engine::Ref* target, PopupCallback callback) {
    ExitDialog* dialog = new (std::nothrow) ExitDialog();
    // The dialog is handed out autoreleased, so the caller must add it to a parent or retain it to
    // keep it. After a failed setup it is deleted here, which is harmless for null.
    if (dialog && dialog->initWithTarget(target, callback)) return engine::autoreleased(dialog);
    delete dialog;
    return nullptr;
}

bool ExitDialog::initWithTarget(engine::Ref* opener, PopupCallback callback) {
    if (!initPopup(opener, callback)) return false;
    buildContent();
    return true;
}

void ExitDialog::buildContent() {
    // Both panel sides come from the width, so the panel keeps its 7 to 4 shape on any screen: a
    // width of 1000 gives 700 by 400.
    const float width = winSize.width;
    engine::LayerColor* panel =
        engine::LayerColor::create(engine::Color4B(139, 119, 101, 250), 0.7f * width, 0.4f * width);
    panel->setName("panel");
    // Layers ignore their anchor point by default; without this the panel's corner, not its
    // middle, would land on the centre.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
    addChild(panel);
    const engine::Size size = panel->getContentSize();

    engine::Sprite* art = engine::Sprite::create("Popup/background.png");
    art->setPosition(0.5f * size.width, 0.5f * size.height);
    panel->addChild(art);

    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // Dividing by the content scale factor keeps the pixel size steady: factor 2 gives font size
    // 20.
    engine::LabelTTF* question =
        engine::LabelTTF::create("Do you want to quit ?", "Fonts/GROBOLD.ttf", 40 / scale);
    question->setName("question");
    question->setColor(engine::Color3B::black());
    question->setPosition(0.5f * size.width, 0.65f * size.height);
    panel->addChild(question);

    engine::MenuItem* yes = engine::MenuItemImage::create(
        "Popup/yes.png", "Popup/yes.png", [this](engine::Ref* sender) { destroySelf(sender); });
    yes->setName("yesButton");
    yes->setPosition(0.75f * size.width, 0.25f * size.height);
    engine::MenuItem* no = engine::MenuItemImage::create("Popup/no.png", "Popup/no.png",
                                                         [this](engine::Ref*) { closeDialog(); });
    no->setName("noButton");
    no->setPosition(0.3f * size.width, 0.25f * size.height);
    engine::Menu* menu = engine::Menu::create({yes, no});
    menu->setName("exitButtons");
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void ExitDialog::destroySelf(engine::Ref*) {
    closeWithAnimation([this] { quitGame(); });
}

void ExitDialog::closeDialog() {
    closeWithAnimation([this] { removeExitDialog(); });
}

void ExitDialog::quitGame() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    engine::Director::getInstance()->end();
}

void ExitDialog::removeExitDialog() {
    callBackAndRemove();
}
