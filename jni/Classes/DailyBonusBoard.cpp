/*
 * Lays out the daily bonus queue as day boxes and reports taps on the locked ones. create runs
 * initBoard, which takes a pointer to the live queue and then builds the scrolling strip and the
 * separate last box, both dressed by decorateBox. A tap is mapped back from box to queue position,
 * and the item's lock is read at that moment. The close button goes through destroySelf and the
 * shrink animation to removeDailyBonusBoard, which notifies the opener.
 */
#include "DailyBonusBoard.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "DailyBonus.h"
#include "GameManager.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {
constexpr char kBackground[] = "DailyBonus/StatusBoard/background.png";
constexpr char kCross[] = "DailyBonus/StatusBoard/cross.png";
constexpr char kDayBox[] = "DailyBonus/StatusBoard/day_box.png";
constexpr char kLastBox[] = "DailyBonus/StatusBoard/box_last.png";
constexpr char kTick[] = "DailyBonus/StatusBoard/tick.png";
constexpr char kFont[] = "Fonts/GROBOLD.ttf";
constexpr float kSlideSeconds = 2.0f;
constexpr float kSlideDistance = 1500.0f; // design points

std::string dayText(int day) {
    char text[24];
    std::snprintf(text, sizeof text, "Day%i", day);
    return text;
}
} // namespace

DailyBonusBoard* DailyBonusBoard::create(Ref* target, PopupCallback callback) {
    auto* board = new (std::nothrow) DailyBonusBoard();
    // Autoreleased only once fully built; a board whose set-up fails is deleted here and the
    // caller gets null.
    if (board && board->initBoard(target, callback)) return autoreleased(board);
    delete board;
    return nullptr;
}

bool DailyBonusBoard::initBoard(Ref* opener, PopupCallback callback) {
    if (!initPopup(opener, callback)) return false;
    setName("dailyBonusBoard");
    Sprite* background = addCentredPicture(kBackground, "background");
    addButton(
        background, kCross, Vec2(0.85f, 0.76f), [this](Ref* sender) { destroySelf(sender); },
        "closeButton");

    // Points at the queue itself, not a copy. Box positions are worked out from its length, so
    // that length must stay the same while the board is open.
    bonusItems = &DailyBonus::dailyLoginBouns()->getBonusItemsList();
    const size_t count = bonusItems->size();
    log("Count : %i", static_cast<int>(count));
    addStrip(background, count);
    addLastBox(background, count);
    return true;
}

void DailyBonusBoard::addStrip(Node* background, size_t count) {
    const Size bg = background->getContentSize();
    // This sprite is created only to be measured: the box width is needed for the start position
    // and the content size before any box exists.
    const float dayWidth = Sprite::create(kDayBox)->getContentSize().width;
    const float n = static_cast<float>(count);
    // Centre of the rightmost box, from which the loop steps left. With a 600-wide background,
    // 100-wide boxes and 5 items it is 900 + 500 = 1400, and the next box sits 135 further left,
    // at 1265.
    int x = static_cast<int>(1.5f * bg.width + dayWidth * n);
    const int y = static_cast<int>(0.45f * bg.height);

    scrollView = ScrollView::create(Size(0.69f * bg.width, bg.height));
    scrollView->setName("scrollView");
    scrollView->setPosition(
        Vec2(GameManager::getWidthAdjustedPoint(160), GameManager::getHeightAdjustedPoint(-7)));
    scrollView->setDirection(ScrollDirection::Horizontal);
    scrollView->setContentSize(Size(1.8f * bg.width + dayWidth * n, 0.85f * bg.height));
    background->addChild(scrollView, 205);

    // Right to left: the strip ends with the day before the last one.
    std::vector<MenuItem*> boxes;
    // For 5 items i runs 3, 2, 1, 0, giving days 4 to 1. Testing before decrementing lets the
    // unsigned index stop at 0, and the guard on count keeps an empty queue from wrapping to a
    // huge start value. With 0 or 1 items the strip stays empty.
    for (size_t i = count >= 2 ? count - 1 : 0; i-- > 0;) {
        MenuItemImage* box = MenuItemImage::create(
            kDayBox, kDayBox, [this](Ref* sender) { menuItemButtonClick(sender); });
        box->setName("dayBoxes[" + std::to_string(dayBoxes.size()) + "]");
        box->setPosition(Vec2(static_cast<float>(x), static_cast<float>(y)));
        decorateBox(box, *(*bonusItems)[i], static_cast<int>(i) + 1);
        x = static_cast<int>(static_cast<float>(x) - 1.35f * box->getContentSize().width);
        dayBoxes.emplace_back(box);
        boxes.push_back(box);
    }
    // One menu holds all the boxes, so moving that single node slides the whole strip.
    Menu* strip = Menu::create(boxes);
    strip->setName("dayBoxMenu");
    strip->setPosition(Vec2());
    scrollView->getContainer()->addChild(strip, 1);
    scrollView->setContentOffset(Vec2(0, scrollView->minContainerOffset().y), false);

    // The slide ends where the menu was just placed: it is shifted 1500 design points to the left,
    // then travels back over two seconds.
    const Vec2 rest = strip->getPosition();
    strip->setPosition(Vec2(rest.x - GameManager::getWidthAdjustedPoint(kSlideDistance), rest.y));
    strip->runAction(MoveTo::create(kSlideSeconds, rest));
}

