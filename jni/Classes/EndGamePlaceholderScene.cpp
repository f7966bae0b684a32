/*
 * Shows one centred line of text on the end game background, with a way back to the character
 * selection.
 */
#include "EndGamePlaceholderScene.h"

#include "CharacterSelectionScene.h"
#include "SoundManager.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"

engine::Scene* EndGamePlaceholderScene::scene() {
    return sceneWith<EndGamePlaceholderScene>();
}

bool EndGamePlaceholderScene::init() {
    if (!BaseScene::init()) return false;
    setBackground("4_EndGame/bg_endgame.png");
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // Dividing by the content scale factor keeps the text the same size in pixels: at factor 2 the
    // font size is 22.
    engine::LabelTTF* label =
        engine::LabelTTF::create("End game scene coming soon", "Fonts/GROBOLD.ttf", 44 / scale);
    label->setName("comingSoon");
    label->setColor(engine::Color3B(136, 14, 79));
    // Fractions of sceneSize keep the line centred at whatever size the scene has.
    label->setPosition(0.5f * sceneSize.width, 0.5f * sceneSize.height);
    background->addChild(label, 1);
    setNavButtons(false);
    return true;
}

void EndGamePlaceholderScene::prevBtnPressed(engine::Ref*) {
    fadeTo(CharacterSelectionScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}
