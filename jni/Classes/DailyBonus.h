#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "BaseItem.h"

// One catalog item unlocked per waiting period, in the order start-up queued them.
// Its three numbers and the time of the last grant persist in the settings store.
class DailyBonus {
public:
    static DailyBonus* dailyLoginBouns();
    // For tests: drops the instance; the next dailyLoginBouns() reads the store again.
    static void purgeDailyLoginBouns();

    DailyBonus() = default;
    virtual ~DailyBonus() = default;

    void initializeDailyLoginBonus();
    void loadDailyBonusState();
    void saveDailyBonusState();
    void saveCurrentTime();
    static int64_t milliToDays(int64_t milliseconds);
    bool isBonusReady();
    // The stored time of the last grant (or first launch), in ms; 0 when none.
    int64_t getLastOpened() const;
    // Appends to the queue, then re-applies the unlocks already earned.
    void addBonusItem(BaseItem* item);
    void unlockOldItems();
    // The congratulation text when an item was unlocked now; nothing otherwise.
    std::optional<std::string> checkDailyBonus();
    const Catalog<BaseItem>& getBonusItemsList() const { return bonusItems; }

    Catalog<BaseItem> bonusItems; // shared with the catalogs
    int32_t unlockIndex = 0;      // queue positions consumed by grants
    int32_t unlockDelay = 1;      // whole days between grants
    int32_t rewardType = 1;       // 0: switched off

    static DailyBonus* m_mySingleton;

private:
    void writeDailyBonusState(); // into the store, without a flush
};
