#pragma once

#include <optional>
#include <string>

#include "assets/Font.h"

namespace engine {

// A text fitted to a label's box: the size it is drawn at, the words it shows and, when it was
// laid out to fit, its layout at that size and the box's width.
struct FittedText {
    std::string text;
    int size = 0;
    std::optional<TextLayout> layout;
};

// The smallest size a label shrinks to before it cuts a word: three fifths of its own size, and
// never under 10 points (a size already below that is kept).
int smallestReadableSize(int size);

// Fits `text` at `size` into a box `boxWidth` wide (and `boxHeight` high when above 0) without
// ever breaking inside a word: the size shrinks, down to smallestReadableSize(), until every word
// fits the width and the wrapped lines the height; at that size a word still wider than the box
// keeps its longest start that fits with an ellipsis. A box of no width leaves the text as it is;
// in a box with a height, only the part it could ever show is kept (the lines it holds at the
// smallest size, at most one character per pixel of its width), the rest is never laid out.
FittedText fitText(const std::string& fontName, const std::string& text, int size, int boxWidth,
                   int boxHeight);

} // namespace engine
