#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DailyBonus.h"
#include "DailyBonusBoard.h"
#include "GameManager.h"
#include "PopupFixture.h"
#include "core/Director.h"
#include "input/TouchDispatcher.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ScrollView.h"

using namespace engine;
using popuptest::findNode;
using popuptest::worldCentre;

namespace {

// Five days: Day1 locked, Day2 unlocked, Day3 locked, Day4 unlocked, the last day locked. Each
// item carries its own type word, so an event names the item a box shows.
class BoardTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        setQueue({{"Blush", true},
                  {"Lipstick", false},
                  {"Eyeshade", true},
                  {"Earing", false},
                  {"Customer", true}});
    }
    DailyBonusBoard* open() {
        board = DailyBonusBoard::create(opener, popupCallback(&popuptest::Opener::closed));
        scene->addChild(board, 3);
        return board;
    }
    static std::string label(Node* box) {
        auto* text = dynamic_cast<LabelTTF*>(box->getChildByName("dayLabel"));
        return text ? text->getString() : "(no label)";
    }
    static bool ticked(Node* box) {
        Node* picture = box->getChildByName("picture");
        return picture && picture->getChildByName("tick");
    }
    // The strip box labelled "Day<day>".
    MenuItem* dayBox(int day) const {
        for (MenuItem* box : board->dayBoxes)
            if (label(box) == "Day" + std::to_string(day)) return box;
        return nullptr;
    }

    DailyBonusBoard* board = nullptr;
};

} // namespace

TEST_F(BoardTest, StripHoldsEveryDayButTheLastInOrderAndTicksTheUnlocked) {
    open();
    ASSERT_EQ(board->dayBoxes.size(), 4u);
    std::vector<MenuItem*> byX(board->dayBoxes.begin(), board->dayBoxes.end());
    std::sort(byX.begin(), byX.end(),
              [](Node* a, Node* b) { return a->getPosition().x < b->getPosition().x; });
    for (size_t i = 0; i < byX.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label(byX[i]), "Day" + std::to_string(i + 1)) << "day 1 is leftmost";
        EXPECT_EQ(ticked(byX[i]), i == 1 || i == 3) << "ticks on unlocked days only";
        if (i > 0) {
            const float step = byX[i]->getPosition().x - byX[i - 1]->getPosition().x;
            EXPECT_NEAR(step, 1.35f * 90.0f, 1.0f) << "1.35 box widths apart";
        }
    }
    EXPECT_EQ(board->dayBoxes.front().get(), byX.back()) << "created from the right";

    Node* last = findNode(board, "lastDayBox");
    ASSERT_TRUE(last);
    EXPECT_EQ(label(last), "Day5");
    EXPECT_FALSE(ticked(last));
    EXPECT_EQ(findNode(board, "dayBoxes[0]"), board->dayBoxes[0].get()) << "script names";

    // Built once: a grant while open does not change the ticks; a new board shows it.
    DailyBonus::dailyLoginBouns()->bonusItems.back()->locked = false;
    EXPECT_FALSE(ticked(last));
    board->removeFromParent();
    open();
    EXPECT_TRUE(ticked(findNode(board, "lastDayBox")));
}

TEST_F(BoardTest, QueueOfOneShowsOnlyTheLastBoxAndAnEmptyQueueNothing) {
    setQueue({{"Customer", false}});
    open();
    EXPECT_TRUE(board->dayBoxes.empty());
    ASSERT_TRUE(findNode(board, "lastDayBox"));
    EXPECT_EQ(label(findNode(board, "lastDayBox")), "Day1");
    EXPECT_TRUE(ticked(findNode(board, "lastDayBox")));

    setQueue({});
    board->removeFromParent();
    open();
    EXPECT_TRUE(board->dayBoxes.empty());
    EXPECT_FALSE(findNode(board, "lastDayBox"));
    tapNode(findNode(board, "closeButton"));
    clock.advanceSeconds(0.5);
    EXPECT_EQ(opener->calls, 1) << "an empty board still closes";
}

