#include "nodes/TextFit.h"

#include <algorithm>
#include <cmath>

#include "assets/Font.h"

namespace engine {
namespace {

const char* const kEllipsis = "\xE2\x80\xA6";

// Calls visit(start, length) for every word: runs of characters between spaces and line breaks.
template <typename Visit> void forEachWord(const std::string& text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n'))
            ++i;
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        if (end > i) visit(i, end - i);
        i = end;
    }
}

bool wordsFit(const Font& font, const std::string& text, int boxWidth) {
    bool fit = true;
    forEachWord(text, [&](size_t start, size_t length) {
        fit = fit && font.textWidth(text.substr(start, length)) <= boxWidth;
    });
    return fit;
}

size_t utf8Start(const std::string& s, size_t i) {
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

// The word's longest start that fits with the ellipsis after it (the ellipsis alone at worst).
std::string shortened(const Font& font, const std::string& word, int boxWidth) {
    size_t end = word.size();
    while (end > 0) {
        end = utf8Start(word, end - 1);
        const std::string candidate = word.substr(0, end) + kEllipsis;
        if (font.textWidth(candidate) <= boxWidth) return candidate;
    }
    return kEllipsis;
}

std::string withWordsShortened(const Font& font, const std::string& text, int boxWidth) {
    std::string out;
    size_t copied = 0;
    forEachWord(text, [&](size_t start, size_t length) {
        const std::string word = text.substr(start, length);
        out += text.substr(copied, start - copied);
        out += font.textWidth(word) <= boxWidth ? word : shortened(font, word, boxWidth);
        copied = start + length;
    });
    return out + text.substr(copied);
}

} // namespace

int smallestReadableSize(int size) {
    return std::min(size, std::max(10, int(std::ceil(size * 0.6f))));
}

FittedText fitText(const std::string& fontName, const std::string& text, int size, int boxWidth,
                   int boxHeight) {
    if (boxWidth <= 0 || text.empty()) return {text, size};
    const int smallest = smallestReadableSize(size);
    for (int s = size; s >= smallest; --s) {
        const Font* font = Font::get(fontName, s);
        if (!font) return {text, size};
        if (!wordsFit(*font, text, boxWidth)) continue;
        if (boxHeight > 0 && font->layout(text, boxWidth).height > boxHeight) continue;
        return {text, s};
    }
    const Font* font = Font::get(fontName, smallest);
    if (!font) return {text, size};
    return {withWordsShortened(*font, text, boxWidth), smallest};
}

} // namespace engine
