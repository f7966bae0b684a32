#include "AssetTable.h"

#include "ParticleSettings.h"

#include <cstdio>
#include <unordered_map>

namespace assets {
namespace {

struct ImageRow {
    const char* path;
    Art art;
    int width, height;
    uint32_t colour, accent;
    Icon icon;
    const char* label;
};

constexpr int W = kDesignWidth;
constexpr int H = kDesignHeight;

// Images with a fixed name. Sizes are chosen so that the fractional layouts of the scenes fit
// the 768 x 1024 design screen.
const ImageRow kImages[] = {
    // Shared chrome
    {"BaseScene/button_menu.png", Art::RoundButton, 90, 90, 0xFF6FA8, 0xFFFFFF, Icon::Menu, ""},
    {"BaseScene/button_camera.png", Art::RoundButton, 90, 90, 0x7FB3FF, 0xFFFFFF, Icon::Camera, ""},
    {"BaseScene/button_home.png", Art::RoundButton, 90, 90, 0xFFB347, 0xFFFFFF, Icon::Home, ""},
    {"BaseScene/button_sound.png", Art::RoundButton, 90, 90, 0x6CD4A4, 0xFFFFFF, Icon::Sound, ""},
    {"BaseScene/button_sound_off.png", Art::RoundButton, 90, 90, 0x9E9E9E, 0xFFFFFF, Icon::SoundOff,
     ""},
    {"BaseScene/button_replay.png", Art::RoundButton, 90, 90, 0xB388FF, 0xFFFFFF, Icon::Replay, ""},
    {"BaseScene/button_next.png", Art::RoundButton, 120, 120, 0x4CAF50, 0xFFFFFF, Icon::Next, ""},
    {"BaseScene/button_back.png", Art::RoundButton, 120, 120, 0xFF7043, 0xFFFFFF, Icon::Back, ""},
    {"Grid/lock.png", Art::Lock, 56, 64, 0xFFC107, 0x795548, Icon::None, ""},
    {"Particles/spark.png", Art::Dot, 32, 32, 0xFFFFFF, 0xFFF3B0, Icon::None, ""},
    {"Particles/drop.png", Art::Dot, 16, 16, 0xB3E5FC, 0xFFFFFF, Icon::None, ""},
    // Main menu
    {"0_MainMenuScene/splash_background.png", Art::Background, W, H, 0xFFD1E8, 0xFF8FC7, Icon::None,
     ""},
    {"0_MainMenuScene/menu_icon_play.png", Art::RoundButton, 220, 220, 0xFF4F9A, 0xFFFFFF,
     Icon::Play, "PLAY"},
    // Two lines each, so the three labels share one size.
    {"0_MainMenuScene/menu_icon_morefun.png", Art::WordButton, 220, 110, 0x7E57C2, 0xFFFFFF,
     Icon::None, "MORE\nFUN"},
    {"0_MainMenuScene/button_daily_dailybonus.png", Art::WordButton, 220, 110, 0xFFA000, 0xFFFFFF,
     Icon::None, "DAILY\nBONUS"},
    {"0_MainMenuScene/button_feedback.png", Art::WordButton, 220, 110, 0x26A69A, 0xFFFFFF,
     Icon::None, "RATE\nUS"},
    {"0_MainMenuScene/beads.png", Art::Beads, 160, 160, 0xFFFFFF, 0xF48FB1, Icon::None, ""},
    {"0_MainMenuScene/title.png", Art::Title, 600, 200, 0xFF4F9A, 0xFFFFFF, Icon::None, "Glamzy"},
    // Character selection
    {"1_CharacterSelectionScene/bg_seletion.png", Art::Background, W, H, 0xE1F5FE, 0x81D4FA,
     Icon::None, ""},
    // Facial scene
    {"2_FacialModeScene/background_Facial.png", Art::Background, W, H, 0xE0F7FA, 0x80DEEA,
     Icon::None, ""},
    {"2_FacialModeScene/Table.png", Art::Table, W, 180, 0xBCAAA4, 0x8D6E63, Icon::None, ""},
    {"2_FacialModeScene/arrow.png", Art::Arrow, 120, 80, 0xFF5252, 0xFFFFFF, Icon::None, ""},
    // Dark mud, so it stands out at a contrast of 2 or more even on the deepest skin.
    {"2_FacialModeScene/1_SoapScene/Dirt.png", Art::Dirt, 320, 320, 0x3B2620, 0x24160F, Icon::None,
     ""},
    {"2_FacialModeScene/1_SoapScene/Shower.png", Art::Shower, 170, 320, 0xB0BEC5, 0x78909C,
     Icon::None, ""},
    // Mask and cream are drawn in face coordinates round the scene's centre for them: tall enough
    // for the mask to reach over the chin; the cream stays below the fringe.
    {"2_FacialModeScene/2_MaskScene/Mask.png", Art::Mask, 320, 530, 0x9CCC65, 0x7CB342, Icon::None,
     ""},
    {"2_FacialModeScene/2_MaskScene/Cucumber.png", Art::Cucumber, 100, 100, 0xC5E1A5, 0x558B2F,
     Icon::None, ""},
    {"2_FacialModeScene/2_MaskScene/Mask_bowl.png", Art::Bowl, 220, 140, 0xFFFFFF, 0x9CCC65,
     Icon::None, ""},
    {"2_FacialModeScene/2_MaskScene/Mask_brush.png", Art::MaskBrush, 90, 260, 0xA1887F, 0x9CCC65,
     Icon::None, ""},
    // A dark red rim that shows on fair skin and a pale head that shows on deep skin.
    {"2_FacialModeScene/3_PimplePopperScene/Pimple.png", Art::Pimple, 28, 28, 0x8E1B1B, 0xFFF59D,
     Icon::None, ""},
    {"2_FacialModeScene/3_PimplePopperScene/Pimple_popper.png", Art::Popper, 80, 260, 0xCFD8DC,
     0x607D8B, Icon::None, ""},
    {"2_FacialModeScene/4_CreamScene/Cream_bottle.png", Art::CreamBottle, 140, 220, 0xF8BBD0,
     0xFFFFFF, Icon::None, "CREAM"},
    {"2_FacialModeScene/4_CreamScene/Cream_blob.png", Art::CreamBlob, 110, 90, 0xFFFDE7, 0xF8BBD0,
     Icon::None, ""},
    {"2_FacialModeScene/4_CreamScene/Cream_on_face.png", Art::CreamOnFace, 300, 490, 0xFFFDF5,
     0xFFFFFF, Icon::None, ""},
    {"2_FacialModeScene/5_SteamerScene/Steamer.png", Art::Steamer, 220, 320, 0x90CAF9, 0x1E88E5,
     Icon::None, ""},
    {"2_FacialModeScene/5_SteamerScene/Turn_on_button.png", Art::SteamerSwitch, 120, 120, 0x43A047,
     0xFFFFFF, Icon::None, "ON"},
    // The make-up scene turns the bar across at (0.6 W, 0.25 H): 240 points long it ends clear of
    // the next button on its right and of the grid on its left.
    {"2_FacialModeScene/Progressbar/progress_bar.png", Art::ProgressFrame, 50, 240, 0xFFFFFF,
     0xF06292, Icon::None, ""},
    {"2_FacialModeScene/Progressbar/progress_bar_loader.png", Art::ProgressFill, 32, 224, 0xEC407A,
     0xFF80AB, Icon::None, ""},
    {"2_FacialModeScene/Progressbar/Top.png", Art::ProgressTop, 50, 240, 0xFFFFFF, 0xF06292,
     Icon::None, ""},
    // Make-up scene
    {"3_MakeupScene/bg.png", Art::Background, W, H, 0xFCE4EC, 0xF48FB1, Icon::None, ""},
    // The grid's column of cells is centred at x 149 whatever the panel's width; panel, cells and
    // backdrop end left of x 202, clear of the left earring, eye and cheek of every character.
    // The panel's width is also the grid's scroll view, which takes the drags that begin on it.
    {"3_MakeupScene/grid_transparent.png", Art::Transparent, 110, 520, 0, 0, Icon::None, ""},
    {"3_MakeupScene/GRid/BG.png", Art::GridBackdrop, 128, 580, 0xFFFFFF, 0xF06292, Icon::None, ""},
    {"3_MakeupScene/transparent_box.png", Art::Panel, 96, 100, 0xFFF0F6, 0xF8BBD0, Icon::None, ""},
    {"3_MakeupScene/hair_on_eyes.png", Art::BrowHair, 6, 22, 0x3E2723, 0x3E2723, Icon::None, ""},
    {"3_MakeupScene/Blushon_brush.png", Art::MakeupBrush, 90, 260, 0xF48FB1, 0x6D4C41, Icon::None,
     ""},
    {"3_MakeupScene/Eyeshadow_brush.png", Art::MakeupBrush, 70, 240, 0xB39DDB, 0x37474F, Icon::None,
     ""},
    {"3_MakeupScene/Plucker-open.png", Art::Plucker, 110, 220, 0xB0BEC5, 0x546E7A, Icon::None, ""},
    {"Grid/Buttons/Table.png", Art::Table, W, 160, 0xF8BBD0, 0xC2185B, Icon::None, ""},
    {"Grid/Buttons/button_Plucker.png", Art::WordButton, 120, 120, 0x90A4AE, 0xFFFFFF,
     Icon::Tweezers, "TWEEZERS"},
    {"Grid/Buttons/Blush-on.png", Art::WordButton, 120, 120, 0xF06292, 0xFFFFFF, Icon::Blush,
     "BLUSH"},
    {"Grid/Buttons/Eyeshadow.png", Art::WordButton, 120, 120, 0x9575CD, 0xFFFFFF, Icon::EyeShadow,
     "EYES"},
    {"Grid/Buttons/Lipstick.png", Art::WordButton, 120, 120, 0xE53935, 0xFFFFFF, Icon::Lipstick,
     "LIPS"},
    {"Grid/Buttons/button_Accessories.png", Art::WordButton, 120, 120, 0xFFB300, 0xFFFFFF,
     Icon::Crown, "CROWNS"},
    {"Grid/Buttons/button_Earrings.png", Art::WordButton, 120, 120, 0x26C6DA, 0xFFFFFF,
     Icon::Earring, "EARRINGS"},
    {"Grid/Buttons/button_Hair-styles.png", Art::WordButton, 120, 120, 0x8D6E63, 0xFFFFFF,
     Icon::HairStyle, "HAIR"},
    {"Grid/Buttons/button_Lenses.png", Art::WordButton, 120, 120, 0x42A5F5, 0xFFFFFF, Icon::Lens,
     "LENSES"},
    // End game
    {"4_EndGame/bg_endgame.png", Art::Background, W, H, 0xFFF3E0, 0xFFB74D, Icon::None, ""},
    // Centred on the screen, the frame fits between the bottom edge's next button (its top at
    // 107) and the icon banner (from 922 up).
    // Deep violet: every character's dress is a light colour and must stand apart from it.
    {"4_EndGame/frame.png", Art::Frame, 700, 804, 0x5E35B1, 0x311B92, Icon::None, ""},
    {"4_EndGame/fb-button.png", Art::WordButton, 180, 80, 0x3B5998, 0xFFFFFF, Icon::None, "SHARE"},
    {"4_EndGame/button_replay.png", Art::RoundButton, 100, 100, 0xB388FF, 0xFFFFFF, Icon::Replay,
     ""},
    // Exit dialog and item popup
    // The exit dialog lays this over its own square colour layer (0.7 x 0.4 of the window's
    // width): large enough that even its rounded corners cover the layer's.
    {"Popup/background.png", Art::Panel, 580, 350, 0xFFF8E1, 0xEC407A, Icon::None, ""},
    {"Popup/yes.png", Art::WordButton, 130, 70, 0x43A047, 0xFFFFFF, Icon::Yes, "YES"},
    {"Popup/no.png", Art::WordButton, 130, 70, 0xE53935, 0xFFFFFF, Icon::No, "NO"},
    // The item popup rests with its panel centred at 0.7 of the window's height (the panel is
    // squeezed to 0.9), so the panel stays under 682 points; its grid's first row stays inside
    // the scroll content only while a box is under 129 points tall. The grid fills the lower half
    // of the panel; the title fills the upper.
    {"Grid/grid_background.png", Art::Panel, 600, 660, 0xFFF0F6, 0xEC407A, Icon::None, "PICK ONE"},
    {"Grid/grid_cross.png", Art::Cross, 70, 70, 0xE53935, 0xFFFFFF, Icon::None, ""},
    {"Grid/grid_item_box.png", Art::Panel, 120, 120, 0xFFFFFF, 0xF48FB1, Icon::None, ""},
    // Daily bonus
    {"DailyBonus/background.png", Art::Panel, 560, 150, 0xFFF8E1, 0xFFA000, Icon::None,
     "Play daily to unlock!"},
    // The message's three text lines sit between its okay button and its top. The board's strip
    // steps 1.35 day boxes per day from its right end and shows 0.69 board widths from 160 points
    // in: a 95-point day box on a 700-point board puts day 1 just inside the strip's left end and
    // days 1-4 whole inside it, the fifth beyond (the box's transparent sides take the rounding).
    // The strip row lies 0.18 board heights above the last day's box, which decides the board's
    // height; the board's art fills the corner left of the strip and the part under the last day.
    // The message's text (a size the game sets) and okay button need the height; the top and
    // bottom carry a present, a ribbon and sparkles.
    {"DailyBonus/Popup/background.png", Art::PrizePanel, 560, 500, 0xFFF8E1, 0xFFA000, Icon::None,
     "WELL DONE!"},
    {"DailyBonus/Popup/okay.png", Art::WordButton, 170, 64, 0x43A047, 0xFFFFFF, Icon::None, "OKAY"},
    {"DailyBonus/StatusBoard/background.png", Art::Board, 700, 640, 0xFFF3E0, 0xFB8C00, Icon::None,
     "DAILY BONUS\nCome back every day for a new surprise!"},
    {"DailyBonus/StatusBoard/cross.png", Art::Cross, 64, 64, 0xE53935, 0xFFFFFF, Icon::None, ""},
    {"DailyBonus/StatusBoard/day_box.png", Art::Tile, 95, 100, 0xFFFFFF, 0xFFB74D, Icon::None, ""},
    {"DailyBonus/StatusBoard/box_last.png", Art::Panel, 130, 100, 0xFFF59D, 0xF57F17, Icon::None,
     ""},
    {"DailyBonus/StatusBoard/tick.png", Art::Tick, 110, 110, 0x43A047, 0xFFFFFF, Icon::None, ""},
    // House ads
    {"BrivoHouseAds/Brivo_House_Banner_Portrait.png", Art::Banner, W, 100, 0x5E35B1, 0xFFFFFF,
     Icon::None, "Brivo Apps - more games!"},
    {"BrivoHouseAds/Brivo_House_Interstitial_Portrait.png", Art::Panel, 640, 900, 0xEDE7F6,
     0x5E35B1, Icon::None, "Brivo Apps"},
    {"BrivoHouseAds/Brivo_House_interstitial_close.png", Art::Cross, 70, 70, 0x424242, 0xFFFFFF,
     Icon::None, ""},
    {"BrivoHouseAds/Googleplay.png", Art::WordButton, 200, 70, 0x212121, 0xFFFFFF, Icon::None,
     "Google Play"},
    {"BrivoHouseAds/Appstore.png", Art::WordButton, 200, 70, 0x212121, 0xFFFFFF, Icon::None,
     "App Store"},
    // Cross promotion
    {"CrossPromoX/splash-brivoapps-portrait.png", Art::Background, W, H, 0xD1C4E9, 0x7E57C2,
     Icon::None, "Brivo Apps"},
    {"CrossPromoX/splash-brivoapps-landscape.png", Art::Background, H, W, 0xD1C4E9, 0x7E57C2,
     Icon::None, "Brivo Apps"},
    {"CrossPromoX/splash-fizzwick-portrait.png", Art::Background, W, H, 0xFFE0B2, 0xFB8C00,
     Icon::None, "Fizzwick Games"},
    {"CrossPromoX/splash-fizzwick-landscape.png", Art::Background, H, W, 0xFFE0B2, 0xFB8C00,
     Icon::None, "Fizzwick Games"},
    {"CrossPromoX/cpx_scene_brivo_portrait.png", Art::PromoScene, W, H, 0xC5CAE9, 0x3F51B5,
     Icon::None, ""},
    {"CrossPromoX/cpx_scene_brivo_landscape.png", Art::PromoScene, H, W, 0xC5CAE9, 0x3F51B5,
     Icon::None, ""},
    {"CrossPromoX/cpx_scene_fizzwick_portrait.png", Art::PromoScene, W, H, 0xFFF9C4, 0xFBC02D,
     Icon::None, ""},
    {"CrossPromoX/cpx_scene_fizzwick_landscape.png", Art::PromoScene, H, W, 0xFFF9C4, 0xFBC02D,
     Icon::None, ""},
    {"CrossPromoX/cpx_banner_brivoapps_portrait.png", Art::Banner, W, 102, 0x5E35B1, 0xFFFFFF,
     Icon::None, "More games by Brivo Apps"},
    {"CrossPromoX/cpx_banner_brivoapps_landscape.png", Art::Banner, H, 77, 0x5E35B1, 0xFFFFFF,
     Icon::None, "More games by Brivo Apps"},
    {"CrossPromoX/cpx_banner_fizzwick_portrait.png", Art::Banner, W, 102, 0xEF6C00, 0xFFFFFF,
     Icon::None, "More games by Fizzwick Games"},
    {"CrossPromoX/cpx_banner_fizzwick_landscape.png", Art::Banner, H, 77, 0xEF6C00, 0xFFFFFF,
     Icon::None, "More games by Fizzwick Games"},
    {"CrossPromoX/cpx_scene_play_button.png", Art::WordButton, 200, 90, 0x43A047, 0xFFFFFF,
     Icon::Play, "PLAY"},
    // Deep navy dots: the loading screen shows it at 0.45 over the orange and the purple splash.
    {"CrossPromoX/loading_circle.png", Art::LoadingCircle, 160, 160, 0x3949AB, 0x1A237E, Icon::None,
     ""},
    {"CrossPromoX/star.png", Art::Star, 32, 32, 0xFFEB3B, 0xFFFFFF, Icon::None, ""},
    {"Icon-144.png", Art::AppIcon, 144, 144, 0xFF4F9A, 0xFFFFFF, Icon::None, "G"},
    {"Icon@2x.png", Art::AppIcon, 114, 114, 0xFF4F9A, 0xFFFFFF, Icon::None, "G"},
    // Privacy notice and parental gate
    // The main menu shows it at 0.7: 56 points tall, a target a parent hits at once.
    {"BrivoParentalControls/ppx_showBtn.png", Art::WordButton, 200, 80, 0x546E7A, 0xFFFFFF,
     Icon::None, "PRIVACY"},
    // The text view fills 0.4 of the panel's height from 1.9 accept-button heights up: 700 is
    // tall enough for the whole notice without scrolling; the header reaches down to 40 points
    // above the text. The view starts a tenth of the button's width in, so a 300-point button
    // gives the text the margin it has on the right. The sheet's thin frame leaves the link in
    // the bottom-left corner on white.
    {"BrivoParentalControls/ppx_background.png", Art::Sheet, 640, 700, 0xFFFFFF, 0x546E7A,
     Icon::None, ""},
    {"BrivoParentalControls/ppx_header.png", Art::Banner, 640, 170, 0x546E7A, 0xFFFFFF, Icon::None,
     "Privacy"},
    {"BrivoParentalControls/ppx_accept.png", Art::WordButton, 300, 110, 0x43A047, 0xFFFFFF,
     Icon::Yes, "ACCEPT"},
    // The gate places its keys by fractions of one key (110 x 80): three columns from 0.9 to
    // 3.35 key widths with 0 and Done under the middle and right ones, rows up to 5.15 key
    // heights. The keypad base is sized to hold them (4.25 x 5.3 keys), and the panel leaves room
    // above it for the question at 0.62 and the result at 0.74 of its height.
    {"BrivoParentalControls/pgx_background.png", Art::GatePanel, 640, 800, 0xE3F2FD, 0x1565C0,
     Icon::None, "FOR GROWN-UPS\nSolve the sum to go on"},
    {"BrivoParentalControls/pgx_keypad_base.png", Art::KeypadTray, 468, 424, 0xBBDEFB, 0x1565C0,
     Icon::None, ""},
    {"BrivoParentalControls/pgx_btn_default.png", Art::WordButton, 110, 80, 0x1E88E5, 0xFFFFFF,
     Icon::None, ""},
    {"BrivoParentalControls/pgx_btn_pressed.png", Art::WordButton, 110, 80, 0x0D47A1, 0xFFFFFF,
     Icon::None, ""},
    {"BrivoParentalControls/pgx_edit_box.png", Art::Panel, 180, 80, 0xFFFFFF, 0x1565C0, Icon::None,
     ""},
};

// The built-in promotion list's icons (the game's own choice of names).
constexpr int kPromoIcons = 10;
const uint32_t kPromoColours[kPromoIcons] = {0xEF5350, 0xAB47BC, 0x5C6BC0, 0x29B6F6, 0x26A69A,
                                             0x9CCC65, 0xFFCA28, 0xFF7043, 0x8D6E63, 0x78909C};

// Make-up catalogs: nine items each, a grid thumbnail and an in-game image per item.
struct CatalogRow {
    const char* folder; // under Grid/
    const char* prefix; // item name without the number
    Art art;
    int width, height; // in-game image
    uint32_t colours[9];
};

const CatalogRow kCatalogs[] = {
    {"Blush",
     "blush",
     Art::Blush,
     360,
     100,
     {0xFFB3C6, 0xFF8FAB, 0xF48FB1, 0xFF6F91, 0xE75480, 0xFFA07A, 0xF7A1C4, 0xDE5D83, 0xFFC0CB}},
    {"EyeShades",
     "eyeshade",
     Art::EyeShadow,
     320,
     90,
     {0x7B61FF, 0x4CC9F0, 0x80ED99, 0xFFB703, 0xC77DFF, 0x06D6A0, 0xF15BB5, 0x8D99AE, 0xFB8500}},
    {"Lipstick",
     "lipstick",
     Art::Lipstick,
     140,
     60,
     {0xD7263D, 0xB0062C, 0xFF4D6D, 0xC9184A, 0x9D0208, 0xE63946, 0xFF6B81, 0x800F2F, 0xF25C54}},
    {"Lenses",
     "lense",
     Art::Lens,
     300,
     100,
     {0x3A86FF, 0x2EC4B6, 0x8338EC, 0x6A994E, 0xA0522D, 0x9B5DE5, 0x00B4D8, 0xFF006E, 0x577590}},
    {"Earings",
     "earing",
     Art::Earring,
     440,
     200,
     {0xFFD700, 0xC0C0C0, 0xFF69B4, 0x00CED1, 0x9370DB, 0xFF4500, 0x7FFFD4, 0xE0115F, 0x50C878}},
    {"Accessories",
     "accessory",
     Art::Accessory,
     300,
     160,
     {0xFFD700, 0xFF69B4, 0x87CEEB, 0xFF6347, 0xBA55D3, 0x98FB98, 0xFFA500, 0xE6E6FA, 0xDC143C}},
    {"Hair",
     "hair",
     Art::Hair,
     680,
     600,
     {0x3B2314, 0xF4D03F, 0xA0522D, 0x1C1C1C, 0xD2691E, 0xFF69B4, 0x8E44AD, 0xC0392B, 0xF5DEB3}},
};
constexpr int kThumbSize = 90;

// The four characters: each part is its own image, sized to stack on the face.
struct CharacterPart {
    const char* file;
    Art art;
    int width, height;
};
const CharacterPart kCharacterParts[] = {
    {"character.png", Art::Face, 768, 790}, {"eye.png", Art::Eyes, 300, 70},
    {"blink.png", Art::Blink, 320, 110},    {"dress.png", Art::Dress, 600, 300},
    {"hair.png", Art::OwnHair, 680, 600},   {"character_grid.png", Art::Card, 150, 150},
};
constexpr int kCharacters = 4;

struct SoundRow {
    const char* path;
    Wave wave;
    float seconds;
    float pitch;
};
const SoundRow kSounds[] = {
    {"Sounds/btn_click.wav", Wave::Click, 0.08f, 1400.f},
    {"Sounds/camera_shutter.wav", Wave::Shutter, 0.35f, 900.f},
    {"Sounds/celebration.wav", Wave::Fanfare, 1.2f, 523.25f},
    {"Sounds/shower.wav", Wave::Water, 1.5f, 0.f},
    {"Sounds/Voices/Selct_a_Character.wav", Wave::Voice, 1.1f, 260.f},
    {"Sounds/SFX/Mask_Brush.wav", Wave::Brush, 0.8f, 0.f},
    {"Sounds/SFX/Pimple suck.wav", Wave::Suck, 0.3f, 600.f},
    {"Sounds/bgm_menu.wav", Wave::Music, 4.f, 261.63f},
    {"Sounds/bgm_gameplay.wav", Wave::Music, 4.f, 293.66f},
    {"Sounds/bgm_end.wav", Wave::Music, 4.f, 349.23f},
};
constexpr int kVoiceClips = 18;

struct ParticleRow {
    const char* path;
    const ParticleSettings* settings;
};
const ParticleRow kParticles[] = {
    {"Particles/sparkles.plist", &kSparkles},
    {"Particles/smoke.plist", &kSmoke},
    {"Particles/shower_particle 2.plist", &kShowerSpray},
    {"Particles/endgameParticle.plist", &kEndGameBurst},
    {"CrossPromoX/stars.plist", &kBannerStars},
};

struct FontRow {
    const char* path;
    const char* sources[2];
};
const FontRow kFonts[] = {
    {"fonts/Roboto-Bold.ttf",
     {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
      "/usr/share/fonts/truetype/roboto/hinted/Roboto-Bold.ttf"}},
    {"Fonts/GROBOLD.ttf",
     {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    {"CrossPromoX/Vani.ttf",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"}},
    // The families the code names (engine/assets/FontFamilies.cpp): "Arial" as a metric twin,
    // and the fallback for a font that is missing.
    {"fonts/LiberationSans-Regular.ttf",
     {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}},
    {"fonts/DejaVuSans.ttf",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}},
};

std::string numbered(const char* format, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

AssetEntry imageEntry(std::string path, Art art, int width, int height, uint32_t colour,
                      uint32_t accent, Icon icon, std::string label, int variant, bool thumbnail) {
    AssetEntry entry;
    entry.path = std::move(path);
    entry.kind = Kind::Image;
    entry.image = {art, width, height, colour, accent, icon, std::move(label), variant, thumbnail};
    return entry;
}

std::vector<AssetEntry> buildTable() {
    std::vector<AssetEntry> table;
    for (const ImageRow& row : kImages)
        table.push_back(imageEntry(row.path, row.art, row.width, row.height, row.colour, row.accent,
                                   row.icon, row.label, 0, false));
    for (int i = 0; i < kPromoIcons; ++i)
        table.push_back(imageEntry(numbered("CrossPromoX/promo_game_%d.png", i + 1), Art::AppIcon,
                                   80, 80, kPromoColours[i], 0xFFFFFF, Icon::None,
                                   numbered("%d", i + 1), i, false));
    for (int c = 0; c < kCharacters; ++c) {
        for (const CharacterPart& part : kCharacterParts)
            table.push_back(imageEntry(numbered("Characters/character_%d/", c + 1) + part.file,
                                       part.art, part.width, part.height, 0, 0, Icon::None, "", c,
                                       part.art == Art::Card));
        table.push_back(imageEntry(numbered("1_CharacterSelectionScene/skin_tone_%d.png", c + 1),
                                   Art::Card, 260, 320, 0, 0, Icon::None, "", c, false));
    }
    for (const CatalogRow& row : kCatalogs) {
        for (int i = 0; i < 9; ++i) {
            const std::string stem =
                std::string("Grid/") + row.folder + "/" + row.prefix + "_" + std::to_string(i + 1);
            table.push_back(imageEntry(stem + "_grid.png", row.art, kThumbSize, kThumbSize,
                                       row.colours[i], 0, Icon::None, "", i, true));
            table.push_back(imageEntry(stem + ".png", row.art, row.width, row.height,
                                       row.colours[i], 0, Icon::None, "", i, false));
        }
    }
    for (const SoundRow& row : kSounds) {
        AssetEntry entry;
        entry.path = row.path;
        entry.kind = Kind::Sound;
        entry.sound = {row.wave, row.seconds, row.pitch, 0};
        table.push_back(entry);
    }
    for (int i = 0; i < kVoiceClips; ++i) {
        AssetEntry entry;
        entry.path = numbered("Sounds/sound_%d.wav", i + 1);
        entry.kind = Kind::Sound;
        // Alternate high and low voices, each clip with its own syllable pattern.
        entry.sound = {Wave::Voice, 0.5f + 0.05f * static_cast<float>(i % 6),
                       (i % 2 == 0 ? 300.f : 220.f) + 8.f * static_cast<float>(i), i + 1};
        table.push_back(entry);
    }
    for (const ParticleRow& row : kParticles) {
        AssetEntry entry;
        entry.path = row.path;
        entry.kind = Kind::Particles;
        entry.particles = row.settings;
        table.push_back(entry);
    }
    for (const FontRow& row : kFonts) {
        AssetEntry entry;
        entry.path = row.path;
        entry.kind = Kind::Font;
        entry.fontSources = {row.sources[0], row.sources[1]};
        table.push_back(entry);
    }
    AssetEntry json;
    json.path = "SampleJson.txt";
    json.kind = Kind::Text;
    table.push_back(json);
    return table;
}

} // namespace

const std::vector<AssetEntry>& assetTable() {
    static const std::vector<AssetEntry> table = buildTable();
    return table;
}

const AssetEntry* findAsset(const std::string& path) {
    static const std::unordered_map<std::string, const AssetEntry*> index = [] {
        std::unordered_map<std::string, const AssetEntry*> map;
        for (const AssetEntry& entry : assetTable())
            map.emplace(entry.path, &entry);
        return map;
    }();
    auto it = index.find(path);
    return it == index.end() ? nullptr : it->second;
}

} // namespace assets
