#include "WordWrap.h"

#include <vector>

#include "TextMeasure.h"

namespace engine {
namespace {

using Pieces = std::vector<std::string>;

// Each word with the spaces before it; the last piece may be spaces alone.
Pieces wordsWithSpaces(const std::string& paragraph) {
    Pieces pieces;
    for (size_t i = 0; i < paragraph.size();) {
        size_t end = i;
        while (end < paragraph.size() && paragraph[end] == ' ')
            ++end;
        while (end < paragraph.size() && paragraph[end] != ' ')
            ++end;
        pieces.push_back(paragraph.substr(i, end - i));
        i = end;
    }
    return pieces;
}

// Each UTF-8 character: a byte and the continuation bytes after it.
Pieces characters(const std::string& word) {
    Pieces pieces;
    for (size_t i = 0; i < word.size();) {
        size_t n = 1;
        while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80)
            ++n;
        pieces.push_back(word.substr(i, n));
        i += n;
    }
    return pieces;
}

// How many of pieces[from..] can follow `line` with it still within maxWidth. The estimate
// guesses the count and exact widths settle it, usually in two measurements where trying piece
// after piece takes one a piece (a line takes a third, for the word that starts it). The answer is
// the same as trying them in turn because a width never shrinks when text is appended: the glyphs
// already placed keep their places and the new ones go to their right.
size_t longestFit(TextMeasure& measure, const std::string& line, const Pieces& pieces, size_t from,
                  int maxWidth) {
    TextMeasure::Estimate estimate(measure);
    estimate.add(line.data(), line.size());
    size_t count = 0;
    for (; from + count < pieces.size(); ++count) {
        estimate.add(pieces[from + count].data(), pieces[from + count].size());
        if (estimate.width() > maxWidth) break;
    }
    const auto fits = [&](size_t n) {
        std::string joined = line;
        for (size_t k = 0; k < n; ++k)
            joined += pieces[from + k];
        return measure.width(joined) <= maxWidth;
    };
    if (count > 0 && !fits(count)) {
        do
            --count;
        while (count > 0 && !fits(count));
        return count;
    }
    while (from + count < pieces.size() && fits(count + 1))
        ++count;
    return count;
}

void append(std::string& line, const Pieces& pieces, size_t from, size_t count) {
    for (size_t k = 0; k < count; ++k)
        line += pieces[from + k];
}

} // namespace

void wrapParagraph(TextMeasure& measure, const std::string& paragraph, int maxWidth,
                   TextLayout& out) {
    const auto emit = [&](const std::string& line) {
        out.lines.push_back(line);
        out.lineWidths.push_back(measure.width(line));
    };
    if (maxWidth <= 0 || measure.width(paragraph) <= maxWidth) {
        emit(paragraph);
        return;
    }
    const Pieces pieces = wordsWithSpaces(paragraph);
    std::string line;
    for (size_t i = 0; i < pieces.size();) {
        const size_t fit = longestFit(measure, line, pieces, i, maxWidth);
        append(line, pieces, i, fit);
        i += fit;
        if (i == pieces.size()) break;
        const std::string& piece = pieces[i++];
        const size_t wordStart = piece.find_first_not_of(' ');
        if (wordStart == std::string::npos) continue; // spaces at the break are dropped
        if (!line.empty()) emit(line);
        line = piece.substr(wordStart);
        if (measure.width(line) <= maxWidth) continue;
        // A word wider than the box on its own goes character by character; a character wider
        // than the box goes alone.
        out.wordsBroken = true;
        const Pieces glyphs = characters(line);
        line.clear();
        for (size_t g = 0; g < glyphs.size();) {
            if (line.empty()) line += glyphs[g++];
            const size_t more = longestFit(measure, line, glyphs, g, maxWidth);
            append(line, glyphs, g, more);
            g += more;
            if (g < glyphs.size()) {
                emit(line);
                line.clear();
            }
        }
    }
    emit(line);
}

} // namespace engine
