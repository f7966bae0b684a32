#pragma once

#include "GameManager.h"
#include "Player.h"

namespace testsupport {

// One make-up item of every kind on the player, as a finished makeover leaves them, none of them
// the first of its catalog (so a test sees the choice and not a default).
inline void chooseEveryItem() {
    GameManager* game = GameManager::sharedGameManager();
    Player* player = game->player;
    player->selectedHair = game->hairData[1].get();
    player->selectedLipstick = game->lipsticksData[2];
    player->selectedBlush = game->blushesData[0];
    player->selectedEyeshade = game->eyeshadesData[3];
    player->selectedAccessory = game->accessoryData[1].get();
    player->selectedLense = game->lensesData[2].get();
    player->selectedEaring = game->earingsData[0].get();
}

} // namespace testsupport
