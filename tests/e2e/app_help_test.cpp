// An application's own help: F1 in the docs' gallery shows its help text in the message box,
// captioned with its name, in the window of every program. Where the box is the layer's, its
// pixels are the layer's drawing of that text; the platform's own box (Windows) is found by
// its caption and closed as the user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <sstream>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/window/message_box.h"
#include "tests/e2e/simulator.h"

namespace e2e {
namespace {

// The gallery's help text (docs/gallery/gallery.cpp): an application whose first screen
// does not change with the time of day, so that lcdshot's picture of it is the window's.
constexpr char kHelp[] = "The pictures of docs/lcd.md.\nright: the next page";
constexpr char kName[] = "LCD gallery";

// The same back end running the gallery: its programs lie beside the converter's.
BackendCase Gallery(const BackendCase& converter) {
    static std::list<std::string> paths;  // the case points into these
    auto beside = [&](const char* path) {
        std::string p = path;
        const size_t name = p.rfind('/') + 1;
        const std::string converterName = p.find("lcdshot", name) == name ? "lcdshot" : "wristsim";
        p.replace(name, converterName.size(),
                  converterName == "lcdshot" ? "gallery-lcdshot" : "gallery");
        return paths.emplace_back(p).c_str();
    };
    BackendCase b = converter;
    b.program = beside(converter.program);
    b.lcdshot = beside(converter.lcdshot);
    return b;
}

// The layer's box for the text, as its window shows it.
Image PredictedBox(const char* text) {
    const MessageBoxLayout layout = LayoutMessageBox(text, MB_OK);
    CBitmap bitmap;
    bitmap.CreateBitmap(static_cast<int>(layout.size.cx), static_cast<int>(layout.size.cy));
    {
        CBitmapDC dc(&bitmap);
        DrawMessageBox(&dc, layout, text);
    }
    Image image(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = bitmap.Row(y)[x];
    return image;
}

// The sizes, and the first pixel that differs.
std::string Describe(const Image& shown, const Image& expected) {
    std::ostringstream out;
    out << shown.width << " x " << shown.height << " shown, " << expected.width << " x "
        << expected.height << " expected";
    for (int y = 0; y < std::min(shown.height, expected.height); ++y)
        for (int x = 0; x < std::min(shown.width, expected.width); ++x)
            if (shown.At(x, y) != expected.At(x, y)) {
                out << "; first at (" << x << ", " << y << "): " << std::hex << shown.At(x, y)
                    << " not " << expected.At(x, y);
                return out.str();
            }
    return out.str();
}

class AppHelp : public SimulatorFixture, public testing::WithParamInterface<BackendCase> {
protected:
    const BackendCase& Backend() const override { return m_gallery; }

private:
    BackendCase m_gallery = Gallery(GetParam());
};

TEST_P(AppHelp, F1ShowsTheApplicationsTextCaptionedWithItsName) {
    ASSERT_TRUE(HasFocus(*desk, sim->Window()));
    ASSERT_TRUE(desk->Key("F1"));
    const unsigned long box = desk->WaitForClientTitled(kName, sim->Window());
    ASSERT_NE(box, 0u) << "no box captioned with the application's name (the window is too)";
    if (!Backend().ownMessageBox) {
        const Image expected = PredictedBox(kHelp);
        Image shown;
        EXPECT_TRUE(WaitUntil([&] {
            shown = desk->GrabWindow(box, {0, 0, expected.width, expected.height});
            return shown == expected;
        })) << "the box does not show the help text as the layer draws it: "
            << Describe(shown, expected);
    }
    ASSERT_TRUE(HasFocus(*desk, box));
    ASSERT_TRUE(desk->Key("Return"));
    EXPECT_TRUE(WaitUntil([&] { return desk->ClientTitled(kName, sim->Window()) == 0; }))
        << "the box stays";
    EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Programs, AppHelp, testing::ValuesIn(Programs()), BackendName());

}  // namespace
}  // namespace e2e
