#pragma once

#include "core/Director.h"
#include "core/Geometry.h"
#include "input/TouchDispatcher.h"

// A finger on the touch dispatcher for scene fixtures, and others beside it by id. Points are in
// the frame toWorld() maps from (world points unless a fixture says otherwise); finger 0 lifts
// where it last was.
class SingleFinger {
public:
    virtual ~SingleFinger() = default;

    // The window pixel under a point: window pixels have y downwards, world points y upwards.
    engine::Vec2 window(engine::Vec2 p) const {
        const engine::Vec2 world = toWorld(p);
        return engine::Vec2(world.x,
                            engine::Director::getInstance()->getWinSize().height - world.y);
    }
    void down(engine::Vec2 p, int finger = 0) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesBegan({finger}, {window(p)});
        if (finger == 0) last = p;
    }
    void move(engine::Vec2 p, int finger = 0) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesMoved({finger}, {window(p)});
        if (finger == 0) last = p;
    }
    void up() { engine::TouchDispatcher::getInstance()->dispatchTouchesEnded({0}, {window(last)}); }
    // Another finger lifts at a point of its own.
    void up(engine::Vec2 p, int finger) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesEnded({finger}, {window(p)});
    }
    void tap(engine::Vec2 p, int finger = 0) {
        down(p, finger);
        if (finger == 0)
            up();
        else
            up(p, finger);
    }

protected:
    virtual engine::Vec2 toWorld(engine::Vec2 p) const { return p; }

    engine::Vec2 last;
};
