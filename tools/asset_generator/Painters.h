#pragma once
// Draws the image of one table row.

#include "AssetTable.h"

namespace assets {

class Canvas;

// False when the row's art has no painter.
bool paintImage(const ImageRecipe& recipe, Canvas& canvas);

} // namespace assets
