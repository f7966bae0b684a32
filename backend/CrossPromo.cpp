/*
 * Builds a promotion record in two steps: an empty autoreleased object first, then each field
 * through its setter.
 */
#include "backend/CrossPromo.h"

namespace {
// The setters take a std::string reference, and building a std::string from a null pointer is
// undefined behaviour, so nulls are swapped before the call.
const char* orEmpty(const char* text) {
    return text ? text : "";
}
} // namespace

CrossPromo* CrossPromo::create() {
    auto* game = new CrossPromo();
    game->init();
    return engine::autoreleased(game);
}

CrossPromo* CrossPromo::create(int priority, const char* name, const char* imageUrl,
                               const char* localImagePath, const char* marketUrl,
                               const char* gameImplementationKey, const char* packageName) {
    CrossPromo* game = create();
    game->setPriority(priority);
    game->setName(orEmpty(name));
    game->setImageUrl(orEmpty(imageUrl));
    game->setLocalImagePath(orEmpty(localImagePath));
    game->setMarketUrl(orEmpty(marketUrl));
    game->setGameImplementationKey(orEmpty(gameImplementationKey));
    game->setPackageName(orEmpty(packageName));
    return game;
}
