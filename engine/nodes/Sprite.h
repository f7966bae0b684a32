#pragma once

#include <string>

#include "assets/Texture2D.h"
#include "core/Node.h"
#include "core/RefPtr.h"
#include "render/Renderer.h"

namespace engine {

// A textured rectangle, anchored at its centre. The texture rectangle is in points with its
// origin at the image's top-left corner; the content size follows it.
class Sprite : public Node {
public:
    static Sprite* create();
    // A missing or undecodable file gives a 0×0 sprite and a log line, never null.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Both replace the texture and its rectangle (the whole image) and update the content size.
    void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // Colour times opacity, as handed to the renderer.
    Color4B getTint() const;
    // The transform from content space that draws this sprite, flips included.
    AffineTransform drawTransform(const AffineTransform& world) const;

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
