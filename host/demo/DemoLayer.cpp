/*
 * Builds a small interactive scene and counts the input it gets. create() runs init(), which adds
 * the nodes and keeps plain pointers to the marker and the quit button; the handlers use these
 * without a check, so init() must have succeeded first. Touches move the marker, a release over
 * the button ends the director, and hostState() reports the counters as JSON.
 */
#include "DemoLayer.h"

#include <cstdio>

#include "TexturedQuad.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "input/Touch.h"
#include "nodes/LayerColor.h"

using namespace engine;

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    auto* backdrop = LayerColor::create(Color4B(250, 214, 228, 255));
    backdrop->setName("backdrop");
    addChild(backdrop, -10);

    // One texture of 64 by 64 texels (8 squares of 8) serves the spinner and the five tiles; the
    // RefPtr holds it while they are made.
    RefPtr<Texture2D> checker = makeChecker(8, {200, 60, 140, 255}, {255, 255, 255, 255});
    auto* spinner = TexturedQuad::create(checker, Size(win.width * 0.4f, win.width * 0.4f));
    spinner->setName("spinner");
    spinner->setPosition(win.width / 2, win.height * 0.6f);
    spinner->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
    addChild(spinner);

    // Tinted tiles along the bottom, the middle one fading in and out.
    for (int i = 0; i < 5; ++i) {
        auto* tile = TexturedQuad::create(checker, Size(win.width / 7, win.width / 7));
        tile->setColor(Color3B(uint8_t(80 + 40 * i), 120, uint8_t(255 - 40 * i)));
        // Centres lie a sixth of the width apart and tiles are a seventh wide: at width 840 they
        // are 120 wide, centred at 140, 280 and so on, with gaps of 20.
        tile->setPosition(win.width * (i + 1) / 6, win.height * 0.15f);
        tile->setName("tile" + std::to_string(i));
        if (i == 2) {
            tile->runAction(RepeatForever::create(
                Sequence::create({FadeTo::create(1, 60), FadeTo::create(1, 255)})));
        }
        addChild(tile);
    }

    auto* marker = LayerColor::create(Color4B(40, 40, 160, 255), 40, 40);
    marker->setName("marker");
    // Position then means the marker's centre, so the touch handlers centre it on the finger.
    marker->setIgnoreAnchorPointForPosition(false);
    marker->setAnchorPoint(Vec2(0.5f, 0.5f));
    marker->setPosition(win.width / 2, win.height / 3);
    addChild(marker, 5);
    marker_ = marker;

    auto* quit = LayerColor::create(Color4B(220, 40, 40, 255), 80, 80);
    quit->setName("quitButton");
    quit->setPosition(win.width - 100, win.height - 100);
    addChild(quit, 5);
    quitButton_ = quit;

    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setKeypadEnabled(true);
    return true;
}

bool DemoLayer::onTouchBegan(Touch* touch) {
    ++touchesBegan_;
    marker_->setPosition(touch->getLocation());
    return true;
}

void DemoLayer::onTouchMoved(Touch* touch) {
    ++moves_;
    marker_->setPosition(touch->getLocation());
}

void DemoLayer::onTouchEnded(Touch* touch) {
    ++touchesEnded_;
    // Only the release point counts, wherever the touch began. boundingBox() is in the layer's
    // space, so the point is converted to it first.
    if (quitButton_->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        Director::getInstance()->end();
    }
}

void DemoLayer::keyBackClicked() {
    ++backKeys_;
}

void DemoLayer::keyMenuClicked() {
    ++menuKeys_;
    marker_->setColor(menuKeys_ % 2 ? Color3B(40, 160, 40) : Color3B(40, 40, 160));
}

std::string DemoLayer::hostState() const {
    char text[200];
    // The buffer is ample: about 75 fixed characters plus five ints of at most 11 each.
    std::snprintf(text, sizeof text,
                  "{\"touchesBegan\": %d, \"touchesEnded\": %d, \"moves\": %d, \"backKeys\": %d, "
                  "\"menuKeys\": %d}",
                  touchesBegan_, touchesEnded_, moves_, backKeys_, menuKeys_);
    return text;
}
