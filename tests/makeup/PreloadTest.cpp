// Each screen decodes ahead the images of the one it leads to: built after that preload, the
// next screen decodes nothing on the main thread while it builds and settles in. A name missing
// from a screen's list shows here as an image decoded in its frames, a misspelt one as a name
// that resolves to no file.
#include <functional>

#include "CharacterParts.h"
#include "CharacterSelectionScene.h"
#include "EndGameScene.h"
#include "MainMenuScene.h"
#include "MakeupFixture.h"
#include "SoapScene.h"
#include "assets/ResourcePath.h"
#include "backend/CrossPromo.h"
#include "backend/CrossPromoX.h"
#include "backend/PlayGameScene.h"
#include "privacy/BrivoPrivacyPolicyX.h"
#include "support/PopupOpener.h"

namespace {

std::vector<std::string> iconsOf(const CrossPromoList& games) {
    std::vector<std::string> icons;
    for (const auto& game : games)
        icons.push_back(game->getLocalImagePath());
    return icons;
}

} // namespace

class ScenePreload : public MakeupFixture {};

TEST_F(ScenePreload, TheNextScreenBuildsWithoutDecodingAnImage) {
    GameManager* game = GameManager::sharedGameManager();
    Customer* customer = game->customersData.at(1);
    game->player->selectedCustomer = customer;
    const CrossPromoList games = CrossPromoX::getGameItemsFromLocal();
    const std::vector<std::string> parts = CharacterParts::images(*customer);
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The icon banner of the game screens shows the play-game screen's icons, decoded there,
    // and its star, decoded at the character selection, the first screen with the banner.
    const std::vector<std::string> icons = iconsOf(games);
    const std::vector<std::string> banner = with(icons, {"CrossPromoX/star.png"});
    struct Case {
        const char* screen;
        std::vector<std::string> preloaded; // what the screen before asks for
        std::function<engine::Scene*()> build;
        double seconds; // long enough for everything the screen adds after it opens
    };
    const Case cases[] = {
        // The icons come with the backend's list, after the loading scene has asked.
        // Asked for as the game launches; the loading scene asks for the privacy notice's.
        {"MainMenuScene", with(MainMenuScene::images(), BrivoPrivacyPolicyX::images()),
         [] { return MainMenuScene::scene(); }, 2.0},
        {"PlayGameScene", with(PlayGameScene::images(), icons),
         [&] { return PlayGameScene::scene(engine::Scene::create(), games); }, 1.0},
        {"CharacterSelectionScene", with(CharacterSelectionScene::images(), icons),
         [] { return CharacterSelectionScene::scene(); }, 2.0},
        // The character is chosen by the tap that builds the scene: her parts are the only
        // images the selection cannot ask for.
        {"SoapScene", with(with(SoapScene::images(nullptr), parts), banner),
         [] { return SoapScene::scene(); }, 2.0},
        {"MakeupScene", with(MakeupScene::images(*customer), banner),
         [] { return MakeupScene::scene(); }, 2.5},
        // The end game draws the character the make-up scene has decoded already.
        {"EndGameScene", with(with(EndGameScene::images(), parts), banner),
         [] { return EndGameScene::scene(); }, 4.0},
    };
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        cache->removeAllTextures();
        for (const std::string& name : c.preloaded)
            EXPECT_NE(engine::resourcePath(name), "") << name;
        cache->preloadImages(c.preloaded);
        cache->waitForPreloads();
        engine::Director::getInstance()->runWithScene(c.build());
        clock.advanceSeconds(c.seconds);
        EXPECT_EQ(cache->decodedHere(), std::vector<std::string>{});
        engine::Director::getInstance()->reset();
    }
}

