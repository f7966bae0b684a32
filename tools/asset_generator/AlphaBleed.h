#pragma once
// Colours the fully transparent pixels of an RGBA picture after their visible neighbours.
//
// Sprites are drawn with linear filtering on straight (not premultiplied) alpha, so a texel on a
// sprite's edge is mixed with the clear texels beside it, colour included. Clear pixels painted as
// black would pull every scaled, turned or sub-pixel edge darker than both the sprite and what
// lies under it. Alpha is left as it is: nothing changes where the picture is clear.

#include <cstdint>

namespace assets {

// `pixels` holds `height` rows of `width` RGBA pixels, `pitch` bytes apart. A few rings of clear
// pixels round what shows take the alpha-weighted mean of their coloured neighbours; the clear
// pixels further out take the mean colour of the whole visible picture. A picture with nothing
// visible is left alone.
void bleedIntoClearPixels(uint8_t* pixels, int width, int height, int pitch);

} // namespace assets
