#pragma once

#include "Accessory.h"
#include "Blush.h"
#include "Customer.h"
#include "Earing.h"
#include "Eyeshade.h"
#include "Hair.h"
#include "Lense.h"
#include "Lipstick.h"

// The makeover in progress: the chosen character and the seven make-up choices (memory only).
class Player : public BaseItem {
public:
    static Player* create();

    bool init() override;
    // The first character of the game manager's catalog; the catalogs must exist.
    void setDefaultValues();
    // Sets the seven make-up choices back to none; the character stays.
    void clearMakeupSelections();

    engine::RefPtr<Customer> selectedCustomer; // a catalog entry
    engine::RefPtr<Lipstick> selectedLipstick; // the make-up scene's own copy
    Earing* selectedEaring = nullptr;          // catalog entry, not owned
    Accessory* selectedAccessory = nullptr;    // catalog entry, not owned
    Lense* selectedLense = nullptr;            // catalog entry, not owned
    engine::RefPtr<Blush> selectedBlush;       // the make-up scene's own copy
    engine::RefPtr<Eyeshade> selectedEyeshade; // catalog entry, with an extra reference
    Hair* selectedHair = nullptr;              // catalog entry, not owned
};
