// Finding the program's resources by identifier or by name and type, and their bytes.
#include <gtest/gtest.h>

#include "platform/res/resources.h"
#include "res/resource.h"
#include "tests/res/res_bytes.h"

namespace {

// Takes each resource through the whole sequence of find, size, load, lock and free, using numeric
// ids, a number written as a string, and names in different letter case.
TEST(ResourceTable, FindsEachResourceAsThePlatformNamesIt) {
    struct Case {
        const char* what;
        LPCSTR name, type;
        size_t size;
    };
    const Case kCases[] = {
        {"dialog", MAKEINTRESOURCE(IDD_DEVICE_DIALOG), RT_DIALOG, 66},
        {"icon group", MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON, 1078},
        {"picture", MAKEINTRESOURCE(IDB_SKIN), RT_BITMAP, 55940},
        {"picture by number string", "#138", RT_BITMAP, 55940},
        {"outline", "BACKGROUND", "RGN", 2032},
        {"outline, lower case", "background", "rgn", 2032},
        {"outline, mixed case", "BackGround", "Rgn", 2032},
    };
    for (const Case& c : kCases) {
        HRSRC h = FindResource(nullptr, c.name, c.type);
        // This has to be an assertion that stops the test, because h is dereferenced for its
        // language below.
        ASSERT_NE(h, nullptr) << c.what;
        EXPECT_EQ(SizeofResource(nullptr, h), c.size) << c.what;
        EXPECT_EQ(h->language, 1033u) << c.what;
        // LockResource takes the handle that LoadResource returned, not the one from FindResource.
        HGLOBAL loaded = LoadResource(nullptr, h);
        EXPECT_NE(LockResource(loaded), nullptr) << c.what;
        // FreeResource reports success with 0.
        EXPECT_EQ(FreeResource(loaded), 0) << c.what;
    }
}

// A lookup must match both name and type in full: a prefix, a longer name or the right name under
// another type finds nothing, and neither does a number string with a stray letter.
TEST(ResourceTable, MissingResourcesGiveNothing) {
    struct Case {
        const char* what;
        LPCSTR name, type;
    };
    const Case kCases[] = {
        {"right id, wrong type", MAKEINTRESOURCE(IDB_SKIN), RT_DIALOG},
        {"unknown id", MAKEINTRESOURCE(139), RT_BITMAP},
        {"id zero", MAKEINTRESOURCE(0), RT_BITMAP},
        {"right name, wrong type", "BACKGROUND", "BMP"},
        {"name as a number type", "BACKGROUND", RT_BITMAP},
        {"longer name", "BACKGROUNDS", "RGN"},
        {"shorter name", "BACKGROUN", "RGN"},
        {"string for a numbered resource", "IDB_SKIN", RT_BITMAP},
        {"malformed number string", "#13x", RT_BITMAP},
        {"empty name", "", "RGN"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr) << c.what;
    // Null passes through the whole chain, which lets ResourceBytes call these functions in a row
    // and test only the final pointer.
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(ResourceTable, BytesAreTheCommittedFiles) {
    Bytes skin = ReadCommitted("skin.bmp");
    // Guards the iterator arithmetic below, which needs at least 14 bytes in the file.
    ASSERT_GT(skin.size(), 14u);
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCE(IDB_SKIN), RT_BITMAP),
              Bytes(skin.begin() + 14, skin.end()))
        << "the bitmap resource is the file without its 14-byte file header";
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON),
              ReadCommitted("device.ico"));
    // A missing file cannot pass here as two equal empty vectors, since ReadCommitted records a
    // failure of its own.
    EXPECT_EQ(ResourceBytes("BACKGROUND", "RGN"), ReadCommitted("background.rgn"));
}

TEST(ResourceTable, TestsCanReplaceAndRestoreTheTable) {
    static const uint8_t kBroken[] = {1, 2, 3};
    // The test table replaces the program's table as a whole rather than adding to it, so the
    // picture is not found while it is in place.
    const ResourceEntry kTable[] = {{"RGN", "BACKGROUND", 1033, kBroken, sizeof(kBroken)}};
    SetResourceTableForTesting(kTable, 1);
    HRSRC h = FindResource(nullptr, "BACKGROUND", "RGN");
    ASSERT_NE(h, nullptr);
    // Compares addresses, not contents: locking gives the table's own bytes and not a copy.
    EXPECT_EQ(LockResource(LoadResource(nullptr, h)), kBroken);
    EXPECT_EQ(SizeofResource(nullptr, h), 3u);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(IDB_SKIN), RT_BITMAP), nullptr);
    // A table pointer with a count of 0 means no resources at all, while the null pointer below
    // brings the program's own table back.
    SetResourceTableForTesting(kTable, 0);  // an empty table: everything is missing
    EXPECT_EQ(FindResource(nullptr, "BACKGROUND", "RGN"), nullptr);
    SetResourceTableForTesting(nullptr, 0);
    // The size 2032 instead of 3 shows that the lookup reaches the real outline again.
    EXPECT_EQ(SizeofResource(nullptr, FindResource(nullptr, "BACKGROUND", "RGN")), 2032u);
}

}  // namespace
