#pragma once

#include <string>

#include "assets/Font.h"

namespace engine {

class TextMeasure;

// Appends the lines of one paragraph (no '\n') to `out`. Greedy: words go on a line while its
// width stays within maxWidth; the spaces at a break are dropped; a word wider than maxWidth on
// its own is split between characters (and out.wordsBroken set). maxWidth <= 0: one line.
void wrapParagraph(TextMeasure& measure, const std::string& paragraph, int maxWidth,
                   TextLayout& out);

} // namespace engine
