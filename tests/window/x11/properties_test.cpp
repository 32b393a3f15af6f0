// What the X back ends make of bytes other clients put on the server, without a server: the
// monitors of a RandR reply, the window manager's listed areas, and where a window goes and
// at what scale, whatever they say.
#include "platform/window/xlib/properties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Rects are compared inside EXPECT_TRUE because gtest's EXPECT_EQ would not find an operator
// declared in this unnamed namespace.
bool operator==(const native::Rect& a, const native::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr native::Rect kScreen{0, 0, 1024, 768};

// A monitor's record as the server sends it, with its outputs after it.
void AddRecord(std::vector<uint8_t>* body, int16_t x, int16_t y, uint16_t w, uint16_t h,
               bool primary, uint16_t outputs) {
    // Bytes not set below stay zero, and the fields are copied in the host's byte order.
    uint8_t r[24] = {};
    r[4] = primary;
    std::memcpy(r + 6, &outputs, 2);
    std::memcpy(r + 8, &x, 2);
    std::memcpy(r + 10, &y, 2);
    std::memcpy(r + 12, &w, 2);
    std::memcpy(r + 14, &h, 2);
    body->insert(body->end(), r, r + sizeof r);
    // Four filler bytes for each output make the records differ in length: with two outputs the
    // first takes 32 bytes, so a reader stepping by a fixed 24 would land in filler.
    body->insert(body->end(), outputs * 4u, 0x5A);
}

TEST(ParseMonitors, EachRecordIsFollowedByItsOutputs) {
    std::vector<uint8_t> body;
    AddRecord(&body, 0, 0, 1920, 1080, false, 2);
    AddRecord(&body, 1920, 0, 1280, 1024, true, 1);
    std::vector<xlib::Monitor> got;
    ASSERT_TRUE(xlib::ParseMonitors(body.data(), body.size(), 2, &got));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].x, 1920);
    EXPECT_EQ(got[1].width, 1280);
    EXPECT_TRUE(got[1].primary);
    // Short by one byte of the last output: no answer at all.
    EXPECT_FALSE(xlib::ParseMonitors(body.data(), body.size() - 1, 2, &got));
    // The successful parse above left two monitors in got, so a failed one must also clear the old
    // result.
    EXPECT_TRUE(got.empty());
    // Three records are claimed, but the 60 bytes hold two.
    EXPECT_FALSE(xlib::ParseMonitors(body.data(), body.size(), 3, &got));
}

TEST(ChooseMonitor, CutToTheScreenAndPassedOverWhenNothingIsLeft) {
    // A primary monitor wins only if part of it is on the screen. In the cut case the right edge
    // is -289 + 1024 = 735 and the bottom -172 + 768 = 596.
    struct Case {
        const char* what;
        std::vector<xlib::Monitor> monitors;
        native::Rect want;
    } cases[] = {
        {"the primary", {{0, 0, 512, 768, false}, {512, 0, 512, 768, true}}, {512, 0, 1024, 768}},
        {"off the screen, passed over", {{30113, 30130, 1024, 768, true}}, kScreen},
        {"over its edge, cut", {{-289, -172, 1024, 768, true}}, {0, 0, 735, 596}},
        {"the first left", {{2000, 0, 100, 100, true}, {0, 0, 100, 50, false}}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(xlib::ChooseMonitor(c.monitors, kScreen) == c.want) << c.what;
}

TEST(ListedAreas, ValuesAsUnsignedSidesIn64Bits) {
    // As Xlib hands the items out: sign-extended longs.
    auto items = [](std::vector<uint32_t> v) {
        std::vector<unsigned long> l;
        for (uint32_t x : v)
            l.push_back(static_cast<unsigned long>(long{static_cast<int32_t>(x)}));
        return l;
    };
    // The right edge, 0x7FFFFF00 + 0x200, would turn negative in 32 signed bits; in 64 the area
    // simply lies right of the screen.
    const auto wraps = xlib::ListedAreas(items({0x7FFFFF00, 0, 0x200, 100}), 0, 1, kScreen);
    EXPECT_TRUE(wraps.empty());
    // Positions keep their sign, sides do not: left is -256 and the width 4294967295, so the area
    // spans the screen. A width read as -1 would leave nothing.
    const auto cut = xlib::ListedAreas(items({0xFFFFFF00, 0, 0xFFFFFFFF, 100}), 0, 1, kScreen);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0] == (native::Rect{0, 0, 1024, 100}));
    const auto list = items({0, 0, 1024, 740});
    // Four items per area put this desktop's end at 4 * 0xFFFFFFFF + 4, which is 0 in 32 bits and
    // could pass a bounds check made there.
    EXPECT_EQ(xlib::ListedAreas(list, xlib::CurrentDesktop(items({0xFFFFFFFF})), 1, kScreen).size(),
              0u);
    EXPECT_EQ(xlib::CurrentDesktop(items({0xFFFFFFFF})), 0xFFFFFFFFu);
}

TEST(OnScreen, TheWindowMovedOntoTheScreenByTheLeast) {
    // The furthest left is 1024 - 575 = 449 and the furthest top 768 - 340 = 428; a window larger
    // than the screen goes to its top-left corner.
    struct Case {
        native::Point at;
        int width, height;
        native::Point want;
    } cases[] = {
        {{224, 214}, 575, 340, {224, 214}}, {{1000, 700}, 575, 340, {449, 428}},
        {{-289, -172}, 575, 340, {0, 0}},   {{30338, 30344}, 575, 340, {449, 428}},
        {{300, 10}, 9200, 5440, {0, 0}},
    };
    for (const Case& c : cases) {
        const native::Point got = xlib::OnScreen(c.at, c.width, c.height, kScreen);
        EXPECT_TRUE(got.x == c.want.x && got.y == c.want.y)
            << c.at.x << "," << c.at.y << " went to " << got.x << "," << got.y;
    }
}

TEST(FitScale, TheLargestScaleAtWhichTheWindowFits) {
    EXPECT_EQ(xlib::FitScale(16, 575, 340, kScreen), 1);
    // 3840 / 575 and 2160 / 340 both round down to 6; the first argument caps the result, and it
    // never drops below 1.
    EXPECT_EQ(xlib::FitScale(16, 575, 340, {0, 0, 3840, 2160}), 6);
    EXPECT_EQ(xlib::FitScale(2, 575, 340, {0, 0, 3840, 2160}), 2);
    EXPECT_EQ(xlib::FitScale(4, 575, 340, {0, 0, 1, 1}), 1);
}

}  // namespace
