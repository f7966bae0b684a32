#pragma once

#include "assets/Texture2D.h"
#include "core/Node.h"
#include "core/RefPtr.h"
#include "render/Renderer.h"

// A node that draws a whole texture over its content size, tinted by its colour and opacity.
class TexturedQuad : public engine::Node {
public:
    static TexturedQuad* create(engine::Texture2D* texture, engine::Size size,
                                engine::BlendMode blend = engine::BlendMode::Normal);
    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

private:
    engine::RefPtr<engine::Texture2D> texture_;
    engine::BlendMode blend_ = engine::BlendMode::Normal;
};

// A checkerboard of two colours, `cells` x `cells` squares of 8 texels.
engine::Texture2D* makeChecker(int cells, engine::Color4B a, engine::Color4B b);
