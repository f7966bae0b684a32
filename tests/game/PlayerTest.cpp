/*
 * Checks which selections a player starts with, what clearing the make-up leaves alone, and how
 * chosen items are reference counted. Catalog items come from the shared game manager, while other
 * items are created on the spot. Created objects are autoreleased, so the tests drain the pool at
 * chosen points to make lifetimes and counts exact.
 */
#include <gtest/gtest.h>

#include "GameManager.h"
#include "core/AutoreleasePool.h"

namespace {

// Covers the seven make-up selections and leaves out selectedCustomer, which clearing must keep. A
// new kind of make-up needs a line here, or both callers will miss it.
void expectNoMakeup(Player* player) {
    EXPECT_EQ(player->selectedLipstick.get(), nullptr);
    EXPECT_EQ(player->selectedEaring, nullptr);
    EXPECT_EQ(player->selectedAccessory, nullptr);
    EXPECT_EQ(player->selectedLense, nullptr);
    EXPECT_EQ(player->selectedBlush.get(), nullptr);
    EXPECT_EQ(player->selectedEyeshade.get(), nullptr);
    EXPECT_EQ(player->selectedHair, nullptr);
}

} // namespace

TEST(Player, StartsOnTheFirstCharacterAndClearsOnlyTheMakeup) {
    GameManager* game = GameManager::sharedGameManager();
    // The test takes no reference of its own, so the pool is drained only after the last use of
    // player.
    Player* player = Player::create();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->selectedCustomer.get(), game->customersData[0].get());
    EXPECT_EQ(player->selectedCustomer->itemName, "customer_1");
    EXPECT_EQ(player->itemName, "");
    EXPECT_EQ(player->unlockNumber, 0);
    {
        SCOPED_TRACE("a new player");
        expectNoMakeup(player);
    }

    // The second character, not the default: a clear that went back to the first one would fail
    // the customer_2 check.
    player->selectedCustomer = game->customersData[1].get();
    player->selectedEaring = game->earingsData[0];
    player->selectedAccessory = game->accessoryData[0];
    player->selectedLense = game->lensesData[0];
    player->selectedEyeshade = game->eyeshadesData[0].get();
    player->selectedHair = game->hairData[0];
    player->selectedBlush = Blush::create("blush_1", "Blush", "blush_1", false, {0.6f, 0.5f}, 0);
    player->clearMakeupSelections();
    EXPECT_EQ(player->selectedCustomer->itemName, "customer_2");
    {
        SCOPED_TRACE("after clearMakeupSelections");
        expectNoMakeup(player);
    }
    engine::AutoreleasePool::instance().drain();
}

TEST(Player, ReplacingACopyReleasesThePreviousOne) {
    engine::RefPtr<Player> player = Player::create();
    engine::AutoreleasePool::instance().drain();
    // Counted after the drain, so that temporaries from creating the player do not raise the
    // baseline.
    const int live = engine::Ref::liveObjectCount();
    player->selectedLipstick =
        Lipstick::create("lipstick_1", "Lipstick", "lipstick_1", false, {0.6f, 0.455f}, 0);
    player->selectedLipstick =
        Lipstick::create("lipstick_2", "Lipstick", "lipstick_2", false, {0.6f, 0.455f}, 0);
    // The pool still holds both copies until this drain. Afterwards the first has no owner and the
    // second is held by the player, hence live + 1.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), live + 1) << "only the second copy is left";
    EXPECT_EQ(player->selectedLipstick->itemName, "lipstick_2");
    // A catalog eye shadow is held with an extra reference while chosen.
    Eyeshade* shade = GameManager::sharedGameManager()->eyeshadesData[0];
    const int before = shade->referenceCount();
    player->selectedEyeshade = shade;
    EXPECT_EQ(shade->referenceCount(), before + 1);
    player->selectedEyeshade = nullptr;
    EXPECT_EQ(shade->referenceCount(), before);
}
