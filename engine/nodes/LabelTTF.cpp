/*
 * Renders a string into a texture and shows it as a sprite. The setters store their value and end
 * in updateTexture(), which fits the text to the box, lays it out, draws it and replaces the
 * sprite's texture. Each run is a full render, so a setter given the current value returns early.
 * measure() stops after the layout and touches no label.
 */
#include "nodes/LabelTTF.h"

#include <cmath>

#include "assets/TextureCache.h"
#include "nodes/TextFit.h"

namespace engine {

Size LabelTTF::measure(const std::string& text, const std::string& fontName, float fontSize) {
    // Rounds as updateTexture() does, so both ask for the same size: 17.5 becomes 18. A font that
    // cannot be had measures as an empty size.
    Font* font = Font::get(fontName, int(std::lround(fontSize)));
    if (!font) return Size();
    const TextLayout layout = font->layout(text, 0);
    // Nothing to render (no width) renders no texture: the label is 0 × 0.
    if (layout.width <= 0 || layout.height <= 0) return Size();
    return Size(float(layout.width), float(layout.height));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    return autoreleased(label);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Must follow the assignments above, since it reads all of these fields.
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName_ == fontName) return;
    fontName_ = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions_ == dimensions) return;
    dimensions_ = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (hAlignment_ == alignment) return;
    hAlignment_ = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (vAlignment_ == alignment) return;
    vAlignment_ = alignment;
    updateTexture();
}

void LabelTTF::updateTexture() {
    // Cleared first, so that without a font getLayout() gives no lines from the previous text.
    layout_ = TextLayout();
    const bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    const int boxWidth = int(std::lround(dimensions_.width));
    const int boxHeight = int(std::lround(dimensions_.height));
    // Text from outside (names, messages) may not fit: it shrinks or ends in an ellipsis rather
    // than breaking inside a word.
    const FittedText fitted =
        fitText(fontName_, text_, int(std::lround(fontSize_)), boxWidth, boxHeight);
    // Kept apart from fontSize_, which stays at the size asked for, so the next text is fitted
    // from the full size again.
    fittedSize_ = fitted.size;
    Font* font = Font::get(fontName_, fitted.size);
    SDL_Surface* surface = nullptr;
    TextureCache* cache = TextureCache::getInstance();
    if (font) {
        // A layout already made while fitting is used as it is; otherwise the fitted text, which
        // may have been shortened, is laid out here.
        layout_ = fitted.layout ? std::move(*fitted.layout) : font->layout(fitted.text, boxWidth);
        // In the images' format, so that an upload copies the pixels as they are.
        surface = font->render(layout_, boxWidth, boxHeight, hAlignment_, vAlignment_,
                               cache->imageFormat());
    }
    Texture2D* texture = Texture2D::createWithSurface(surface, 1.0f);
    setTexture(texture);
    cache->announce(texture);
    // A box of fractional points keeps its size; the texture covers it.
    if (boxed && dimensions_.width > 0 && dimensions_.height > 0) setContentSize(dimensions_);
}

} // namespace engine
