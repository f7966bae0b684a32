#include "nodes/TextFit.h"

#include <algorithm>
#include <cmath>

#include "assets/Font.h"
#include "core/Utf8.h"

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

// What a box could show at all: the lines its height holds at `lineHeight` (one more, partly
// shown), each of at most one character per pixel of the width. Text past that is never seen at
// any size tried, and is not measured or laid out: a name of 900 KB, or of 200,000 line feeds,
// would otherwise cost every frame that lays it out. (Characters that take no width, such as
// combining marks, count as one pixel each.)
std::string visiblePart(const std::string& text, int lineHeight, int boxWidth, int boxHeight) {
    if (boxHeight <= 0 || lineHeight <= 0) return text;
    const size_t lines = size_t(boxHeight / lineHeight) + 1;
    size_t cut = std::string::npos;
    for (size_t at = 0, n = 0; n < lines; ++n, ++at) {
        at = text.find('\n', at);
        if (at == std::string::npos) break;
        if (n + 1 == lines) cut = at;
    }
    return utf8::headCharacters(text.substr(0, cut), lines * (size_t(boxWidth) + 1));
}

// The text up to the end of the last line the box shows (one partly shown line included): a text
// too long for its box at the smallest size lays out no line past it.
std::string shownLines(const Font& font, const std::string& text, int boxWidth, int boxHeight) {
    if (boxHeight <= 0) return text;
    const TextLayout layout = font.layout(text, boxWidth);
    const size_t lines = size_t(boxHeight / std::max(1, layout.lineHeight)) + 1;
    if (layout.lines.size() <= lines) return text;
    // The lines are the text's own pieces, in order, with the spaces at the breaks dropped.
    size_t end = 0;
    for (size_t i = 0; i < lines; ++i) {
        const size_t at = text.find(layout.lines[i], end);
        if (at == std::string::npos) return text;
        end = at + layout.lines[i].size();
    }
    return text.substr(0, end);
}

} // namespace

int smallestReadableSize(int size) {
    return std::min(size, std::max(10, int(std::ceil(size * 0.6f))));
}

FittedText fitText(const std::string& fontName, const std::string& wholeText, int size,
                   int boxWidth, int boxHeight) {
    if (boxWidth <= 0 || wholeText.empty()) return {wholeText, size, std::nullopt};
    const int smallest = smallestReadableSize(size);
    const Font* smallestFont = Font::get(fontName, smallest);
    if (!smallestFont) return {wholeText, size, std::nullopt};
    const std::string text =
        visiblePart(wholeText, smallestFont->layout("", 0).lineHeight, boxWidth, boxHeight);
    for (int s = size; s >= smallest; --s) {
        const Font* font = Font::get(fontName, s);
        if (!font) return {text, size, std::nullopt};
        // The wrap splits a word only when it is wider than the box on its own.
        TextLayout layout = font->layout(text, boxWidth);
        if (layout.wordsBroken) continue;
        if (boxHeight > 0 && layout.height > boxHeight) continue;
        return {text, s, std::move(layout)};
    }
    const std::string shortenedText = withWordsShortened(*smallestFont, text, boxWidth);
    std::string shown = shownLines(*smallestFont, shortenedText, boxWidth, boxHeight);
    TextLayout layout = smallestFont->layout(shown, boxWidth);
    return {std::move(shown), smallest, std::move(layout)};
}

} // namespace engine
