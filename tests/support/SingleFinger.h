#pragma once

#include "core/Director.h"
#include "core/Geometry.h"
#include "input/TouchDispatcher.h"

// One finger on the touch dispatcher for scene fixtures. Points are in the frame toWorld() maps
// from (world points unless a fixture says otherwise); the finger lifts where it last was.
class SingleFinger {
public:
    virtual ~SingleFinger() = default;

    // The window pixel under a point: window pixels have y downwards, world points y upwards.
    engine::Vec2 window(engine::Vec2 p) const {
        const engine::Vec2 world = toWorld(p);
        return engine::Vec2(world.x,
                            engine::Director::getInstance()->getWinSize().height - world.y);
    }
    void down(engine::Vec2 p) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesBegan({0}, {window(p)});
        last = p;
    }
    void move(engine::Vec2 p) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesMoved({0}, {window(p)});
        last = p;
    }
    void up() { engine::TouchDispatcher::getInstance()->dispatchTouchesEnded({0}, {window(last)}); }
    void tap(engine::Vec2 p) {
        down(p);
        up();
    }

protected:
    virtual engine::Vec2 toWorld(engine::Vec2 p) const { return p; }

    engine::Vec2 last;
};
