#pragma once

#include <cstdint>

#include "core/Action.h"
#include "core/Geometry.h"

namespace engine {

// Changes the colour (setColor) to a value, from the node's colour when the action starts.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B to) : ActionInterval(duration), end_(to) {}
    Color3B end_;
    Color3B start_;
};

} // namespace engine
