#pragma once

#include <string>

#include "assets/Font.h"
#include "nodes/Sprite.h"

namespace engine {

// Text rendered into a texture with a TrueType font. The size is in points and the text is
// rasterised at one pixel per point, which is one pixel of the frame (window points are frame
// pixels), so callers pass sizes already divided by the content scale factor. The glyphs are
// white; the node's colour tints them. With a box (dimensions) the text wraps at the box width,
// is aligned inside it and clipped by it, and the content size is the box; without one the
// content size is the measured text. In a box a word never breaks: a text whose words or lines
// do not fit shrinks, down to a readable size, and a word still too wide ends in an ellipsis.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(),
                            TextHAlignment hAlignment = TextHAlignment::Center,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    // The content size a label of this text without a box has (nothing is rendered): a box
    // fitted to the words is made without rendering the text twice.
    static Size measure(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment);

    // Each setter renders the text again, unless the value is the one the label has.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The lines as laid out by the last render, and the size they were drawn at.
    const TextLayout& getLayout() const { return layout_; }
    int getFittedFontSize() const { return fittedSize_; }

protected:
    LabelTTF() = default;

private:
    void updateTexture();

    std::string text_, fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    TextLayout layout_;
    int fittedSize_ = 0;
};

} // namespace engine
