// The pack is reproducible: a second run of the generator writes the same bytes.

#include "AssetTable.h"
#include "PackFiles.h"
#include "support/ChildProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace assets_test {
namespace {

namespace fs = std::filesystem;

TEST(Generator, SecondRunWritesIdenticalFiles) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path out =
        fs::temp_directory_path() / ("glamzy_assets_test_" + std::to_string(::getpid()));
    // Clears leftovers, so an old file cannot pass for new output.
    fs::remove_all(out);
    const std::string command =
        testsupport::childCommand(GLAMZY_ASSET_GENERATOR) + " \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const assets::AssetEntry& entry : assets::assetTable()) {
        const std::string again = readFile((out / "Images" / entry.path).string());
        // Two unreadable files both read as empty and would compare equal, so emptiness is checked
        // on its own.
        EXPECT_FALSE(again.empty()) << entry.path;
        EXPECT_TRUE(again == readFile(resolve(entry.path)))
            << entry.path << " differs between runs";
    }
    fs::remove_all(out);
}

} // namespace
} // namespace assets_test
