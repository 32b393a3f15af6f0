/*
 * Checks the dialog's geometry: which part a screen point hits, which outline the window gets, and
 * what happens when the outline resource is absent or damaged. The tests work inside
 * DeviceTest::Run, so their bodies act on a dialog that is already initialised and shown. The
 * outline comes from a resource table that the whole program shares, so SubstitutedOutline swaps
 * the table before Run creates the dialog and ends the swap when it goes out of scope.
 */
#include <gtest/gtest.h>

#include "platform/res/resources.h"
#include "tests/device/device_fixture.h"

namespace {

TEST_F(DeviceTest, HitMapInWindowCoordinates) {
    // Many points come in pairs that straddle an edge: (90, 195) is still the left key and (91,
    // 195) is not.
    struct Case {
        int x, y, code;
    } cases[] = {
        {51, 78, HIT_SCREEN},       {156, 145, HIT_SCREEN},    {157, 100, HIT_NONE},
        {100, 146, HIT_NONE},       {50, 100, HIT_NONE},       {103, 200, HIT_NONE},
        {90, 195, HIT_LEFT},        {91, 195, HIT_NONE},       {65, 188, HIT_LEFT},
        {103, 173, HIT_UP},         {77, 199, HIT_LEFT},       {130, 199, HIT_RIGHT},
        {103, 216, HIT_DOWN},       {195, 80, HIT_SIDE_UPPER}, {197, 80, HIT_NONE},
        {195, 140, HIT_SIDE_LOWER}, {196, 110, HIT_NONE},      {12, 140, HIT_NONE},
        {110, 181, HIT_UP},         {111, 181, HIT_NONE},      {116, 225, HIT_DOWN},
        {140, 205, HIT_RIGHT},      {141, 205, HIT_NONE},      {191, 76, HIT_SIDE_UPPER},
        {196, 91, HIT_SIDE_UPPER},  {196, 92, HIT_NONE},       {187, 147, HIT_SIDE_LOWER},
        {-1, -1, HIT_NONE},         {1000, 1000, HIT_NONE},
    };
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        // The last origin gives negative screen coordinates: (51, 78) becomes (-99, 18).
        for (CPoint origin : {CPoint(225, 199), CPoint(300, 200), CPoint(-150, -60)}) {
            w.MoveTo(origin.x, origin.y);
            for (const Case& c : cases)
                EXPECT_EQ(dlg.HitTestDevice(w.ToScreen(CPoint(c.x, c.y))), c.code)
                    << "(" << c.x << ", " << c.y << ") with the window at " << origin.x << ","
                    << origin.y;
        }
        w.MoveTo(300, 200);
        // Written out by hand, 300 + 51 and 200 + 78, so this check does not lean on ToScreen.
        EXPECT_EQ(dlg.HitTestDevice(CPoint(351, 278)), HIT_SCREEN);
        // Screen coordinates are 16-bit: the far corners of that range hit nothing.
        w.MoveTo(32000, -32000);
        // Seen from the window this point lies at (-64768, 64767), an offset that does not fit in
        // 16 bits.
        EXPECT_EQ(dlg.HitTestDevice(CPoint(-32768, 32767)), HIT_NONE);
    });
}

TEST_F(DeviceTest, EveryPointHitsTheZoomedViewWhileZoomed) {
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        dlg.ForceHitCode(HIT_SCREEN);
        // The point passed is (0, 0), which is not on the LCD, so the zoom comes from the forced
        // hit code.
        dlg.OnLButtonDown(0, CPoint());
        ASSERT_TRUE(dlg.IsZoomed());
        // In the device view (103, 173) is the up key; the last point lies outside the window
        // altogether.
        for (CPoint p : {CPoint(103, 173), CPoint(0, 0), CPoint(407, 255), CPoint(-5, 9000)})
            EXPECT_EQ(dlg.HitTestDevice(w.ToScreen(p)), HIT_ZOOMED);
    });
}

TEST_F(DeviceTest, OutlineIsTheDeviceSilhouette) {
    Run([&](ProbedDeviceDlg&, HeadlessWindow& w) {
        const CRgn* outline = w.Region();
        ASSERT_NE(outline, nullptr);
        // The box holds 188 x 251 = 47188 pixels; the area also catches a change inside that
        // leaves the box alone.
        EXPECT_EQ(outline->Area(), 32998);
        // Right and bottom are exclusive, so (198, 140) is inside and (199, 140) is not.
        EXPECT_EQ(outline->GetRgnBox(), CRect(11, 10, 199, 261));
        struct Probe {
            int x, y;
            bool in;
        } probes[] = {{85, 10, true},  {130, 10, true},  {84, 10, false},   {131, 10, false},
                      {11, 140, true}, {198, 140, true}, {199, 140, false}, {194, 136, false},
                      {80, 260, true}, {129, 260, true}, {130, 260, false}, {0, 0, false}};
        for (const Probe& p : probes)
            EXPECT_EQ(outline->PtInRegion(p.x, p.y), p.in) << p.x << "," << p.y;
    });
}

