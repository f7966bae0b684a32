// The game's sources may only name resources that the generated pack contains.

#include "PackFiles.h"
#include "ResourceScanner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace assets_test {
namespace {

namespace fs = std::filesystem;

TEST(ResourceScanner, FindsLiteralsAndExpandsPlaceholders) {
    // The raw string keeps backslashes as a source file would hold them. The bare ".png", the log
    // format and "not a resource" are there to be skipped.
    const std::string source = R"(
        auto* a = Sprite::create("BaseScene/button_menu.png");
        snprintf(buf, sizeof buf, "Grid/Blush/%s_grid.png", item->imageName);
        snprintf(buf, sizeof buf, "Sounds/sound_%d.wav", n);
        snprintf(buf, sizeof buf, "Day%02d/box.png", n);
        std::string icon = writablePath + name + ".png";
        log("loaded %s", "not a resource");
        const char* quoted = "say \"hi\".txt";
        ParticleSystem::create("Particles/missing.plist");
    )";
    const std::vector<ResourceReference> refs = findResourceReferences(source);
    std::vector<std::string> literals;
    for (const ResourceReference& ref : refs)
        literals.push_back(ref.literal);
    // Vector equality also fixes the order of appearance, which the indexes into refs below rely
    // on. The literal keeps its backslashes, because escapes are not decoded.
    EXPECT_EQ(literals,
              (std::vector<std::string>{"BaseScene/button_menu.png", "Grid/Blush/%s_grid.png",
                                        "Sounds/sound_%d.wav", "Day%02d/box.png",
                                        R"(say \"hi\".txt)", "Particles/missing.plist"}));

    // No name here fits refs[5], the missing particle file, so it serves as the negative case.
    const std::vector<std::string> names = {"BaseScene/button_menu.png",
                                            "Grid/Blush/blush_5_grid.png", "Sounds/sound_12.wav",
                                            "Day07/box.png"};
    // Stops the test before refs is indexed if the scan found a different number.
    ASSERT_EQ(refs.size(), 6u);
    EXPECT_TRUE(matchesAny(refs[0], names));
    EXPECT_FALSE(refs[0].templated);
    EXPECT_TRUE(matchesAny(refs[1], names));
    EXPECT_TRUE(refs[1].templated);
    EXPECT_TRUE(matchesAny(refs[2], names));
    EXPECT_TRUE(matchesAny(refs[3], names));
    EXPECT_FALSE(matchesAny(refs[5], names));
    // A placeholder stands for one path segment or one number, nothing more.
    EXPECT_FALSE(matchesAny(refs[1], {"Grid/Blush/deep/blush_5_grid.png"}));
    // %d turns into digits only, so sound_12 fits and sound_x does not.
    EXPECT_FALSE(matchesAny(refs[2], {"Sounds/sound_x.wav"}));
}

TEST(GameSources, NameOnlyResourcesOfThePack) {
    const std::vector<std::string>& names = packNames();
    // With an empty pack every reference would be reported as missing, so the test stops here and
    // names the folder it looked in.
    ASSERT_FALSE(names.empty()) << "no pack at " << packRoot();
    int checked = 0;
    for (const char* dir : {"jni", "ads", "backend", "bridges", "privacy"}) {
        const fs::path root = fs::path(GLAMZY_SOURCE_DIR) / dir;
        std::error_code error;
        // The error_code overload reports failure without throwing, and a directory that is absent
        // is skipped.
        if (!fs::is_directory(root, error)) continue;
        // Both the constructor and increment() report through error, so a failure ends the walk of
        // this directory instead of throwing.
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            const std::string ext = it->path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
            // The returned references own their strings and patterns, so they outlast the
            // temporary file text they were scanned from.
            for (const ResourceReference& ref :
                 findResourceReferences(readFile(it->path().string()))) {
                ++checked;
                EXPECT_TRUE(matchesAny(ref, names))
                    << it->path().string() << " names \"" << ref.literal << "\", not in the pack";
            }
        }
    }
    // The count goes into the test report for information; no expectation depends on it.
    RecordProperty("references", checked);
}

} // namespace
} // namespace assets_test
