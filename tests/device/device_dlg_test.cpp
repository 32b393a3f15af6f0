/*
 * Runs the device dialog in a headless window and checks what a user would see and cause: pixels,
 * window position, cursor, hit-test answers and the converter's input. Each test hands Run a
 * function that receives the dialog and its window; the dialog's result is read after Run returns.
 * Input only marks the window for repainting, so a test must pump the paint before it compares the
 * surface, and most tests pump the first paint away so that a later one can be put down to their
 * own input.
 */
#include <gtest/gtest.h>

#include "apps/converter/conv.h"
#include "lcd/lcd.h"
#include "platform/window/icon.h"
#include "res/resource.h"
#include "tests/device/device_fixture.h"
#include "tests/support/picture.h"

namespace {

// What the window should show in the device view: the picture with the LCD at (54, 82).
void ExpectDeviceView(HeadlessWindow& w) {
    CBitmap skin;
    ASSERT_TRUE(skin.LoadBitmap(IDB_SKIN));
    const CBitmap& s = w.Surface();
    for (int y = 0; y < skin.Height(); ++y) {
        for (int x = 0; x < skin.Width(); ++x) {
            // Pixels outside the window's region are not part of what is shown, so the picture's
            // backdrop is not compared.
            if (!w.InShape(CPoint(x, y))) continue;
            // Inside this rectangle the live LCD bitmap must cover the picture, so the check
            // follows whatever the converter has drawn last.
            bool lcd = x >= 54 && x < 54 + LCD_WIDTH && y >= 82 && y < 82 + LCD_HEIGHT;
            COLORREF want = lcd ? g_bmpLcd.GetPixel(x - 54, y - 82) : skin.GetPixel(x, y);
            ASSERT_EQ(s.GetPixel(x, y), want) << "window pixel " << x << "," << y;
        }
    }
}

void ExpectZoomedView(HeadlessWindow& w) {
    // The zoomed view is the 102 x 64 LCD enlarged four times, 408 x 256. Integer division maps
    // each 4 x 4 block to one LCD pixel: window (7, 3) reads LCD (1, 0).
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 408; ++x)
            ASSERT_EQ(w.Surface().GetPixel(x, y), g_bmpLcd.GetPixel(x / 4, y / 4))
                << "window pixel " << x << "," << y;
}

TEST_F(DeviceTest, FirstPaintShowsTheStartScreenInThePicture) {
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        EXPECT_FALSE(dlg.IsZoomed());
        EXPECT_EQ(dlg.HitCode(), HIT_NONE);
        EXPECT_EQ(g_fFahrenheit, 60.0f);
        // For a window of 575 x 340, (1024 - 575) / 2 is 224.5, expected as 225, and (738 - 340) /
        // 2 is 199.
        EXPECT_EQ(w.Position(), CPoint(225, 199)) << "centred on the 1024 x 738 work area";
        ASSERT_TRUE(w.PumpPaint());
        ExpectDeviceView(w);
        EXPECT_EQ(w.BigIcon(), w.SmallIcon());
        EXPECT_NE(w.BigIcon(), nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.OnQueryDragIcon())->pixels.data(), w.BigIcon());
    });
}

TEST_F(DeviceTest, JoystickPressesRunTheKeysAndRepaint) {
    // The presses build on each other: 60 - 1 = 59, + 1 = 60, + 5 = 65, then 60, 55 and finally
    // 54. The last point lies well away from the left mark at (77, 199) and still runs the left
    // key.
    struct Case {
        CPoint at;
        float fahrenheit;
    } cases[] = {{{77, 199}, 59.0f},  {{130, 199}, 60.0f}, {{103, 173}, 65.0f},
                 {{103, 216}, 60.0f}, {{103, 216}, 55.0f}, {{90, 195}, 54.0f}};
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) {
        w.PumpPaint();
        CPoint origin = w.Position();
        for (const Case& c : cases) {
            EXPECT_EQ(w.Press(w.ToScreen(c.at)), HTCLIENT);
            w.Release();
            EXPECT_EQ(g_fFahrenheit, c.fahrenheit) << c.at.x << "," << c.at.y;
            ASSERT_TRUE(w.PumpPaint());
            // The second pump must find nothing to do, so a press that invalidates again while
            // painting would fail here.
            EXPECT_FALSE(w.PumpPaint()) << "one paint per press";
            ExpectDeviceView(w);
        }
        EXPECT_EQ(w.Position(), origin);
        EXPECT_EQ(w.DragsStarted(), 0);
    });
}

TEST_F(DeviceTest, SideButtonsRepaintAndChangeNothing) {
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) {
        w.PumpPaint();
        CBitmap before;
        w.ShapedSurface(&before, RGB(0, 0, 0));
        for (CPoint at : {CPoint(195, 80), CPoint(195, 140)}) {
            EXPECT_EQ(w.Press(w.ToScreen(at)), HTCLIENT);
            w.Release();
            // The repaint is expected even though these buttons change nothing; the comparison
            // below shows that it drew the same pixels.
            EXPECT_TRUE(w.PumpPaint());
        }
        CBitmap after;
        w.ShapedSurface(&after, RGB(0, 0, 0));
        EXPECT_TRUE(DifferingPixels(before, after).empty());
        EXPECT_EQ(g_fFahrenheit, 60.0f);
    });
}