void DailyBonusBoard::addLastBox(Node* background, size_t count) {
    if (count == 0) return; // nothing queued: no last day to show
    MenuItem* last = addButton(
        background, kLastBox, Vec2(0.5f, 0.42f),
        [this](Ref* sender) { lastMenuItemButtonClick(sender); }, "lastDayBox", 1);
    // The last item has index count - 1 but day number count; a single queued item therefore
    // appears here as Day1.
    decorateBox(last, *(*bonusItems)[count - 1], static_cast<int>(count));
}

void DailyBonusBoard::decorateBox(MenuItem* box, const BaseItem& item, int day) const {
    const Size size = box->getContentSize();
    Sprite* picture = Sprite::create(item.getGridImageName());
    picture->setName("picture");
    picture->setPosition(Vec2(0.5f * size.width, 0.32f * size.height));
    picture->setScale(0.45f);
    box->addChild(picture);

    const float scale = Director::getInstance()->getContentScaleFactor();
    // The font size is divided by the content scale factor, so a factor of 2 asks for 8.75 instead
    // of 17.5; the label is then enlarged by 1.2.
    LabelTTF* label = LabelTTF::create(dayText(day), kFont, 17.5f / scale);
    label->setName("dayLabel");
    label->setColor(Color3B(0, 0, 0));
    label->setScale(1.2f);
    label->setPosition(Vec2(0.5f * size.width, 0.8f * size.height));
    box->addChild(label, 1);

    // Decided once, while the board is being built; an item unlocked later gets no tick until a
    // new board is created.
    if (!item.locked) {
        Sprite* tick = Sprite::create(kTick);
        tick->setName("tick");
        const Size p = picture->getContentSize();
        // Centred in the picture's own unscaled size, because the tick is its child and shrinks
        // with it to 0.45.
        tick->setPosition(Vec2(0.5f * p.width, 0.5f * p.height));
        picture->addChild(tick, 1);
    }
}

const BaseItem* DailyBonusBoard::itemAt(size_t position) const {
    if (!bonusItems || position >= bonusItems->size()) return nullptr;
    return (*bonusItems)[position];
}

void DailyBonusBoard::reportIfLocked(const BaseItem* item) {
    if (item && item->locked) GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", item->typeName);
}

void DailyBonusBoard::menuItemButtonClick(Ref* sender) {
    const auto found =
        std::find_if(dayBoxes.begin(), dayBoxes.end(),
                     [sender](const RefPtr<MenuItem>& box) { return box == sender; });
    if (found == dayBoxes.end()) return;
    // A box scrolled out of the strip's window does not count as tapped.
    if (!scrollView || !scrollView->isNodeVisible(*found)) return;
    // dayBoxes[k] shows queue position N - 2 - k.
    const size_t k = static_cast<size_t>(found - dayBoxes.begin());
    // Keeps the unsigned subtraction below from wrapping. With 5 items, k = 1 gives position 2,
    // which is the box labelled Day3.
    if (!bonusItems || bonusItems->size() < k + 2) return;
    reportIfLocked(itemAt(bonusItems->size() - 2 - k));
}

void DailyBonusBoard::lastMenuItemButtonClick(Ref*) {
    if (bonusItems && !bonusItems->empty()) reportIfLocked(itemAt(bonusItems->size() - 1));
}

void DailyBonusBoard::destroySelf(Ref*) {
    closeWithAnimation([this] { removeDailyBonusBoard(); });
}

void DailyBonusBoard::removeDailyBonusBoard() {
    callBackAndRemove();
}