TEST_F(DeviceTest, ShapesAreRebuiltTheSameEachTime) {
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        CRgn first;
        // A copy, because the calls below replace the window's region.
        first.CreateFromRects(w.Region()->Rects());
        dlg.SetSkinRegion();
        EXPECT_TRUE(w.Region()->EqualRgn(&first)) << "skin twice";
        dlg.SetZoomRegion();
        EXPECT_EQ(w.Region()->Rects(), (std::vector<CRect>{CRect(0, 0, 408, 256)}));
        dlg.SetSkinRegion();
        EXPECT_TRUE(w.Region()->EqualRgn(&first)) << "zoom, then skin";
    });
}

// The outline resource as the tests substitute it: the real table with "BACKGROUND" replaced.
class SubstitutedOutline {
public:
    explicit SubstitutedOutline(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {
        // These look-ups must come before the swap below, as they read the table then in force.
        for (LPCSTR type : {RT_BITMAP, RT_GROUP_ICON, RT_DIALOG}) {
            for (unsigned id : {102u, 128u, 138u}) {
                HRSRC r = FindResource(nullptr, MAKEINTRESOURCE(id), type);
                if (r) m_entries.push_back(*r);
            }
        }
        if (!bytes.empty())
            m_entries.push_back({"RGN", "BACKGROUND", 1033, m_bytes.data(), m_bytes.size()});
        // The entries point into m_bytes, so this object must outlive the dialog that reads them.
        SetResourceTableForTesting(m_entries.data(), m_entries.size());
    }
    ~SubstitutedOutline() { SetResourceTableForTesting(nullptr, 0); }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<ResourceEntry> m_entries;
};

std::vector<uint8_t> OutlineBytes() {
    HRSRC r = FindResource(nullptr, "BACKGROUND", "RGN");
    const uint8_t* p = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
    return std::vector<uint8_t>(p, p + SizeofResource(nullptr, r));
}

TEST_F(DeviceTest, MissingOutlineLeavesTheShapeAsItIs) {
    SubstitutedOutline none({});
    Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
        EXPECT_EQ(w.Region(), nullptr) << "the whole rectangle shows";
        dlg.SetZoomRegion();
        // Without the resource this call changes nothing, so the zoom rectangle stays.
        dlg.SetSkinRegion();
        ASSERT_NE(w.Region(), nullptr);
        EXPECT_EQ(w.Region()->Rects(), (std::vector<CRect>{CRect(0, 0, 408, 256)}));
    });
}

TEST_F(DeviceTest, MalformedOutlineIsReportedAndClearsTheShape) {
    std::vector<uint8_t> bytes = OutlineBytes();
    // Each case keeps the first `keep` bytes and overwrites the one at `at`. The last writes 32,
    // the correct header size, so only the cut is wrong.
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        size_t keep;
    } cases[] = {
        {"header size", 0, 40, bytes.size()},
        {"region type", 4, 2, bytes.size()},
        {"count past the data", 8, 126, bytes.size()},
        {"cut short", 0, 32, 1000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad(bytes.begin(), bytes.begin() + c.keep);
        bad[c.at] = c.value;
        SubstitutedOutline substituted(bad);
        testing::internal::CaptureStderr();
        Run([&](ProbedDeviceDlg& dlg, HeadlessWindow& w) {
            // Gives the window a shape first, so that a null region below proves the failed call
            // cleared it.
            dlg.SetZoomRegion();
            dlg.SetSkinRegion();
            EXPECT_EQ(w.Region(), nullptr) << c.what;
        });
        // Ends the capture, which must happen before the next case starts another.
        std::string err = testing::internal::GetCapturedStderr();
#ifdef WRISTSIM_DIAGNOSTICS
        EXPECT_NE(err.find("assertion failed: "), std::string::npos) << c.what;
        EXPECT_NE(err.find("geometry.cpp:"), std::string::npos) << c.what << ": " << err;
#endif
    }
}

}  // namespace
