// The table of the device's keys: each name and hit code leads to the application's entry for
// it (here the converter's), and nothing else is a key.
#include "device/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"

namespace {

TEST(Keys, EachKeyHasItsNameHitCodeAndEntry) {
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
    ASSERT_EQ(std::size(DEVICE_KEYS), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_STREQ(DEVICE_KEYS[i].name, c.name) << "listed in this order";
        const DeviceKey* key = DeviceKeyByName(c.name);
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->nHitCode, c.hitCode) << c.name;
        EXPECT_EQ(DeviceKeyByHitCode(c.hitCode), key) << c.name;
        ConvStart();
        EXPECT_TRUE(DevicePressKey(*key)) << c.name;
        EXPECT_EQ(g_fFahrenheit, c.fahrenheit) << c.name;
    }
}

TEST(Keys, OnlyTheKeysAreKeys) {
    for (int code : {HIT_NONE, HIT_SCREEN, HIT_ZOOMED, -1, 9})
        EXPECT_EQ(DeviceKeyByHitCode(code), nullptr) << code;
    for (const char* name : {"", "Left", "left ", "sideways", "side_lower", "zoom"})
        EXPECT_EQ(DeviceKeyByName(name), nullptr) << "'" << name << "'";
    EXPECT_EQ(DeviceKeyByName(nullptr), nullptr);
    std::set<int> codes;
    for (const DeviceKey& key : DEVICE_KEYS)
        EXPECT_TRUE(codes.insert(key.nHitCode).second) << key.name << " shares its hit code";
}

}  // namespace
