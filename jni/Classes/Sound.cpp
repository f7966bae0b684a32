/*
 * Builds sound items with an identity and a position, and answers both image queries with the same
 * wav path pattern, since a clip has no picture.
 */
#include "Sound.h"

Sound* Sound::create() {
    return make<Sound>();
}

Sound* Sound::create(const std::string& name, const std::string& type, const std::string& image,
                     bool locked, engine::Vec2 point) {
    Sound* item = create();
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, 0);
    item->position = point;
    return item;
}

std::string Sound::getInGameImageName() const {
    return formatName("Sounds/%s.wav");
}

std::string Sound::getGridImageName() const {
    return formatName("Sounds/%s.wav");
}
