#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "core/RefPtr.h"
#include "input/TouchHold.h"
#include "nodes/Sprite.h"

namespace engine {
class Menu;
class MenuItem;
class Scene;
class ScrollView;
class Sprite;
class Touch;
} // namespace engine
class BaseItem;
class Customer;

// The category on show; the values are the stored ones.
enum MakeupMode : int32_t {
    MakeupBlush = 1,
    MakeupEyeShadow = 2,
    MakeupLipstick = 3,
    MakeupAccessory = 4,
    MakeupHair = 5,
    MakeupEarrings = 6,
    MakeupLenses = 7,
    // Tweezers in hand; the grid keeps the previous category's cells.
    MakeupPlucker = 8,
};

// The make-up scene: the character from the shoulders up, a strip of eight category buttons on
// the table, a scrolling grid of the category's items on the left. A cell tap puts the item on
// the character and records it in the player; blush and eye shadow come with a brush that paints
// them in, the tweezers pluck the stray brow hairs. Node members are not owned (the arrays of
// cells and hairs are); a member is null until its node exists and after it is removed.
class MakeupScene : public BaseScene {
public:
    static engine::Scene* scene();
    static MakeupScene* create();
    ~MakeupScene() override;
    // The images building it uses, for the screen before it to preload.
    static std::vector<std::string> images(const Customer& customer);

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void nextBtnPressed(engine::Ref* sender) override;

    void setContent();
    void setGridStructure();
    void addButtons();
    // (Re)fills the grid with the items for the current makeupMode.
    void populateScrollView(const std::vector<BaseItem*>& items);
    void startupCallback();
    void addProgressBar();
    void playRandomSound();

    // The category strip.
    void onButtonBlushOnClick(engine::Ref* sender);
    void onButtonEyeShadowClick(engine::Ref* sender);
    void onButtonLipstickClick(engine::Ref* sender);
    void onButtonAccessoryOnClick(engine::Ref* sender);
    void onButtonEaringsClick(engine::Ref* sender);
    void onButtonHairOnClick(engine::Ref* sender);
    void onButtonLensesClick(engine::Ref* sender);
    void onButtonPluckerClick(engine::Ref* sender);

    // The grid cells, one handler per category.
    void blushButtonClick(engine::Ref* sender);
    void eyeShadeButtonClick(engine::Ref* sender);
    void lipstickButtonClick(engine::Ref* sender);
    void accessoryOnClick(engine::Ref* sender);
    void hairOnClick(engine::Ref* sender);
    void earingsClick(engine::Ref* sender);
    void lensesClick(engine::Ref* sender);

    void describeState(json_t* state) const override;

    // Where a cell handler puts its item (a table in the source).
    struct ItemPlacement;

    MakeupMode makeupMode = MakeupBlush;
    // A finger holds the category's brush or the tweezers.
    bool isDragging() const { return drag.isHeld(); }
    std::vector<BaseItem*> gridItems; // a catalog of the game manager, not owned
    std::vector<engine::RefPtr<engine::MenuItem>> gridCells;
    std::vector<engine::RefPtr<engine::Sprite>> browHairs; // not yet plucked
    engine::Sprite* plucker = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* closedEyesSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* gridPanel = nullptr;
    engine::ScrollView* gridScrollView = nullptr;
    engine::Menu* gridMenu = nullptr;
    engine::Sprite* lipstickSprite = nullptr;
    engine::Sprite* blushSprite = nullptr;
    engine::Sprite* eyeshadeSprite = nullptr;
    engine::Sprite* accessorySprite = nullptr;
    engine::Sprite* earingSprite = nullptr;
    engine::Sprite* lenseSprite = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* blushBrush = nullptr;
    engine::Sprite* eyeshadowBrush = nullptr;

private:
    void switchCategory(MakeupMode mode);
    void sendBrushAway(engine::Sprite* brush);
    // The common checks of a cell tap: the item to apply, or null when the tap does nothing.
    BaseItem* itemForCell(engine::Ref* sender);
    // Replaces the category's sprite on the character by the item's image.
    engine::Sprite* putOn(const ItemPlacement& placement, const BaseItem* item);
    void bringBrush(engine::Sprite* MakeupScene::*brush, const char* name, const char* image,
                    int z);

    void paintWith(engine::Sprite* brush, engine::Sprite* colour, engine::Vec2 point);
    void pluckWith(engine::Vec2 pointOnFace);
    // The brush or tweezers the category drags, or null.
    engine::Sprite* toolInHand() const;
    // Of these touches, the one of the finger that holds the tool.
    engine::Touch* dragFinger(const std::vector<engine::Touch*>& touches) const;

    // The images the grid's unlocked items put on the character, decoded ahead while the
    // category shows, so a tap on a cell only draws; let go when another category opens.
    std::vector<std::string> itemImagesAhead_;
    void decodeItemImagesAhead(const std::vector<BaseItem*>& items);

    // The finger dragging a tool and the tool; other fingers leave it alone.
    engine::TouchHold<engine::Sprite> drag;
    // A point of the background given as fractions of the scene size.
    engine::Vec2 at(float fx, float fy) const;
};
