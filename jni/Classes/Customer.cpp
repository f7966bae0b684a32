/*
 * Creates character items and derives their picture paths from the number held as image name, so
 * one number selects a whole folder of art. The paths are built on request: character 3's in-game
 * picture is Characters/character_3/character.png.
 */
#include "Customer.h"

Customer* Customer::create() {
    return make<Customer>();
}

Customer* Customer::create(const std::string& name, const std::string& type,
                           const std::string& image, bool locked, engine::Vec2 /*point*/,
                           int32_t unlock) {
    Customer* item = create();
    // The identity is filled in after construction, so a failed creation has to leave here before
    // setIdentity is reached.
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    return item;
}

std::string Customer::getInGameImageName() const {
    return formatName("Characters/character_%s/character.png");
}

std::string Customer::getGridImageName() const {
    return formatName("Characters/character_%s/character_grid.png");
}

std::string Customer::getEyesImageName() const {
    return formatName("Characters/character_%s/eye.png");
}

std::string Customer::getCloseEyesImageName() const {
    return formatName("Characters/character_%s/blink.png");
}

std::string Customer::getDressImageName() const {
    return formatName("Characters/character_%s/dress.png");
}

std::string Customer::getHairImageName() const {
    return formatName("Characters/character_%s/hair.png");
}
