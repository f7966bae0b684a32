/*
 * Shows a static notice in place of a playable scene, with navigation buttons whose back action
 * fades to a newly built character selection scene.
 */
#include "MakeupPlaceholderScene.h"

#include "CharacterSelectionScene.h"
#include "SoundManager.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"

engine::Scene* MakeupPlaceholderScene::scene() {
    return sceneWith<MakeupPlaceholderScene>();
}

bool MakeupPlaceholderScene::init() {
    if (!BaseScene::init()) return false;
    setBackground("3_MakeupScene/bg.png");
    // The font size is divided by the content scale, so at a scale of 2 the label asks for 22
    // instead of 44.
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    engine::LabelTTF* label =
        engine::LabelTTF::create("Make-up scene coming soon", "Fonts/GROBOLD.ttf", 44 / scale);
    label->setName("comingSoon");
    label->setColor(engine::Color3B(136, 14, 79));
    label->setPosition(0.5f * sceneSize.width, 0.5f * sceneSize.height);
    background->addChild(label, 1);
    setNavButtons(false);
    return true;
}

void MakeupPlaceholderScene::prevBtnPressed(engine::Ref*) {
    fadeTo(CharacterSelectionScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}
