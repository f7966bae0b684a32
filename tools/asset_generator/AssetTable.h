#pragma once
// Every file of the stand-in resource pack, as data: one row per file.
// Paths are relative to the resource directory "Images" (the game's own names, without a
// leading "Images/"); the generator writes them under <pack>/Images/.

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct ParticleSettings;

enum class Kind { Image, Sound, Particles, Font, Text };

// The painter that draws an image (see Painters.h).
enum class Art {
    Background,
    RoundButton,
    WordButton,
    Panel,
    GridBackdrop,
    GatePanel,
    KeypadTray,
    PrizePanel,
    PromoScene,
    Transparent,
    AppIcon,
    Banner,
    Face,
    Eyes,
    Blink,
    Dress,
    OwnHair,
    Card,
    Blush,
    EyeShadow,
    Lipstick,
    Lens,
    Earring,
    Accessory,
    Hair,
    Lock,
    Tick,
    Cross,
    Star,
    LoadingCircle,
    Arrow,
    Beads,
    Title,
    Frame,
    Dot,
    Shower,
    Dirt,
    Mask,
    Cucumber,
    Bowl,
    MaskBrush,
    Pimple,
    Popper,
    CreamBottle,
    CreamBlob,
    CreamOnFace,
    Steamer,
    SteamerSwitch,
    SteamPuff,
    Table,
    ProgressFrame,
    ProgressFill,
    ProgressTop,
    BrowHair,
    MakeupBrush,
    Plucker,
    Sheet,
    Board,
    Tile,
};

// Pictogram drawn on a round button.
enum class Icon {
    None,
    Menu,
    Camera,
    Home,
    Sound,
    SoundOff,
    Replay,
    Next,
    Back,
    Play,
    Close,
    Yes,
    No,
    Share,
    // category tiles of the make-up strip
    Blush,
    EyeShadow,
    Lipstick,
    Crown,
    Earring,
    HairStyle,
    Lens,
    Tweezers
};

struct ImageRecipe {
    Art art = Art::Transparent;
    int width = 0;
    int height = 0;
    uint32_t colour = 0; // 0xRRGGBB, the main colour
    uint32_t accent = 0; // 0xRRGGBB, a second colour
    Icon icon = Icon::None;
    std::string label; // word written on the image, if any
    int variant = 0;   // character index (0-3) or catalog item index (0-8)
    bool thumbnail = false;
};

enum class Wave { Click, Shutter, Fanfare, Water, Brush, Suck, Voice, Music };

struct SoundRecipe {
    Wave wave = Wave::Click;
    float seconds = 0.f;
    float pitch = 440.f; // base frequency in Hz
    int variant = 0;     // makes clips of the same kind differ
};

struct AssetEntry {
    std::string path;
    Kind kind = Kind::Image;
    ImageRecipe image;
    SoundRecipe sound;
    const ParticleSettings* particles = nullptr;
    std::vector<std::string> fontSources; // first existing file is copied
};

// The whole pack, in a fixed order.
const std::vector<AssetEntry>& assetTable();
// The row for a path, or null.
const AssetEntry* findAsset(const std::string& path);

// The design screen every background is drawn for.
constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;

} // namespace assets
