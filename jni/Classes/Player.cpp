/*
 * Starts a makeover with a default character and resets its make-up choices; the customer catalog
 * must be filled before init runs.
 */
#include "Player.h"

#include "GameManager.h"

Player* Player::create() {
    return make<Player>();
}

bool Player::init() {
    if (!BaseItem::init()) return false;
    setDefaultValues();
    return true;
}

void Player::setDefaultValues() {
    const Catalog<Customer>& customers = GameManager::sharedGameManager()->customersData;
    // With an empty catalog no character is selected.
    selectedCustomer = customers.empty() ? nullptr : customers.front().get();
}

void Player::clearMakeupSelections() {
    // Null releases the RefPtr choices; the raw catalog pointers are merely forgotten.
    selectedLipstick = nullptr;
    selectedEaring = nullptr;
    selectedAccessory = nullptr;
    selectedLense = nullptr;
    selectedBlush = nullptr;
    selectedEyeshade = nullptr;
    selectedHair = nullptr;
}
