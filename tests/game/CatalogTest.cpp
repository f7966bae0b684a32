/*
 * Checks the item catalogs that DataProvider builds: names, type words, locks, unlock numbers,
 * positions, tints and the file names derived from them. The fixture fetches all nine catalogs
 * anew for a test, and raw() turns them into lists of base pointers so that one table can describe
 * them all. Further tests cover what differs by category and the images beyond the grid. The last
 * test calls the item factories directly and checks that their objects belong to the autorelease
 * pool.
 */
#include <gtest/gtest.h>

#include "DataProvider.h"
#include "core/AutoreleasePool.h"

namespace {

// What one catalog must hold: names prefix_1..prefix_count, its type word, its file formats.
struct CatalogCase {
    const char* prefix;
    const char* typeName;
    size_t count;
    int freeCount;      // items 1..freeCount start unlocked
    bool unlockNumbers; // locked items carry 1, 2, ... (false: always 0)
    const char* gridFormat;
    // Borrowed pointers, valid while the fixture's catalogs hold the items.
    std::vector<BaseItem*> items;
};

// Converts the typed entries to base pointers without taking ownership. The order is kept, so
// index i still means item i + 1.
template <typename T> std::vector<BaseItem*> raw(const Catalog<T>& catalog) {
    std::vector<BaseItem*> items;
    for (const auto& item : catalog)
        items.push_back(item.get());
    return items;
}

// The format must contain exactly one %s. A result longer than 127 characters would be cut to fit
// the buffer.
std::string fill(const char* format, const std::string& value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

class Catalogs : public ::testing::Test {
protected:
    // The fixture's members are destroyed after TearDown, so the pool is drained while the
    // catalogs still exist.
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }

    Catalog<Customer> customers = DataProvider::getCustomersData();
    Catalog<Sound> sounds = DataProvider::getSoundsData();
    Catalog<Accessory> accessories = DataProvider::getAccessoryData();
    Catalog<Lense> lenses = DataProvider::getLensesData();
    Catalog<Hair> hair = DataProvider::getHairData();
    Catalog<Earing> earings = DataProvider::getEaringsData();
    Catalog<Eyeshade> eyeshades = DataProvider::getEyeshadesData();
    Catalog<Blush> blushes = DataProvider::getBlushesData();
    Catalog<Lipstick> lipsticks = DataProvider::getLipsticksData();
};

} // namespace

// Works through one row per catalog. The sound row has as many free items as items, so none of its
// sounds is locked, and the blush row has locked items that carry the number 0.
TEST_F(Catalogs, NamesTypesLocksAndFileNamesMatchTheTables) {
    const CatalogCase cases[] = {
        {"customer", "Customer", 4, 2, true, "Characters/character_%s/character_grid.png",
         raw(customers)},
        {"sound", "Sound", 18, 18, false, "Sounds/%s.wav", raw(sounds)},
        {"accessory", "Accessory", 9, 4, true, "Grid/Accessories/%s_grid.png", raw(accessories)},
        {"lense", "lense", 9, 4, true, "Grid/Lenses/%s_grid.png", raw(lenses)},
        {"hair", "Hair", 9, 4, true, "Grid/Hair/%s_grid.png", raw(hair)},
        {"earing", "Earing", 9, 4, true, "Grid/Earings/%s_grid.png", raw(earings)},
        {"eyeshade", "EyeShade", 9, 4, true, "Grid/EyeShades/%s_grid.png", raw(eyeshades)},
        {"blush", "Blush", 9, 4, false, "Grid/Blush/%s_grid.png", raw(blushes)},
        {"lipstick", "Lipstick", 9, 4, true, "Grid/Lipstick/%s_grid.png", raw(lipsticks)},
    };
    for (const CatalogCase& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Fatal, because the loop below indexes up to the expected count.
        ASSERT_EQ(c.items.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            const int n = static_cast<int>(i) + 1;
            const BaseItem* item = c.items[i];
            const std::string name = std::string(c.prefix) + "_" + std::to_string(n);
            // Customers use the bare number as image name, so customer_3 gives "3" and the path
            // Characters/character_3/character_grid.png. The pointer lists are equal for the
            // customer row alone.
            const std::string image = c.items == raw(customers) ? std::to_string(n) : name;
            EXPECT_EQ(item->itemName, name);
            EXPECT_EQ(item->typeName, c.typeName);
            EXPECT_EQ(item->imageName, image);
            EXPECT_EQ(item->locked, n > c.freeCount) << name;
            // Numbers start again at 1 with the first locked item. With 4 free accessories,
            // accessory_5 carries 1 and accessory_9 carries 5, while customer_3 carries 1 because
            // just two customers are free.
            EXPECT_EQ(item->unlockNumber, c.unlockNumbers && n > c.freeCount ? n - c.freeCount : 0)
                << name;
            EXPECT_EQ(item->getGridImageName(), fill(c.gridFormat, image));
        }
    }
}

