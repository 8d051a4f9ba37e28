/*
 * Checks the conversion of whole numbers to text and back, and the exact comparison of texts. One
 * table of inputs drives both the free parsing functions and a label inside a small run, so the
 * number a label reports for its caption cannot drift from what the functions return for the same
 * text.
 */
#include "model/run.hpp"
#include "model/text.hpp"
#include "tests/support/set_up.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace zarnith {
namespace {

TEST(Text, WritesTheShortestWholeNumber) {
    EXPECT_EQ(writeNumber(4), "4");
    EXPECT_EQ(writeNumber(-1), "-1");
    EXPECT_EQ(writeNumber(0), "0");
    EXPECT_EQ(writeNumber(-5), "-5");
    EXPECT_EQ(writeNumber(250), "250");
}

struct ParseCase {
    const char* text;
    // Stays 0 whenever number is false, so a strict result of 0 alone cannot tell "0" from "abc".
    Number strict;
    bool number;
    // The number the text begins with: "100%" gives 100 and "1.5" gives 1. Digits beyond 64 bits
    // give 0, not the nearest limit.
    Number lenient;
};

TEST(Text, ParsesStrictlyAndLeniently) {
    const ParseCase cases[] = {
        {"12", 12, true, 12},
        {"-3", -3, true, -3},
        {"0", 0, true, 0},
        {" 7 ", 7, true, 7},
        {"+5", 5, true, 5},
        {"007", 7, true, 7},
        {"", 0, false, 0},
        {"100%", 0, false, 100},
        {"-", 0, false, 0},
        {"abc", 0, false, 0},
        {"5 5", 0, false, 5},
        {"  -2x", 0, false, -2},
        {"1.5", 0, false, 1},
        {"%5", 0, false, 0},
        {"99999999999999999999", 0, false, 0},
        {"-9223372036854775808", INT64_MIN, true, INT64_MIN},
        {"9223372036854775807", INT64_MAX, true, INT64_MAX},
        {"9223372036854775808", 0, false, 0},
        {"-9223372036854775809", 0, false, 0},
    };
    // A label parses its caption once, as it is written, by the same rules.
    struct Sheet final : Screen {
        explicit Sheet(zarnith::Run& run) : Screen(run, {.id = ScreenId::sel}) {}
        Label value{*this, {.name = "value", .caption = "5"}};
    };
    Host host;
    // The factory builds a Sheet whatever id it is asked for, which is what makes the static_cast
    // below valid.
    zarnith::Run run(host, [](ScreenId, zarnith::Run& r) { return std::make_unique<Sheet>(r); });
    Label& label = static_cast<Sheet&>(TestSetUp::ensureScreen(run, ScreenId::sel)).value;
    EXPECT_EQ(label.number(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strictParse(c.text), c.strict);
        EXPECT_EQ(isNumber(c.text), c.number);
        EXPECT_EQ(lenientParse(c.text), c.lenient);
        // The same label takes each caption in turn, so a number left over from the row before
        // would show: after "007" the empty caption must bring 7 back to 0.
        label.setCaption(c.text);
        EXPECT_EQ(label.number(), c.strict);
        EXPECT_EQ(label.holdsNumber(), c.number);
        EXPECT_EQ(label.leadingNumber(), c.lenient);
    }
}

TEST(Text, ComparesExactly) {
    EXPECT_TRUE(sameText("1", "1"));
    EXPECT_FALSE(sameText("1", "01"));
    EXPECT_FALSE(sameText("1", " 1"));
    EXPECT_TRUE(sameText("", ""));
    EXPECT_FALSE(sameText("", "0"));
    EXPECT_TRUE(sameText("100%", "100%"));
    EXPECT_FALSE(sameText("100%", "100"));
    EXPECT_FALSE(sameText("Hades", "hades"));
}

} // namespace
} // namespace zarnith
