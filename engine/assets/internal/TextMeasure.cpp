/*
 * Measures text through SDL_ttf and remembers the answers. Whole strings are measured exactly by
 * width, while Estimate adds up advances and kerning one code point at a time, so a growing text
 * need not be measured again from its start.
 */
#include "TextMeasure.h"

#include <SDL_ttf.h>

namespace engine {
namespace {

// The code point starting at text[i] and the bytes it takes; a byte that does not start a
// well-formed sequence counts as one character of its own (U+FFFD).
uint32_t decode(const char* text, size_t size, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Stays 1 on every failure below, so the caller steps past just the bad byte and tries the
    // next.
    length = 1;
    if (lead < 0x80) return lead;
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || lead > 0xF4 || i + extra >= size) return 0xFFFD;
    // The mask keeps the lead byte's payload bits: E2 82 AC has two extra bytes, so 0x0F leaves 2,
    // then 0x82, then 0x20AC.
    uint32_t cp = lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        if (i + k >= size || (byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    length = extra + 1;
    return cp;
}

} // namespace

int TextMeasure::width(const std::string& text) {
    if (text.empty()) return 0;
    if (auto found = widths_.find(text); found != widths_.end()) return found->second;
    int w = 0, h = 0;
    // A failed measurement counts as 0 and is cached like any other.
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) w = 0;
    ++measurements_;
    // A full cache is emptied whole, which bounds its memory; entries are simply measured again.
    if (widths_.size() >= kWidthsKept) widths_.clear();
    widths_.emplace(text, w);
    return w;
}

int TextMeasure::advance(uint32_t codePoint) {
    if (auto found = advances_.find(codePoint); found != advances_.end()) return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        advance = 0;
    advances_.emplace(codePoint, advance);
    return advance;
}

int TextMeasure::kerning(uint32_t previous, uint32_t codePoint) {
    if (!kerningAsked_) {
        kerningAsked_ = true;
        kerns_ = TTF_GetFontKerning(font_) != 0;
    }
    if (!kerns_) return 0;
    // The order matters, so the previous code point takes the high half: AV and VA are separate
    // entries.
    const uint64_t pair = (uint64_t(previous) << 32) | codePoint;
    if (auto found = kernings_.find(pair); found != kernings_.end()) return found->second;
    const int k = TTF_GetFontKerningSizeGlyphs32(font_, previous, codePoint);
    kernings_.emplace(pair, k);
    return k;
}

void TextMeasure::Estimate::add(const char* text, size_t size) {
    for (size_t i = 0; i < size;) {
        size_t length = 1;
        const uint32_t cp = decode(text, size, i, length);
        // previous_ carries over between calls, so kerning also applies across pieces; 0 means
        // nothing came before. A piece must end on a whole character, as decode sees only this
        // piece.
        if (previous_ != 0) width_ += measure_->kerning(previous_, cp);
        width_ += measure_->advance(cp);
        previous_ = cp;
        i += length;
    }
}

} // namespace engine
