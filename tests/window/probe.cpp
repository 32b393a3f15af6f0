/*
 * Runs a probe dialog on a headless back end and records the handler calls it gets, so that tests
 * can compare them as text. SetUp installs the back end and a resource table holding a dialog
 * template built in memory; Run then hands the back end a script and opens the dialog modally.
 * Handlers write to the log before they call a test's hook, and TearDown takes out both globals.
 */
#include "tests/window/probe.h"

#include <string>

namespace {

// Low byte first, as the template format wants: 0x1234 becomes 34 12. Put32 keeps the same order
// by writing its low half first.
void Put16(std::vector<uint8_t>* b, uint16_t v) {
    b->push_back(v & 0xFF);
    b->push_back(v >> 8);
}
void Put32(std::vector<uint8_t>* b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
std::string At(CPoint p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

}  // namespace

// Writes an extended dialog template without controls. Sizes are in dialog units, not pixels. The
// font fields at the end must be there because the style has DS_SETFONT.
std::vector<uint8_t> DialogTemplate(int16_t cx, int16_t cy, int16_t x, int16_t y) {
    std::vector<uint8_t> b;
    Put16(&b, 1);
    Put16(&b, 0xFFFF);
    Put32(&b, 0);           // help id
    Put32(&b, 0x00040000);  // WS_EX_APPWINDOW
    Put32(&b, 0x90000040);  // WS_POPUP | WS_VISIBLE | DS_SETFONT
    Put16(&b, 0);           // controls
    for (int16_t v : {x, y, cx, cy})
        Put16(&b, static_cast<uint16_t>(v));
    Put16(&b, 0);  // menu
    Put16(&b, 0);  // class
    Put16(&b, 0);  // title
    Put16(&b, 8);  // points
    Put16(&b, 0);  // weight
    b.push_back(0);
    b.push_back(1);
    for (char c : std::string("MS Sans Serif"))
        Put16(&b, static_cast<uint8_t>(c));
    Put16(&b, 0);
    return b;
}

BOOL ProbeDialog::OnInitDialog() {
    log.push_back("InitDialog");
    visibleDuringInit = Native()->IsVisible();
    if (onInit) onInit(*this);
    return TRUE;
}

void ProbeDialog::OnPaint() {
    ++paints;
    log.push_back("Paint");
    CPaintDC dc(this);
    if (onPaint) onPaint(dc);
}

UINT ProbeDialog::OnNcHitTest(CPoint point) {
    log.push_back("NcHitTest" + At(point));
    CRect r;
    GetWindowRect(&r);
    // The point is in screen coordinates, so the left edge comes off first: 350 in a window at 300
    // gives 50. The height plays no part.
    return point.x - r.left < kCaptionBelowX ? HTCAPTION : HTCLIENT;
}

BOOL ProbeDialog::OnSetCursor(CWnd*, UINT nHitTest, UINT) {
    log.push_back(nHitTest == HTCAPTION ? "SetCursor(move)" : "SetCursor(arrow)");
    ::SetCursor(AfxGetApp()->LoadStandardCursor(nHitTest == HTCAPTION ? IDC_SIZEALL : IDC_ARROW));
    return TRUE;
}

void ProbeDialog::OnMouseMove(UINT nFlags, CPoint point) {
    log.push_back("MouseMove" + At(point) + (nFlags & MK_LBUTTON ? "+L" : ""));
}

void ProbeDialog::OnLButtonDown(UINT, CPoint point) {
    log.push_back("LButtonDown" + At(point));
}

void WindowTest::SetUp() {
    AfxSetBackend(&backend);
    SetTemplate(templateBytes);
}

void WindowTest::TearDown() {
    SetResourceTableForTesting(nullptr, 0);
    AfxSetBackend(nullptr);
}

// The table entry points into templateBytes, so the bytes are copied there first and the caller's
// may be temporary. The table is set last because push_back can move the entries.
void WindowTest::SetTemplate(const std::vector<uint8_t>& bytes) {
    templateBytes = bytes;
    resources.clear();
    // Something is always there: an empty table would bring back the program's own.
    static const uint8_t kFiller[1] = {0};
    resources.push_back({RT_BITMAP, MAKEINTRESOURCE(1), 1033, kFiller, sizeof kFiller});
    if (!bytes.empty())
        resources.push_back({RT_DIALOG, MAKEINTRESOURCE(kProbeDialog), 1033, templateBytes.data(),
                             templateBytes.size()});
    SetResourceTableForTesting(resources.data(), resources.size());
}

INT_PTR WindowTest::Run(const HeadlessBackend::Script& script) {
    // Must come before DoModal, which returns only after the dialog has ended.
    backend.SetModalScript(script);
    return dlg.DoModal();
}
