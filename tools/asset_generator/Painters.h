#pragma once
// Draws the image of one table row.

#include "AssetTable.h"

namespace assets {

class Canvas;

// False when the row's art has no painter.
bool paintImage(const ImageSpec& spec, Canvas& canvas);

} // namespace assets
