#include "platform/window/window_host.h"

#include <algorithm>

#include "platform/window/afx_state.h"
#include "platform/window/backend.h"

static_assert(KMOD_SHIFT_HELD == native::kShift && KMOD_CTRL_HELD == native::kCtrl &&
                  KMOD_ALT_HELD == native::kAlt,
              "the layer's modifier flags are the seam's");
static_assert(HTCLIENT == native::kHitClient && HTCAPTION == native::kHitCaption,
              "hit-test answers are the platform's numbers on both sides");

namespace {

// The keys the layer tells apart, on both sides of the seam.
constexpr struct {
    native::Key key;
    UINT vk;
} kKeys[] = {
    {native::Key::Return, VK_RETURN}, {native::Key::Escape, VK_ESCAPE},
    {native::Key::F1, VK_F1},         {native::Key::Tab, VK_TAB},
    {native::Key::Space, VK_SPACE},   {native::Key::Left, VK_LEFT},
    {native::Key::Up, VK_UP},         {native::Key::Right, VK_RIGHT},
    {native::Key::Down, VK_DOWN},
};

// Rounded down, for the places left and above the screen's corner too.
template <class T>
T FloorDiv(T value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

}  // namespace

UINT VirtualKeyOf(native::Key key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.vk;
    return VK_OTHER;
}

native::Key NativeKeyOf(UINT vk) {
    for (const auto& k : kKeys)
        if (k.vk == vk) return k.key;
    return native::Key::Other;
}

WindowHost::WindowHost(CWnd* owner) : m_owner(owner) {}

WindowHost::~WindowHost() {
    Destroy();
}

bool WindowHost::Create(native::Backend* backend, const native::WindowSpec& spec,
                        std::string* error) {
    m_window = backend->CreateNativeWindow(this, spec, error);
    if (!m_window) return false;
    // Asked after the window is made, which may have lowered it to fit the window on its monitor.
    m_scale = std::max(1, backend->Scale());
    int width = 0, height = 0;
    m_window->ClientSize(&width, &height);
    if (!MakeSurface(width, height)) {
        if (error)
            *error = "cannot create a window surface of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels";
        m_window.reset();
        return false;
    }
    return true;
}

void WindowHost::Destroy() {
    AfxState& state = AfxGetState();
    if (state.pointerWindow == this) state.pointerWindow = nullptr;
    if (m_lent) m_surface.DeleteObject();
    m_lent = false;
    m_window.reset();
}

bool WindowHost::MakeSurface(int width, int height) {
    const native::Framebuffer lent = m_window->LendSurface();
    m_lent = lent.pixels && lent.width == width && lent.height == height &&
             m_surface.CreateOver(lent.pixels, width, height);
    if (!m_lent && !m_surface.CreateBitmap(width, height)) return false;
    // Nothing of new pixels has been shown yet.
    m_unpresented = CRect(0, 0, width, height);
    return true;
}

void WindowHost::FollowLentSurface() {
    if (!m_lent || !m_window) return;
    const native::Framebuffer lent = m_window->LendSurface();
    // Read through the bitmap's reading side: a look is no write (bitmap.h).
    const CBitmap& surface = m_surface;
    if (lent.pixels == surface.Row(0) && lent.width == Width() && lent.height == Height()) return;
    // The same picture elsewhere: the surface follows it, and nothing is painted anew.
    if (lent.pixels && lent.kept && lent.width == Width() && lent.height == Height() &&
        m_surface.MoveOver(lent.pixels))
        return;
    const int oldWidth = Width(), oldHeight = Height();
    int width = 0, height = 0;
    m_window->ClientSize(&width, &height);
    // What was drawn went with the old pixels. A surface that cannot be had at the new size is
    // one of the old size; with none at all, paints draw nothing and present nothing.
    if (!MakeSurface(width, height)) MakeSurface(oldWidth, oldHeight);
    InvalidateAll();
}

CRect WindowHost::WindowRect() const {
    native::Point p = m_window ? m_window->Position() : native::Point();
    p = {FloorDiv(p.x, m_scale), FloorDiv(p.y, m_scale)};
    return CRect(p.x, p.y, p.x + Width(), p.y + Height());
}

void WindowHost::TakeRegion(CRgn* rgn) {
    m_region.DeleteObject();
    m_shapeBox = CRect(0, 0, Width(), Height());
    if (rgn && !rgn->IsNull()) {
        m_region.CreateFromRects(rgn->Rects());
        m_shapeBox.IntersectRect(m_shapeBox, m_region.GetRgnBox());
        rgn->DeleteObject();  // the window owns it now
    }
    // What a new shape uncovers may never have been shown.
    m_unpresented.UnionRect(m_unpresented, m_shapeBox);
    if (!m_window) return;
    if (m_region.IsNull()) {
        m_window->SetShape(nullptr, 0);
        return;
    }
    std::vector<native::Rect> rects;
    rects.reserve(m_region.Rects().size());
    for (const CRect& r : m_region.Rects())
        rects.push_back({r.left, r.top, r.right, r.bottom});
    // An empty region is a shape too, one that shows nothing: never the null pointer.
    static const native::Rect kNone;
    m_window->SetShape(rects.empty() ? &kNone : rects.data(), rects.size());
}

void WindowHost::Invalidate(const CRect& r) {
    CRect clipped;
    if (!clipped.IntersectRect(r, CRect(0, 0, Width(), Height()))) return;
    m_invalid.UnionRect(m_invalid, clipped);
}

CRect WindowHost::BeginPaint() {
    // As on the platform, the window's region clips all drawing on the window: nothing is
    // drawn where the screen would never show it. A minimised window shows no shape: its
    // paint (the icon) is not clipped.
    CRect r;
    if (m_region.IsNull() || (m_window && m_window->IsIconic()))
        r = m_invalid;
    else
        r.IntersectRect(m_invalid, m_shapeBox);
    m_invalid = CRect();
    ++m_paintsBegun;
    return r;
}

void WindowHost::EndPaint(const CRect& painted, const CRect& changed) {
    CRect unshown;
    unshown.IntersectRect(m_unpresented, painted);
    CRect r;
    r.UnionRect(changed, unshown);
    // Outside the shape nothing shows: what is left unshown there does not count.
    CRect visible = m_region.IsNull() ? CRect(0, 0, Width(), Height()) : m_shapeBox;
    visible.IntersectRect(visible, m_unpresented);
    if (painted.Covers(visible)) m_unpresented = CRect();
    if (m_window) m_window->Present(Surface(), {r.left, r.top, r.right, r.bottom});
}

native::Image WindowHost::Surface() const {
    if (m_surface.IsNull()) return native::Image();
    return {m_surface.Row(0), m_surface.Width(), m_surface.Height(), m_surface.Width()};
}

native::Point WindowHost::ToDevice(native::Point screen) const {
    if (m_scale == 1) return screen;
    const native::Point origin = m_window ? m_window->Position() : native::Point();
    const int64_t dx = int64_t{screen.x} - origin.x, dy = int64_t{screen.y} - origin.y;
    return {FloorDiv(origin.x, m_scale) + static_cast<int>(FloorDiv(dx, m_scale)),
            FloorDiv(origin.y, m_scale) + static_cast<int>(FloorDiv(dy, m_scale))};
}

CPoint WindowHost::ToClient(native::Point device) const {
    const CRect window = WindowRect();
    return CPoint(device.x - window.left, device.y - window.top);
}

UINT WindowHost::HitTestAndCursor(native::Point screen, UINT message) {
    AfxGetState().pointerWindow = this;
    m_lastHit = m_owner->OnNcHitTest(CPoint(screen.x, screen.y));
    m_owner->OnSetCursor(m_owner, m_lastHit, message);
    return m_lastHit;
}

int WindowHost::PointerMoved(native::Point on, bool leftHeld) {
    if (!TakesInput()) return HTNOWHERE;
    const native::Point screen = ToDevice(on);
    const UINT hit = HitTestAndCursor(screen, WM_MOUSEMOVE);
    if (hit == HTCLIENT) m_owner->OnMouseMove(leftHeld ? MK_LBUTTON : 0, ToClient(screen));
    return static_cast<int>(hit);
}

bool WindowHost::IsSecondClick(native::Point screen, uint32_t time, UINT hit) {
    const bool inClient = hit == HTCLIENT;
    // Unsigned difference: a clock that wraps between the two presses still measures right.
    const bool second = m_firstPending && inClient == m_firstInClient &&
                        time - m_firstTime < native::kDoubleClickMs &&
                        screen.x >= m_firstPoint.x - native::kDoubleClickWidth / 2 &&
                        screen.x < m_firstPoint.x + (native::kDoubleClickWidth + 1) / 2 &&
                        screen.y >= m_firstPoint.y - native::kDoubleClickHeight / 2 &&
                        screen.y < m_firstPoint.y + (native::kDoubleClickHeight + 1) / 2;
    m_firstPending = !second;
    m_firstPoint = screen;
    m_firstTime = time;
    m_firstInClient = inClient;
    return second;
}

int WindowHost::LeftPressed(native::Point on, uint32_t time) {
    if (!TakesInput()) return HTNOWHERE;
    // In the core's pixels, the double click's rectangle too: it grows with the window.
    const native::Point screen = ToDevice(on);
    const UINT hit = HitTestAndCursor(screen, WM_LBUTTONDOWN);
    // The second press of a double click is a message the window does not handle; on the
    // caption it is the window system's, which moves the window all the same.
    const bool second = IsSecondClick(screen, time, hit);
    if (hit == HTCLIENT && !second) m_owner->OnLButtonDown(MK_LBUTTON, ToClient(screen));
    return static_cast<int>(hit);
}

int WindowHost::HitTest(native::Point screen) {
    if (!TakesInput()) return HTNOWHERE;
    AfxGetState().pointerWindow = this;
    const native::Point device = ToDevice(screen);
    m_lastHit = m_owner->OnNcHitTest(CPoint(device.x, device.y));
    return static_cast<int>(m_lastHit);
}

void WindowHost::CursorRequest() {
    if (!TakesInput()) return;
    AfxGetState().pointerWindow = this;
    m_owner->OnSetCursor(m_owner, m_lastHit, WM_MOUSEMOVE);
}

void WindowHost::ClientPress(native::Point client, bool doubleClick) {
    // A double-click message has no handler.
    if (doubleClick || !TakesInput()) return;
    m_owner->OnLButtonDown(MK_LBUTTON,
                           CPoint(FloorDiv(client.x, m_scale), FloorDiv(client.y, m_scale)));
}

void WindowHost::KeyPressed(native::Key key, unsigned modifiers) {
    if (!TakesInput()) return;
    m_owner->PreTranslateKey(VirtualKeyOf(key),
                             modifiers & (native::kShift | native::kCtrl | native::kAlt));
}

void WindowHost::CloseRequested() {
    if (!TakesInput()) return;
    m_owner->OnClose();
}

void WindowHost::Exposed(native::Rect r) {
    const CRect lost(r.left, r.top, r.right, r.bottom);
    Invalidate(lost);
    CRect inWindow;
    inWindow.IntersectRect(lost, CRect(0, 0, Width(), Height()));
    m_unpresented.UnionRect(m_unpresented, inWindow);
}

void WindowHost::TimerFired(unsigned id) {
    if (!Ended()) m_owner->OnTimer(id);
}

bool WindowHost::Ended() const {
    return !m_owner->ContinueModal() || AfxGetState().windowDestroyed;
}

void WindowHost::Destroyed() {
    AfxGetState().windowDestroyed = true;
    // As a dialog whose window goes: its modal loop ends with -1.
    if (m_owner->ContinueModal()) m_owner->EndModalLoop(-1);
}

void WindowHost::FollowIconicState() {
    const bool iconic = m_window && m_window->IsIconic();
    if (iconic == m_iconic) return;
    m_iconic = iconic;
    Exposed({0, 0, Width(), Height()});
}

bool WindowHost::PaintIfInvalid() {
    FollowLentSurface();
    FollowIconicState();
    if (!IsInvalid() || Ended()) return false;
    const unsigned begun = m_paintsBegun;
    m_owner->OnPaint();
    // A handler that did not paint has had its turn all the same, or it would be asked again
    // and again; one that painted and invalidated anew keeps the new invalidation.
    if (m_paintsBegun == begun) m_invalid = CRect();
    return true;
}
