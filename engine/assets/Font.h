#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Lines of a text after line breaks and word wrapping, measured in pixels.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int lineHeight = 0;
    int width = 0;            // widest line
    int height = 0;           // lineHeight × number of lines
    bool wordsBroken = false; // a word wider than the width was split between characters
};

class TextMeasure;

// An open TrueType font at one pixel size. Fonts are shared: one per (file, size).
class Font {
public:
    // `name` is a font file (resource lookup; a name ending in .ttf, .otf or .ttc or holding a
    // '/') or a family name resolved through fontconfig ("Arial"). A file that cannot be found
    // or opened falls back to the system's sans-serif family with a log line; null only when no
    // font at all can be opened.
    static Font* get(const std::string& name, int pixelSize);
    // Starts loading fontconfig's configuration on a worker thread (once): it parses every
    // configuration file, which a launch can do beside its other work; a lookup before it ends
    // waits for it.
    static void loadFontconfigAhead();
    // The file a name resolves to ("" when none).
    static std::string resolveFile(const std::string& name);

    // Breaks at '\n' and, when maxWidth > 0, wraps words that pass maxWidth (a word wider than
    // maxWidth on its own is split between characters).
    TextLayout layout(const std::string& text, int maxWidth) const;
    // White glyphs with alpha coverage on a transparent surface of boxWidth × boxHeight (the
    // layout's size when 0); lines are aligned inside the box and clipped by it. The surface is
    // in `sdlFormat` (RGBA32 when 0; ARGB8888 is the format the glyphs come in).
    SDL_Surface* render(const TextLayout& layout, int boxWidth, int boxHeight,
                        TextHAlignment hAlign, TextVAlignment vAlign, uint32_t sdlFormat = 0) const;

    // Widths are measured once per text and font: a text measured again, by a layout or here,
    // costs a table look-up.
    int textWidth(const std::string& text) const;
    // The font renderer's measurements so far (tests, benchmarks).
    size_t measurements() const;
    const std::string& file() const { return file_; }
    int pixelSize() const { return pixelSize_; }

    Font(TTF_Font* font, std::string file, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    TTF_Font* font_;
    std::unique_ptr<TextMeasure> measure_;
    std::string file_;
    int pixelSize_;
};

} // namespace engine
