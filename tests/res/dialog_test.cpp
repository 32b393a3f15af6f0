// The device window's dialog template and the reader of extended dialog templates.
#include <gtest/gtest.h>

#include <string>

#include "platform/res/dialog_template.h"
#include "platform/res/resources.h"
#include "res/resource.h"
#include "tests/res/res_bytes.h"

namespace {

// A missing resource comes back as an empty vector rather than an error, so the tests that use
// this check the size before they read any field.
Bytes DeviceDialog() {
    return ResourceBytes(MAKEINTRESOURCE(IDD_DEVICE_DIALOG), RT_DIALOG);
}

TEST(DeviceDialogTemplate, HoldsTheWindowsValues) {
    Bytes t = DeviceDialog();
    // The 66 bytes add up as 26 for the fixed header, 6 for the empty menu, class and title, 6 for
    // point size, weight, italic and charset, and 28 for the 13 letters of the face with their
    // terminator.
    ASSERT_EQ(t.size(), 66u);
    DialogTemplateInfo info;
    ASSERT_TRUE(ParseDialogTemplate(t.data(), t.size(), &info));
    EXPECT_EQ(info.helpId, 0u);
    EXPECT_EQ(info.exStyle, 0x00040000u);
    // Bit 0x40 is DS_SETFONT, which is why a font block follows the title and hasFont is expected
    // below.
    EXPECT_EQ(info.style, 0x90000040u);
    EXPECT_EQ(info.controlCount, 0);
    EXPECT_EQ(info.x, 0);
    EXPECT_EQ(info.y, 0);
    EXPECT_EQ(info.cx, 383);
    EXPECT_EQ(info.cy, 209);
    EXPECT_EQ(info.menu.kind, DialogNameOrId::kNone);
    EXPECT_EQ(info.windowClass.kind, DialogNameOrId::kNone);
    EXPECT_EQ(info.title, "");
    EXPECT_TRUE(info.hasFont);
    EXPECT_EQ(info.pointSize, 8);
    EXPECT_EQ(info.weight, 0);
    EXPECT_EQ(info.italic, 0);
    EXPECT_EQ(info.charset, 1);
    EXPECT_EQ(info.face, "MS Sans Serif");
    // The layout itself: version and signature first, the face as UTF-16 at the end.
    EXPECT_EQ(Le16(t, 0), 1u);
    EXPECT_EQ(Le16(t, 2), 0xFFFFu);
    // The style sits at 12, after version (2), signature (2), help id (4) and extended style (4).
    EXPECT_EQ(Le32(t, 12), 0x90000040u);
    EXPECT_EQ(Le16(t, 38), uint16_t('M'));
    EXPECT_EQ(Le16(t, 64), 0u);
}

TEST(DeviceDialogTemplate, EveryTruncationIsRejected) {
    Bytes t = DeviceDialog();
    ASSERT_EQ(t.size(), 66u);
    // The lengths run from 0 to 65. The buffer itself stays whole, so a reader that ignored n
    // would parse it successfully and be caught here.
    for (size_t n = 0; n < t.size(); ++n) {
        DialogTemplateInfo info;
        EXPECT_FALSE(ParseDialogTemplate(t.data(), n, &info)) << n << " bytes";
    }
}

// Little-endian template bytes, built field by field.
struct Builder {
    Bytes b;
    // Stores the low byte first and drops all bits above 16, so 0x0100 becomes the bytes 00 01.
    // Returning the builder itself lets the calls chain in field order.
    Builder& U16(uint32_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
        return *this;
    }
    // The low half goes out first; U16 discards the upper half of v, so no mask is needed.
    Builder& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    // Writes UTF-16 code units, so a character above U+FFFF takes two of them. An empty string is
    // just the zero terminator, the same bytes as U16(0).
    Builder& Str(const std::u16string& s) {
        for (char16_t c : s)
            U16(c);
        return U16(0);
    }
    // version, signature, help id, ex style, style, count, x, y, cx, cy.
    static Builder Header(uint32_t style) {
        Builder h;
        h.U16(1).U16(0xFFFF).U32(7).U32(0).U32(style).U16(2);
        // The position -3 is stored as 0xFFFD and must be read back as a signed value.
        h.U16(uint16_t(-3)).U16(4).U16(100).U16(50);
        return h;
    }
};

TEST(ParseDialogTemplate, ReadsOrdinalsNamesAndUnicode) {
    // The style lacks bit 0x40, so the template ends with the title. The header claims two
    // controls but no control records follow, and the reader is still expected to accept it.
    Bytes t = Builder::Header(0x80000000)
                  .U16(0xFFFF)
                  .U16(12)                             // menu 12
                  .Str(u"MyClass")                     // window class by name
                  .Str(u"Gr\u00FC\u00DFe \U0001F600")  // title beyond ASCII
                  .b;
    DialogTemplateInfo info;
    ASSERT_TRUE(ParseDialogTemplate(t.data(), t.size(), &info));
    EXPECT_EQ(info.helpId, 7u);
    EXPECT_EQ(info.controlCount, 2);
    EXPECT_EQ(info.x, -3);
    EXPECT_EQ(info.menu.kind, DialogNameOrId::kOrdinal);
    EXPECT_EQ(info.menu.ordinal, 12);
    EXPECT_EQ(info.windowClass.kind, DialogNameOrId::kName);
    EXPECT_EQ(info.windowClass.name, "MyClass");
    // The names are returned as UTF-8: U+00FC becomes C3 BC, and the surrogate pair becomes the
    // four bytes F0 9F 98 80. The literal is split because the hex escape would otherwise take in
    // the letter e.
    EXPECT_EQ(info.title,
              "Gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x98\x80");
    EXPECT_FALSE(info.hasFont) << "no DS_SETFONT, no font block";
}

TEST(ParseDialogTemplate, RejectsMalformedTemplates) {
    auto fonted = [](const std::u16string& face) {
        // The two zeros stand for no menu and no class. The single value 0x0100 fills two one-byte
        // fields, italic 0 and then charset 1.
        return Builder::Header(0x40).U16(0).U16(0).Str(u"").U16(8).U16(0).U16(0x0100).Str(face);
    };
    Bytes good = fonted(u"Face").b;
    Bytes badVersion = good, badSignature = good, plain = good;
    badVersion[0] = 2;
    badSignature[2] = 0;
    // The older, non-extended layout starts with its style instead.
    plain[0] = 0x40, plain[1] = 0, plain[2] = 0, plain[3] = 0x80;
    Bytes unterminatedFace = good;
    // Removes just the two-byte terminator; all letters of the face are still there.
    unterminatedFace.resize(good.size() - 2);
    Bytes unterminatedTitle = Builder::Header(0).U16(0).U16(0).U16('T').U16('x').b;
    // 0xFFFF announces an ordinal in the next two bytes, and the data ends before them.
    Bytes loneOrdinalMark = Builder::Header(0).U16(0xFFFF).b;
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
    };
    const Case kCases[] = {
        {"well formed", good, true},
        {"wrong version", badVersion, false},
        {"wrong signature", badSignature, false},
        {"non-extended layout", plain, false},
        {"face without its end", unterminatedFace, false},
        {"title without its end", unterminatedTitle, false},
        {"menu ordinal cut off", loneOrdinalMark, false},
        {"empty", Bytes(), false},
    };
    for (const Case& c : kCases) {
        DialogTemplateInfo info;
        EXPECT_EQ(ParseDialogTemplate(c.bytes.data(), c.bytes.size(), &info), c.ok) << c.what;
    }
    DialogTemplateInfo info;
    // A null pointer must be refused even when the size given with it looks right.
    EXPECT_FALSE(ParseDialogTemplate(nullptr, 66, &info));
    EXPECT_FALSE(ParseDialogTemplate(good.data(), good.size(), nullptr));
}

}  // namespace
