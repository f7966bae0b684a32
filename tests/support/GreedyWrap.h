/*
 * Splits text at newlines and breaks each paragraph greedily to a pixel width. The same Lines
 * object passes through every step, gathering the lines, their widths, whether a word had to be
 * split, and how many font measurements were made.
 */
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

// Word wrap done the plain way, measuring the line again with each word added (and each
// character of a word wider than the width): what the engine's wrap must agree with, line for
// line, however it spares measurements.
namespace greedywrap {

struct Lines {
    std::vector<std::string> lines;
    std::vector<int> widths;
    bool wordsBroken = false;
    int measurements = 0;
};

// A failed measurement counts but yields 0, so such text passes as fitting.
inline int width(TTF_Font* font, const std::string& text, Lines& out) {
    int w = 0, h = 0;
    if (text.empty()) return 0;
    ++out.measurements;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 ? 0 : w;
}

inline void paragraph(TTF_Font* font, const std::string& text, int maxWidth, Lines& out) {
    const auto emit = [&](const std::string& line) {
        out.lines.push_back(line);
        out.widths.push_back(width(font, line, out));
    };
    // A width of zero or less turns wrapping off.
    if (maxWidth <= 0 || width(font, text, out) <= maxWidth) return emit(text);
    std::string line;
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        while (end < text.size() && text[end] == ' ')
            ++end;
        while (end < text.size() && text[end] != ' ')
            ++end;
        // A piece is a word with the spaces before it: at 10 pixels a character and a width of 30,
        // "ab cd" gives "ab", then " cd", which would make 50, so "ab" is emitted and "cd" starts
        // the next line.
        const std::string piece = text.substr(i, end - i);
        i = end;
        if (width(font, line + piece, out) <= maxWidth) {
            line += piece;
            continue;
        }
        const size_t start = piece.find_first_not_of(' ');
        // Trailing spaces that overflow are dropped.
        if (start == std::string::npos) continue;
        if (!line.empty()) emit(line);
        const std::string word = piece.substr(start);
        line.clear();
        out.wordsBroken = out.wordsBroken || width(font, word, out) > maxWidth;
        for (size_t c = 0; c < word.size();) {
            size_t n = 1;
            // UTF-8 continuation bytes stay with their lead byte.
            while (c + n < word.size() && (static_cast<unsigned char>(word[c + n]) & 0xC0) == 0x80)
                ++n;
            const std::string glyph = word.substr(c, n);
            // An empty line takes even a too-wide character, so no blank line is emitted.
            if (!line.empty() && width(font, line + glyph, out) > maxWidth) {
                emit(line);
                line.clear();
            }
            line += glyph;
            c += n;
        }
    }
    emit(line);
}

// Paragraphs at '\n', each wrapped.
inline Lines wrap(TTF_Font* font, const std::string& text, int maxWidth) {
    Lines out;
    // "a\n" gives two lines, "a" and an empty one.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        paragraph(font, text.substr(start, end == std::string::npos ? end : end - start), maxWidth,
                  out);
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

} // namespace greedywrap
