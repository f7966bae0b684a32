#pragma once

#include <vector>

#include "BaseItem.h"
#include "ClosingPopup.h"
#include "core/RefPtr.h"

namespace engine {
class MenuItem;
class ScrollView;
} // namespace engine

// The daily bonus schedule: a horizontal strip of day boxes (every queued item but the last),
// the last day's box below it, each with the item's picture and a tick once it is unlocked.
// It only shows the schedule; tapping a locked day reports it to analytics.
class DailyBonusBoard : public ClosingPopup {
public:
    // A new board at (0, 0); the opener positions it, adds it and is called back with null once
    // the board has closed.
    static DailyBonusBoard* create(engine::Ref* target, PopupCallback callback);

    void menuItemButtonClick(engine::Ref* sender);
    void lastMenuItemButtonClick(engine::Ref* sender);
    // Close button: shrinks away, then removeDailyBonusBoard.
    void destroySelf(engine::Ref* sender);
    void removeDailyBonusBoard();

    std::vector<engine::RefPtr<engine::MenuItem>> dayBoxes; // creation order: the last day first
    engine::ScrollView* scrollView = nullptr;
    const Catalog<BaseItem>* bonusItems = nullptr; // the daily bonus queue, not owned

protected:
    DailyBonusBoard() = default;

private:
    bool initBoard(engine::Ref* target, PopupCallback callback);
    void addStrip(engine::Node* background, size_t count);
    void addLastBox(engine::Node* background, size_t count);
    // The item a box shows: picture, day label and (unlocked) tick.
    void decorateBox(engine::MenuItem* box, const BaseItem& item, int day) const;
    // The analytics event for a tap on a locked item.
    static void reportIfLocked(const BaseItem* item);
    const BaseItem* itemAt(size_t position) const;
};
