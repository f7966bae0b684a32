#pragma once

#include "nodes/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha becomes the layer's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create(); // transparent black, window-sized
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;

    void draw(Renderer& renderer, const AffineTransform& world) override;
};

} // namespace engine
