#pragma once

#include "AppDelegate.h"
#include "DailyBonus.h"
#include "GameManager.h"
#include "SoundManager.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/CrossPromoX.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"

namespace testsupport {

// The game as a new process finds it: no scene, no launched application, the game's singletons
// rebuilt on first use. Scenes go first: they reach the game manager while they exit.
inline void freshGame() {
    engine::Director::getInstance()->reset();
    engine::KeypadDispatcher::getInstance()->reset();
    engine::TouchDispatcher::getInstance()->reset();
    AppDelegate::purgeApplication();
    GameManager::purgeSharedGameManager();
    DailyBonus::purgeDailyLoginBouns();
    SoundManager::purgeSharedSoundManager();
    BrivoAdServiceX::purgeSharedBrivoAdServiceX();
    CrossPromoX::purgeSharedCrossPromoX();
    engine::AutoreleasePool::instance().drain();
}

} // namespace testsupport
