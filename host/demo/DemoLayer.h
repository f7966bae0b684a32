#pragma once

#include "assets/Texture2D.h"
#include "core/RefPtr.h"
#include "nodes/Layer.h"
#include "tooling/GameState.h"

// The demo game's only screen: a backdrop, a marker that follows the finger, a spinning
// checkerboard, a row of tinted tiles and a quit button (named nodes for scripts).
class DemoLayer : public engine::Layer, public engine::HostStateSource {
public:
    static DemoLayer* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    std::string hostState() const override;

private:
    engine::Node* marker_ = nullptr;
    engine::Node* quitButton_ = nullptr;
    int touchesBegan_ = 0, touchesEnded_ = 0, moves_ = 0, backKeys_ = 0, menuKeys_ = 0;
};
