/*
 * Generates the game's item catalogs from counts and naming patterns instead of listing entries.
 * Each getter passes a small factory to build, which numbers items from 1 and collects them in
 * order; makeup covers the kinds that share one factory signature. Free items come first with
 * unlock number 0, and the locked ones after them count up from 1. Nothing is cached, so every
 * call builds a new catalog.
 */
#include "DataProvider.h"

namespace {

constexpr int kMakeupCount = 9;
constexpr int kFreeMakeupItems = 4; // items 1-4 are free, 5-9 unlock one by one
constexpr int kFreeCustomers = 2;
constexpr int kSoundCount = 18;
constexpr engine::Color3B kNoTint{0, 0, 0};

std::string numbered(const char* prefix, int n) {
    // The parentheses make the inner sum a std::string first; two plain character pointers could
    // not be added. "hair" and 3 give "hair_3".
    return prefix + ("_" + std::to_string(n));
}

// One catalog of `count` items; `make(n)` builds item n (1-based).
template <typename T, typename Make> Catalog<T> build(int count, Make make) {
    Catalog<T> catalog;
    catalog.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n)
        catalog.emplace_back(make(n));
    return catalog;
}

// Make-up kinds whose factory takes (name, type, image, locked, point, unlock).
template <typename T> Catalog<T> makeup(const char* prefix, const char* type, engine::Vec2 point) {
    return build<T>(kMakeupCount, [&](int n) {
        const std::string name = numbered(prefix, n);
        const bool locked = n > kFreeMakeupItems;
        // Item 4 is free and gets 0, item 5 is the first locked one and gets 1, and item 9 gets 5.
        // The name doubles as the image name.
        return T::create(name, type, name, locked, point, locked ? n - kFreeMakeupItems : 0);
    });
}

} // namespace

Catalog<Customer> DataProvider::getCustomersData() {
    return build<Customer>(4, [](int n) {
        const bool locked = n > kFreeCustomers;
        // The image is the bare number, which Customer puts into its folder paths. Customers 3 and
        // 4 are locked, with unlock numbers 1 and 2.
        return Customer::create(numbered("customer", n), "Customer", std::to_string(n), locked,
                                engine::Vec2(), locked ? n - kFreeCustomers : 0);
    });
}

Catalog<Sound> DataProvider::getSoundsData() {
    return build<Sound>(kSoundCount, [](int n) {
        const std::string name = numbered("sound", n);
        // Sounds are all created unlocked and take no unlock number.
        return Sound::create(name, "Sound", name, false, engine::Vec2());
    });
}

Catalog<Accessory> DataProvider::getAccessoryData() {
    return build<Accessory>(kMakeupCount, [](int n) {
        const std::string name = numbered("accessory", n);
        const bool locked = n > kFreeMakeupItems;
        // Written out instead of using makeup because this factory also takes a colour, between
        // the lock flag and the point.
        return Accessory::create(name, "Accessory", name, locked, kNoTint,
                                 engine::Vec2(0.4530682f, 0.4011905f),
                                 locked ? n - kFreeMakeupItems : 0);
    });
}

Catalog<Lense> DataProvider::getLensesData() {
    return makeup<Lense>("lense", "lense", engine::Vec2());
}

Catalog<Hair> DataProvider::getHairData() {
    return makeup<Hair>("hair", "Hair", engine::Vec2(0.58f, 0.5f));
}

Catalog<Earing> DataProvider::getEaringsData() {
    return build<Earing>(kMakeupCount, [](int n) {
        const std::string name = numbered("earing", n);
        const bool locked = n > kFreeMakeupItems;
        // Takes a colour but no point, so it does not fit makeup either.
        return Earing::create(name, "Earing", name, locked, kNoTint,
                              locked ? n - kFreeMakeupItems : 0);
    });
}

Catalog<Eyeshade> DataProvider::getEyeshadesData() {
    // All shades start at the same point, then the locked ones are moved; index 4 is item 5, so
    // the free count is also the first locked index.
    Catalog<Eyeshade> catalog = makeup<Eyeshade>("eyeshade", "EyeShade", engine::Vec2(0.6f, 0.6f));
    // The locked shades sit a little lower on the face.
    for (size_t i = kFreeMakeupItems; i < catalog.size(); ++i)
        catalog[i]->position = engine::Vec2(0.6f, 0.59f);
    return catalog;
}

Catalog<Blush> DataProvider::getBlushesData() {
    return makeup<Blush>("blush", "Blush", engine::Vec2(0.6f, 0.5f));
}

Catalog<Lipstick> DataProvider::getLipsticksData() {
    return makeup<Lipstick>("lipstick", "Lipstick", engine::Vec2(0.6f, 0.455f));
}
