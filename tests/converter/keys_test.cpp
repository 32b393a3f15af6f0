// The table of the device's keys: each name and hit code leads to its converter action, and
// nothing else is a key.
#include "converter/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lcd/lcd.h"

namespace {

TEST(Keys, EachKeyHasItsNameHitCodeAndAction) {
    struct Case {
        const char* name;
        int hitCode;
        float fahrenheit;  // after one press from the start state
    } cases[] = {
        {"left", HIT_LEFT, 59.0f},
        {"right", HIT_RIGHT, 61.0f},
        {"up", HIT_UP, 65.0f},
        {"down", HIT_DOWN, 55.0f},
        {"side-lower", HIT_SIDE_LOWER, 60.0f},
        {"side-upper", HIT_SIDE_UPPER, 60.0f},
    };
    LcdCreate();
    LcdClear();
    // The loop indexes both tables with one i, so their sizes must agree first; a key added to
    // CONV_KEYS without a row here stops the test.
    ASSERT_EQ(std::size(CONV_KEYS), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_STREQ(CONV_KEYS[i].name, c.name) << "listed in this order";
        const ConvKey* key = ConvKeyByName(c.name);
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->nHitCode, c.hitCode) << c.name;
        // Compares addresses: both lookups must lead to the same table entry.
        EXPECT_EQ(ConvKeyByHitCode(c.hitCode), key) << c.name;
        // Without a restart the presses would add up, and down after up would give 60 instead of
        // 55.
        ConvStart();
        key->action();
        EXPECT_EQ(g_fFahrenheit, c.fahrenheit) << c.name;
    }
}

TEST(Keys, OnlyTheKeysAreKeys) {
    for (int code : {HIT_NONE, HIT_SCREEN, HIT_ZOOMED, -1, 9})
        EXPECT_EQ(ConvKeyByHitCode(code), nullptr) << code;
    // Near misses in case, trailing space and punctuation show that the whole name must match
    // exactly.
    for (const char* name : {"", "Left", "left ", "sideways", "side_lower", "zoom"})
        EXPECT_EQ(ConvKeyByName(name), nullptr) << "'" << name << "'";
    EXPECT_EQ(ConvKeyByName(nullptr), nullptr);
    std::set<int> codes;
    // insert reports false in second when the code is already in the set, which exposes a
    // duplicate.
    for (const ConvKey& key : CONV_KEYS)
        EXPECT_TRUE(codes.insert(key.nHitCode).second) << key.name << " shares its hit code";
}

}  // namespace
