// Log lines: outside text in a line can neither start another line nor reach a console raw.
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "support/LogCapture.h"

namespace {

TEST(Log, ControlCharactersReachTheSinkEscapedAndTheRestAsWritten) {
    // The literal with 0x7f and 0x01 is split because a hex escape takes in all hex digits that
    // follow, so the letters b and c would become part of it.
    const struct {
        const char* label;
        std::string text, logged;
    } cases[] = {
        {"plain", "SDK::Network id: 0 | Name: ADMOB", "SDK::Network id: 0 | Name: ADMOB"},
        {"a forged line", "Pet\nSDK::Saving Server Response : x",
         "Pet\\nSDK::Saving Server Response : x"},
        {"terminal escape", "\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"DEL and 0x01",
         std::string("a\x7f"
                     "b\x01"
                     "c"),
         "a\\x7fb\\x01c"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"UTF-8 stays", "Caf\xc3\xa9 \xe2\x9c\xa8", "Caf\xc3\xa9 \xe2\x9c\xa8"},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        log.clear();
        // The text goes in as an argument, so a percent sign in it would not be read as a format.
        engine::log("%.*s", static_cast<int>(c.text.size()), c.text.data());
        // A raw newline would show up here as a second line. Stopping at a wrong count also
        // protects the access to the first line below.
        ASSERT_EQ(log.count(), 1u) << c.label;
        EXPECT_EQ(log.lines()[0], c.logged) << c.label;
    }
}

} // namespace
