#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Widths of text in one open font, each measured once. The exact width is the font renderer's
// (it shapes the whole string, kerning included, and takes the glyphs' overhangs), and costs in
// proportion to the string; the estimate adds up the characters' advances and the kerning
// between them, each asked of the font once, and costs next to nothing. Wrapping guesses with
// the estimate and decides with exact widths (WordWrap).
class TextMeasure {
public:
    // Exact widths kept before the table starts again: labels show a bounded set of texts, but a
    // text from outside may be anything.
    static constexpr size_t kWidthsKept = 4096;

    explicit TextMeasure(TTF_Font* font) : font_(font) {}

    // What the font renderer measures (0 for "" or what it cannot measure).
    int width(const std::string& text);
    // Exact measurements made so far (the ones the table answered are not counted).
    size_t measurements() const { return measurements_; }

    // The advances of a run of text, added piece by piece.
    class Estimate {
    public:
        explicit Estimate(TextMeasure& measure) : measure_(&measure) {}
        void add(const char* text, size_t size);
        int width() const { return width_; }

    private:
        TextMeasure* measure_;
        int width_ = 0;
        uint32_t previous_ = 0; // 0: none yet
    };

private:
    int advance(uint32_t codePoint);
    int kerning(uint32_t previous, uint32_t codePoint);

    TTF_Font* font_;
    bool kerns_ = false;
    bool kerningAsked_ = false;
    size_t measurements_ = 0;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<uint32_t, int> advances_;
    std::unordered_map<uint64_t, int> kernings_;
};

} // namespace engine