TEST_F(DeviceTest, BodyDragsTheWindowAndNothingElse) {
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        w.PumpPaint();
        CPoint origin = w.Position();
        for (CPoint body : {CPoint(103, 200), CPoint(30, 120), CPoint(100, 30), CPoint(196, 110)}) {
            // HTCAPTION makes the system treat the point as a title bar and move the window, so
            // the press does not arrive as a client click. The first point is on the joystick's
            // knob, which drags too.
            EXPECT_EQ(w.Press(w.ToScreen(body)), HTCAPTION) << body.x << "," << body.y;
            w.DragBy(40, -25);
            w.Release();
        }
        // Four drags of (40, -25) add up to (160, -100).
        EXPECT_EQ(w.Position(), CPoint(origin.x + 160, origin.y - 100));
        EXPECT_FALSE(w.PumpPaint()) << "no press reached the window";
        EXPECT_EQ(g_fFahrenheit, 60.0f);
        EXPECT_FALSE(dlg.IsZoomed());
        EXPECT_EQ(m_backend.Cursor(), AfxGetApp()->LoadStandardCursor(IDC_SIZEALL));
    });
}

TEST_F(DeviceTest, ScreenPressEnlargesAndAnyPressRestores) {
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        w.PumpPaint();
        // (100, 100) lies in the LCD area, which starts at (54, 82).
        w.Press(w.ToScreen(CPoint(100, 100)));
        w.Release();
        ASSERT_TRUE(dlg.IsZoomed());
        EXPECT_EQ(w.Region()->Rects(), (std::vector<CRect>{CRect(0, 0, 408, 256)}));
        ASSERT_TRUE(w.PumpPaint());
        ExpectZoomedView(w);
        HCURSOR arrow = AfxGetApp()->LoadStandardCursor(IDC_ARROW);
        // (103, 200) drags the window in the device view; here it must answer as client area like
        // every other point, or a press there would not restore the view.
        for (CPoint p : {CPoint(5, 5), CPoint(103, 200), CPoint(400, 250)}) {
            EXPECT_EQ(w.PointerMove(w.ToScreen(p)), HTCLIENT);
            EXPECT_EQ(m_backend.Cursor(), arrow);
        }
        // Where the up mark lies in the device view: back to it, and no key runs.
        EXPECT_EQ(w.Press(w.ToScreen(CPoint(103, 173))), HTCLIENT);
        w.Release();
        EXPECT_FALSE(dlg.IsZoomed());
        EXPECT_EQ(dlg.HitCode(), HIT_NONE);
        EXPECT_EQ(g_fFahrenheit, 60.0f);
        // The region must be the device's outline again, not the 408 x 256 rectangle, whose area
        // is 104448.
        EXPECT_EQ(w.Region()->Area(), 32998);
        dlg.OnSetCursor(&dlg, HTCLIENT, WM_LBUTTONDOWN);
        EXPECT_EQ(m_backend.Cursor(), AfxGetApp()->LoadStandardCursor(IDC_SIZEALL));
        ASSERT_TRUE(w.PumpPaint());
        ExpectDeviceView(w);
    });
}

TEST_F(DeviceTest, UnknownHitCodesOnlyRepaint) {
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        w.PumpPaint();
        for (int code : {HIT_NONE, 9, -1, 1000}) {
            // The code is set by hand and the handler called directly, so no hit test replaces the
            // code before the handler uses it.
            dlg.ForceHitCode(code);
            dlg.OnLButtonDown(MK_LBUTTON, CPoint(1, 1));
            EXPECT_TRUE(w.PumpPaint()) << code;
        }
        EXPECT_FALSE(dlg.IsZoomed());
        EXPECT_EQ(g_fFahrenheit, 60.0f);
    });
}

TEST_F(DeviceTest, MinimisedPaintCentresTheIcon) {
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) {
        w.SetIconic(true);
        w.Expose();
        ASSERT_TRUE(w.PumpPaint());
        // (575 - 32 + 1) / 2 and (340 - 32 + 1) / 2
        const int left = 272, top = 154;
        // The corner lies outside the centred icon, so its colour serves as the background for the
        // whole scan.
        COLORREF background = w.Surface().GetPixel(0, 0);
        int iconPixels = 0;
        for (int y = 0; y < w.Height(); ++y)
            for (int x = 0; x < w.Width(); ++x) {
                bool inIcon = x >= left && x < left + 32 && y >= top && y < top + 32;
                bool drawn = w.Surface().GetPixel(x, y) != background;
                if (!inIcon) {
                    ASSERT_FALSE(drawn) << x << "," << y;
                }
                iconPixels += drawn;
            }
        // Icon pixels that are transparent or match the background are not counted, so only a
        // lower limit is asked of the 1024 in the square.
        EXPECT_GT(iconPixels, 100);
    });
}

TEST_F(DeviceTest, KeysEndTheDialogOrAskForHelp) {
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) {
        w.Key(VK_F1);
        // This must stop the test on failure, since the next line reads the first message box.
        ASSERT_EQ(m_backend.MessageBoxes().size(), 1u);
        EXPECT_EQ(m_backend.MessageBoxes()[0].text, "Failed to launch help.");
        EXPECT_FALSE(w.Ended());
        // Neither key may close the dialog, and the left arrow must not act as the joystick's left
        // key.
        w.Key(VK_TAB);
        w.Key(VK_LEFT);
        EXPECT_FALSE(w.Ended());
        EXPECT_EQ(g_fFahrenheit, 60.0f);
        w.Key(VK_RETURN);
        EXPECT_TRUE(w.Ended());
    });
    EXPECT_EQ(m_result, IDOK);
    // The first dialog has ended with Return, so Escape needs a run of its own.
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) { w.Key(VK_ESCAPE); });
    EXPECT_EQ(m_result, IDCANCEL);
}

}  // namespace