TEST_F(Catalogs, PositionsAndTintsPerCategory) {
    for (const auto& item : accessories) {
        EXPECT_EQ(item->position, engine::Vec2(0.4530682f, 0.4011905f));
        EXPECT_EQ(item->tint, engine::Color3B(0, 0, 0));
    }
    for (const auto& item : hair)
        EXPECT_EQ(item->position, engine::Vec2(0.58f, 0.5f));
    for (const auto& item : blushes)
        EXPECT_EQ(item->position, engine::Vec2(0.6f, 0.5f));
    for (const auto& item : lipsticks)
        EXPECT_EQ(item->position, engine::Vec2(0.6f, 0.455f));
    for (const auto& item : lenses)
        EXPECT_EQ(item->position, engine::Vec2(0, 0));
    for (const auto& item : earings)
        EXPECT_EQ(item->tint, engine::Color3B(0, 0, 0));
    // The height changes at index 4, so eyeshade_1 to eyeshade_4 sit at 0.6 and eyeshade_5 onwards
    // at 0.59.
    for (size_t i = 0; i < eyeshades.size(); ++i)
        EXPECT_EQ(eyeshades[i]->position, engine::Vec2(0.6f, i < 4 ? 0.6f : 0.59f)) << i;
}

// Indices count from 0 and names from 1, so blushes[4] is blush_5. The in-game image drops the
// _grid suffix.
TEST_F(Catalogs, DerivedFileNames) {
    EXPECT_EQ(blushes[4]->getGridImageName(), "Grid/Blush/blush_5_grid.png");
    EXPECT_EQ(blushes[4]->getInGameImageName(), "Grid/Blush/blush_5.png");
    EXPECT_EQ(sounds[11]->getInGameImageName(), "Sounds/sound_12.wav");
    EXPECT_EQ(accessories[0]->getInGameImageName(), "Grid/Accessories/accessory_1.png");
    EXPECT_EQ(hair[8]->getInGameImageName(), "Grid/Hair/hair_9.png");
    // A customer's pictures share one folder named after its number, with fixed file names inside.
    const Customer* third = customers[2];
    EXPECT_EQ(third->getInGameImageName(), "Characters/character_3/character.png");
    EXPECT_EQ(third->getEyesImageName(), "Characters/character_3/eye.png");
    EXPECT_EQ(third->getCloseEyesImageName(), "Characters/character_3/blink.png");
    EXPECT_EQ(third->getDressImageName(), "Characters/character_3/dress.png");
    EXPECT_EQ(third->getHairImageName(), "Characters/character_3/hair.png");
}

// Calls the factories with arguments that differ from one another, so a swapped or dropped one
// shows up in the fields.
TEST(Items, FactoriesKeepWhatTheirKindKeeps) {
    BaseItem* base = BaseItem::create();
    EXPECT_EQ(base->getGridImageName(), "");
    EXPECT_EQ(base->getInGameImageName(), "");
    // A long-form blush drops the unlock number; a lipstick keeps it.
    Blush* blush = Blush::create("b", "Blush", "b", true, engine::Vec2(1, 2), 7);
    EXPECT_EQ(blush->unlockNumber, 0);
    EXPECT_EQ(blush->position, engine::Vec2(1, 2));
    EXPECT_EQ(blush->tint, engine::Color3B(0, 0, 0));
    Lipstick* lipstick = Lipstick::create("l", "Lipstick", "l", true, engine::Vec2(3, 4), 7);
    EXPECT_EQ(lipstick->unlockNumber, 7);
    Accessory* accessory =
        Accessory::create("a", "Accessory", "a", false, engine::Color3B(1, 2, 3), {5, 6}, 2);
    EXPECT_EQ(accessory->tint, engine::Color3B(1, 2, 3));
    EXPECT_EQ(accessory->position, engine::Vec2(5, 6));
    Earing* earing = Earing::create("e", "Earing", "e", true, engine::Color3B(4, 5, 6), 3);
    EXPECT_EQ(earing->tint, engine::Color3B(4, 5, 6));
    EXPECT_EQ(earing->unlockNumber, 3);
    // Autoreleased: gone after the drain unless someone retained them.
    const int live = engine::Ref::liveObjectCount();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), live - 5);
}