// The strip starts 1500 design points to the left (scaled to the window width) and is in place
// after 2 s; the same on a narrower window.
TEST_F(BoardTest, StripSlidesInFromTheLeftOverTwoSeconds) {
    for (const Size window : {Size(768, 1024), Size(480, 800)}) {
        SCOPED_TRACE(window.width);
        useWindow(window.width, window.height);
        open();
        Node* strip = findNode(board, "dayBoxMenu");
        ASSERT_TRUE(strip);
        const float shift = 1500.0f * window.width / 768.0f;
        EXPECT_NEAR(strip->getPosition().x, -shift, 0.01f);
        clock.advanceSeconds(1.0);
        EXPECT_NEAR(strip->getPosition().x, -shift / 2, shift / 60) << "halfway after 1 s";
        clock.advanceSeconds(1.0);
        EXPECT_NEAR(strip->getPosition().x, 0.0f, 0.01f);
        EXPECT_EQ(strip->getNumberOfRunningActions(), 0u);
    }
}

// A tap on a box reports its item when that item is locked and the box shows in the strip.
TEST_F(BoardTest, TapsOnLockedVisibleDaysReportTheirTypeWord) {
    struct Case {
        float offsetX; // content offset of the strip; nullopt-like NAN: its minimum
        const char* box;
        std::vector<std::string> events;
    };
    const std::string prefix = "GASendEvent|Game_Play|Button|";
    const Case cases[] = {
        {NAN, "Day3", {prefix + "Eyeshade"}},
        {NAN, "Day2", {}}, // unlocked
        {NAN, "Day4", {}}, // unlocked
        {NAN, "Day1", {}}, // locked, but scrolled out to the left of the strip
        {-1100, "Day1", {prefix + "Blush"}},
        {NAN, "lastDayBox", {prefix + "Customer"}},
    };
    open();
    clock.advanceSeconds(2.0); // slid in
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " at " + std::to_string(c.offsetX));
        ScrollView* strip = board->scrollView;
        const float x = std::isnan(c.offsetX) ? strip->minContainerOffset().x : c.offsetX;
        strip->setContentOffset(Vec2(x, strip->getContentOffset().y));
        clock.advanceFrames(1);
        Node* box = std::string(c.box) == "lastDayBox" ? findNode(board, "lastDayBox")
                                                       : dayBox(c.box[3] - '0');
        ASSERT_TRUE(box);
        popuptest::takeHostCalls();
        tapNode(box);
        clock.advanceFrames(1);
        EXPECT_EQ(popuptest::takeHostCalls(), c.events);
    }
    EXPECT_EQ(opener->calls, 0) << "taps on days never close the board";
    for (const auto& item : DailyBonus::dailyLoginBouns()->bonusItems)
        EXPECT_EQ(item->locked, item->typeName != "Lipstick" && item->typeName != "Earing")
            << "taps unlock nothing";
}

// A sideways drag on the strip moves the day boxes sideways only: they keep their height over
// the gifts, and a tap on one then reports that box's own day.
TEST_F(BoardTest, ASidewaysDragKeepsTheBoxesAtTheirHeight) {
    open();
    clock.advanceSeconds(2.0); // slid in
    ScrollView* strip = board->scrollView;
    strip->setContentOffset(Vec2(strip->minContainerOffset().x, strip->getContentOffset().y));
    MenuItem* day3 = dayBox(3);
    ASSERT_TRUE(day3);
    const Vec2 before = worldCentre(day3);
    const float height = Director::getInstance()->getWinSize().height;
    auto* touches = TouchDispatcher::getInstance();
    const Vec2 start = strip->viewRectInWorld().center();
    touches->dispatchTouchesBegan({90}, {Vec2(start.x, height - start.y)});
    for (int i = 1; i <= 10; ++i) {
        const Vec2 at = start + Vec2(4.0f * float(i), 0);
        touches->dispatchTouchesMoved({90}, {Vec2(at.x, height - at.y)});
        clock.advanceFrames(1);
    }
    const Vec2 end = start + Vec2(40, 0);
    touches->dispatchTouchesEnded({90}, {Vec2(end.x, height - end.y)});
    clock.advanceSeconds(2.0);
    const Vec2 after = worldCentre(day3);
    EXPECT_EQ(after.y, before.y);
    EXPECT_NE(after.x, before.x);
    popuptest::takeHostCalls();
    tapNode(day3);
    clock.advanceFrames(1);
    EXPECT_EQ(popuptest::takeHostCalls(),
              std::vector<std::string>{"GASendEvent|Game_Play|Button|Eyeshade"});
}
