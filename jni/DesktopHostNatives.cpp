// Entry points only the desktop host calls, before the game starts; the Android app never does.
#include <new>

#include "DailyBonus.h"
#include "GameManager.h"
#include "backend/BrivoHTTPServiceX.h"
#include "privacy/ParentalGuard.h"

// The host's --backend URL replaces the production base URL. The client still refuses a plain
// http URL that is not on the loopback interface.
extern "C" __attribute__((visibility("default"))) void glamzyHost_setBackendUrl(const char* url) {
    if (url && *url) BrivoHTTPServiceX::setDefaultURL(url);
}

// The host's --parental-gate: the gate before every way out of the game, for this run.
extern "C" __attribute__((visibility("default"))) void glamzyHost_setParentalGate(int on) {
    ParentalGuard::setEnabled(on != 0);
}

// The host's --unlock-all, before launch: the settings store says every entry of the reward queue
// has been granted, as it would after the last daily bonus on a phone. Launch then reads the store
// and unlocks them as it re-applies any earned bonus; the stored delay and switch stay.
extern "C" __attribute__((visibility("default"))) void glamzyHost_unlockAll() {
    // The queue as launch fills it, counted on a scratch manager's default catalogs.
    GameManager* scratch = new (std::nothrow) GameManager();
    if (!scratch) return;
    scratch->getData();
    DailyBonus tally;
    scratch->queueDailyBonusItems(&tally);
    tally.loadDailyBonusState();
    tally.unlockIndex = static_cast<int32_t>(tally.bonusItems.size());
    tally.saveDailyBonusState();
    scratch->release();
}
