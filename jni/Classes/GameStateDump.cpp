/*
 * Gathers the player's choices, the locked items, the daily bonus, the ad, backend and
 * cross-promotion state and the running scene into one jansson tree, and returns it as text.
 * toJson asks a helper for each branch and hands the result to the root with json_object_set_new,
 * which takes over the reference, so the single json_decref at the end frees the whole tree. The
 * dump only reads game state, though asking for the game manager creates it if nothing did so
 * before.
 */
#include "GameStateDump.h"

#include <jansson.h>

#include "BaseScene.h"
#include "DailyBonus.h"
#include "GameManager.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/BackendStateDump.h"
#include "backend/BrivoGRPServer.h"
#include "backend/CrossPromoX.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "privacy/BrivoParentalGateX.h"
#include "tooling/SceneDump.h"

namespace {

// The running scene's own state, as its main layer describes it; null for other scenes.
json_t* runningSceneState() {
    // A missing main layer needs no test of its own, because dynamic_cast turns a null pointer
    // into null.
    engine::Node* main = engine::mainLayerOf(engine::Director::getInstance()->getRunningScene());
    const auto* screen = dynamic_cast<const BaseScene*>(main);
    if (!screen) return nullptr;
    json_t* state = json_object();
    screen->describeState(state);
    return state;
}

// The first parental gate in the running scene, depth first, or null.
const BrivoParentalGateX* findGate(const engine::Node* node) {
    if (!node) return nullptr;
    if (const auto* gate = dynamic_cast<const BrivoParentalGateX*>(node)) return gate;
    // A node is tested before its children, so the outermost gate on the first matching branch
    // wins.
    for (const engine::Node* child : node->getChildren())
        if (const BrivoParentalGateX* gate = findGate(child)) return gate;
    return nullptr;
}

// An empty choice becomes a JSON null, which keeps its key in the dump.
json_t* nameOf(const BaseItem* item) {
    return item ? json_string(item->itemName.c_str()) : json_null();
}

// Without a player the object is empty; a player with nothing chosen gives all eight keys with
// null values.
json_t* playerJson(const Player* player) {
    json_t* object = json_object();
    if (!player) return object;
    json_object_set_new(object, "customer", nameOf(player->selectedCustomer));
    json_object_set_new(object, "lipstick", nameOf(player->selectedLipstick));
    json_object_set_new(object, "earing", nameOf(player->selectedEaring));
    json_object_set_new(object, "accessory", nameOf(player->selectedAccessory));
    json_object_set_new(object, "lense", nameOf(player->selectedLense));
    json_object_set_new(object, "blush", nameOf(player->selectedBlush));
    json_object_set_new(object, "eyeshade", nameOf(player->selectedEyeshade));
    json_object_set_new(object, "hair", nameOf(player->selectedHair));
    return object;
}

template <typename T> void addLocked(json_t* names, const Catalog<T>& catalog) {
    for (const auto& item : catalog)
        if (item->locked) json_array_append_new(names, json_string(item->itemName.c_str()));
}

// JSON_SORT_KEYS orders object keys but not arrays, so the names keep this order of catalogs, and
// the item order within each.
json_t* lockedJson(const GameManager* game) {
    json_t* names = json_array();
    addLocked(names, game->customersData);
    addLocked(names, game->soundsData);
    addLocked(names, game->accessoryData);
    addLocked(names, game->lensesData);
    addLocked(names, game->hairData);
    addLocked(names, game->earingsData);
    addLocked(names, game->eyeshadesData);
    addLocked(names, game->blushesData);
    addLocked(names, game->lipsticksData);
    return names;
}

json_t* dailyBonusJson(const DailyBonus* bonus) {
    json_t* object = json_object();
    json_object_set_new(object, "unlockIndex", json_integer(bonus->unlockIndex));
    json_object_set_new(object, "unlockDelay", json_integer(bonus->unlockDelay));
    json_object_set_new(object, "rewardType", json_integer(bonus->rewardType));
    json_object_set_new(object, "lastOpened", json_integer(bonus->getLastOpened()));
    return object;
}

} // namespace

std::string GameStateDump::toJson() {
    GameManager* game = GameManager::sharedGameManager();
    json_t* root = json_object();
    json_object_set_new(root, "player", playerJson(game->player));
    json_object_set_new(root, "soundMuted", json_boolean(game->soundMuted));
    json_object_set_new(root, "dailyBonus", dailyBonusJson(DailyBonus::dailyLoginBouns()));
    json_object_set_new(root, "locked", lockedJson(game));
    // The ad service reports its state as text, so it is parsed back to nest as JSON and not as a
    // quoted string; text that does not parse gives null.
    json_t* ads =
        json_loads(BrivoAdServiceX::sharedBrivoAdServiceX()->dumpState().c_str(), 0, nullptr);
    json_object_set_new(root, "ads", ads ? ads : json_null());
    json_object_set_new(root, "backend",
                        BackendStateDump::toJson(*BrivoGRPServer::instance()->getHTTPService()));
    json_object_set_new(root, "crossPromo", CrossPromoX::sharedCrossPromoX()->describeState());
    json_t* scene = runningSceneState();
    json_object_set_new(root, "scene", scene ? scene : json_null());
    if (const BrivoParentalGateX* gate =
            findGate(engine::Director::getInstance()->getRunningScene()))
        json_object_set_new(root, "parentalGate", gate->dumpState());
    // json_dumps allocates the text and returns null on failure, hence the fallback to an empty
    // object; the copy into result must come before free.
    char* text = json_dumps(root, JSON_COMPACT | JSON_SORT_KEYS);
    std::string result = text ? text : "{}";
    free(text);
    json_decref(root);
    return result;
}