// The tap on a card builds the facial scene with her parts, which the selection cannot know
// before: a finger going down on the card asks for them, so they are decoded by the time it lifts.
TEST_F(ScenePreload, AFingerDownOnACharacterCardDecodesHerPartsBeforeTheTapBuildsHerScene) {
    GameManager* game = GameManager::sharedGameManager();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    cache->preloadImages(CharacterSelectionScene::images());
    cache->preloadImages(SoapScene::images(nullptr));
    cache->preloadImages(iconsOf(CrossPromoX::getGameItemsFromLocal()));
    cache->preloadImages({"CrossPromoX/star.png"});
    cache->waitForPreloads();
    engine::Scene* selection = CharacterSelectionScene::scene();
    engine::Director::getInstance()->runWithScene(selection);
    clock.advanceSeconds(2.0); // the cards have slid in
    const engine::Node* card = testsupport::findNamed(selection, "character_2");
    ASSERT_TRUE(card);
    down(centre(card));
    cache->waitForPreloads();
    up();
    clock.advanceSeconds(2.0);
    EXPECT_EQ(game->player->selectedCustomer, game->customersData.at(1));
    bool facial = false;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        facial = facial || dynamic_cast<SoapScene*>(child) != nullptr;
    EXPECT_TRUE(facial);
    EXPECT_EQ(cache->decodedHere(), std::vector<std::string>{});
    engine::Director::getInstance()->reset();
}

// The make-up scene decodes every category's grid icons ahead, and a category's grid what its
// unlocked cells put on the character, so neither opening a category nor tapping a cell decodes
// on the main thread; opening another category lets the images nobody chose go, so only the open
// category's stay decoded.
TEST_F(ScenePreload, AGridCategoryDecodesItsItemsAheadAndLetsTheUnchosenGoWhenAnotherOpens) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    GameManager* game = GameManager::sharedGameManager();
    // Which of the catalog's item images are decoded ahead, locked ones marked "-".
    const auto ahead = [cache](const auto& catalog) {
        std::string marks;
        for (const auto& item : catalog)
            marks += item->locked                                     ? '-'
                     : cache->isPreloaded(item->getInGameImageName()) ? 'y'
                                                                      : 'n';
        return marks;
    };
    open();
    cache->waitForPreloads();
    EXPECT_EQ(ahead(game->blushesData), "yyyy-----");
    EXPECT_EQ(ahead(game->hairData), "nnnn-----");
    const size_t decodedAtBuild = cache->decodedHere().size();
    makeup->onButtonHairOnClick(nullptr);
    EXPECT_EQ(cache->decodedHere().size(), decodedAtBuild) << cache->decodedHere().back();
    clock.advanceSeconds(1.5);
    EXPECT_EQ(ahead(game->blushesData), "nnnn-----") << "let go";
    EXPECT_EQ(ahead(game->hairData), "yyyy-----");

    cache->waitForPreloads();
    tapCell(2);
    clock.advanceSeconds(0.5);
    ASSERT_EQ(game->player->selectedHair, game->hairData.at(2));
    const std::string chosen = game->hairData.at(2)->getInGameImageName();
    const std::vector<std::string>& decoded = cache->decodedHere();
    EXPECT_EQ(std::count(decoded.begin() + long(decodedAtBuild), decoded.end(), chosen), 0)
        << chosen << " was decoded by the tap";
    EXPECT_EQ(ahead(game->hairData), "yyny-----") << "the chosen one taken";

    makeup->onButtonLensesClick(nullptr);
    EXPECT_EQ(ahead(game->hairData), "nnnn-----") << "the hairs not chosen let go";
    EXPECT_EQ(ahead(game->lensesData), "yyyy-----");
}

// The end game's replay builds the character selection again, whose images were let go when it
// went: the end game asks for them as it is built, so the replay tap does not decode them.
TEST_F(ScenePreload, TheEndGameDecodesTheSelectionAheadForTheReplay) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    engine::Director::getInstance()->runWithScene(EndGameScene::scene());
    for (const std::string& name : CharacterSelectionScene::images())
        EXPECT_TRUE(cache->isPreloaded(name) || cache->getTextureForKey(name)) << name;
    engine::Director::getInstance()->reset();
}
