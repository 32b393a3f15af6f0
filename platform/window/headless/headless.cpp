/*
 * Runs the core's windows in memory, with a script as the user and a counter as the clock. Each
 * window has two faces: HeadlessNativeWindow takes the core's calls and writes them into the
 * HeadlessWindow it contains, and the script reads that object and sends input back through
 * native::Host. RunModalLoop joins the two by calling the script with the window. Timers and their
 * clock belong to the back end and are shared by its windows; the clock of presses is each
 * window's own and runs separately.
 */
#include "platform/window/headless/headless.h"

#include <algorithm>

// The native side of a headless window: what the core asks of it lands in the
// HeadlessWindow the script sees.
class HeadlessNativeWindow final : public native::Window {
public:
    HeadlessNativeWindow(HeadlessBackend* backend, native::Host* host,
                         const native::WindowSpec& spec)
        : m_backend(backend), m_host(host), m_role(spec.role), m_window(backend, host, spec) {}
    // The queue is the back end's and outlives the window, so timers keyed by this host must go
    // now, or a later Wait would still find them due.
    ~HeadlessNativeWindow() override { m_backend->m_timers.KillAll(m_host); }

    HeadlessWindow& User() { return m_window; }
    native::Role Role() const { return m_role; }
    // Whether a screen of the window's size could be had.
    bool Made() const { return !m_window.m_screen.IsNull(); }

    void ClientSize(int* width, int* height) const override {
        *width = m_window.m_width;
        *height = m_window.m_height;
    }
    native::Point Position() const override {
        return {m_window.m_position.x, m_window.m_position.y};
    }
    void SetPosition(native::Point p) override { m_window.m_position = CPoint(p.x, p.y); }
    void Show() override { m_window.m_visible = true; }
    void Hide() override { m_window.m_visible = false; }
    void SetShape(const native::Rect* rects, size_t count) override {
        ++m_window.m_shapeChanges;
        // The old shape goes first, so null rects leave m_shape null, which Region() reports as
        // nullptr: the whole rectangle.
        m_window.m_shape.DeleteObject();
        if (!rects) return;
        std::vector<CRect> shape;
        for (size_t i = 0; i < count; ++i)
            shape.push_back(CRect(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom));
        m_window.m_shape.CreateFromRects(shape);
    }
    void SetIcon(const native::Icon& icon, bool big) override {
        (big ? m_window.m_bigIcon : m_window.m_smallIcon) = icon.argb;
    }
    void SetCursor(native::Cursor cursor) override {
        // The pointer shape is recorded for the whole back end, not per window, and anything but
        // SizeAll is recorded as the arrow.
        m_backend->m_cursor = StandardCursorHandle(
            cursor == native::Cursor::SizeAll ? StandardCursor::SizeAll : StandardCursor::Arrow);
    }
    bool IsIconic() const override { return m_window.m_iconic; }
    bool IsVisible() const override { return m_window.m_visible; }
    void Present(const native::Image&, native::Rect) override {
        // No pixels are copied here: the flag makes the next Surface() call fetch them, so several
        // presents between two reads cost one copy.
        ++m_window.m_presents;
        m_window.m_screenStale = true;
    }

    void SetTimer(unsigned id, unsigned ms) override {
        m_backend->m_timers.Set(m_host, id, ms, m_backend->m_now);
    }
    void KillTimer(unsigned id) override { m_backend->m_timers.Kill(m_host, id); }

private:
    HeadlessBackend* m_backend;
    native::Host* m_host;
    native::Role m_role;
    // Held by value: the HeadlessWindow a script is given lives exactly as long as this native
    // window, so a pointer to it must not be kept after the dialog is destroyed.
    HeadlessWindow m_window;
};

HeadlessWindow::HeadlessWindow(HeadlessBackend* backend, native::Host* host,
                               const native::WindowSpec& spec)
    : m_backend(backend),
      m_host(host),
      m_position(spec.topLeft.x, spec.topLeft.y),
      m_width(spec.width),
      m_height(spec.height) {
    // The size is fixed from here on. A bitmap that could not be made stays null, which Made()
    // reports and CreateNativeWindow turns into a failure.
    m_screen.CreateBitmap(m_width, m_height);
}

UINT HeadlessWindow::PointerMove(CPoint screen) {
    // While the window system moves the window, the pointer belongs to it.
    if (m_dragging) return HTCAPTION;
    return static_cast<UINT>(m_host->PointerMoved({screen.x, screen.y}, false));
}

UINT HeadlessWindow::Press(CPoint screen, uint32_t msAfterPrevious) {
    if (m_dragging) return HTCAPTION;
    // The clock moves before the press is passed on: a first press with the default gap arrives at
    // 1000, and one 200 ms later at 1200. A press swallowed by a running move does not advance it.
    m_clock += msAfterPrevious;
    const UINT hit = static_cast<UINT>(m_host->LeftPressed({screen.x, screen.y}, m_clock));
    if (hit == HTCAPTION) {
        m_dragging = true;
        ++m_drags;
    }
    return hit;
}

void HeadlessWindow::DragBy(int dx, int dy) {
    if (m_dragging) m_position = CPoint(m_position.x + dx, m_position.y + dy);
}

void HeadlessWindow::Release() {
    m_dragging = false;
}

void HeadlessWindow::Key(UINT vk, UINT mods) {
    m_host->KeyPressed(NativeKeyOf(vk), mods);
}

void HeadlessWindow::CloseRequest() {
    m_host->CloseRequested();
}

void HeadlessWindow::Invalidate(const CRect& r) {
    m_host->Exposed({r.left, r.top, r.right, r.bottom});
}

bool HeadlessWindow::PumpPaint() {
    return m_host->PaintIfInvalid();
}

void HeadlessWindow::Wait(uint32_t ms) {
    native::TimerQueue& timers = m_backend->m_timers;
    // With the clock at 500, Wait(250) ends at 750: a timer due at 600 fires with the clock at
    // 600, and one due at exactly 750 still fires. NextDue is asked afresh each round, so a timer
    // set by a handler fires too if it falls due in time.
    const uint64_t end = m_backend->m_now + ms;
    while (!timers.Empty() && timers.NextDue() <= end) {
        // The larger of the two keeps the clock from running backwards when a timer was already
        // overdue.
        m_backend->m_now = std::max(m_backend->m_now, timers.NextDue());
        timers.FireDue(m_backend->m_now);
        PumpPaint();
    }
    // Reached with no timer pending too, so the time passes in full either way.
    m_backend->m_now = end;
}

bool HeadlessWindow::Ended() const {
    return m_host->Ended();
}

const CBitmap& HeadlessWindow::Surface() const {
    // The flag starts out true, so the first read copies from the host even if nothing was
    // presented. The reference returned is to the one m_screen, which a read after a later present
    // overwrites.
    if (!m_screenStale) return m_screen;
    m_screenStale = false;
    const native::Image image = m_host->Surface();
    // Copies only the part both images share; any pixels of m_screen beyond it keep what they had.
    const int w = std::min(image.width, m_screen.Width());
    const int h = std::min(image.height, m_screen.Height());
    for (int y = 0; y < h; ++y) {
        // The stride counts pixels, not bytes, as it is added to a pixel pointer.
        const uint32_t* row = image.pixels + static_cast<size_t>(y) * image.stride;
        std::copy(row, row + w, m_screen.Row(y));
    }
    return m_screen;
}

bool HeadlessWindow::InShape(CPoint p) const {
    // The right and bottom edges are exclusive: in a window 575 wide, x = 574 is inside and x =
    // 575 is not.
    if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height) return false;
    return !Region() || Region()->PtInRegion(p);
}

void HeadlessWindow::ShapedSurface(CBitmap* out, COLORREF outside) const {
    const CBitmap& surface = Surface();
    out->CreateBitmap(m_width, m_height);
    const uint32_t background = CBitmap::ToPixel(outside);
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* src = surface.Row(y);
        uint32_t* dst = out->Row(y);
        for (int x = 0; x < m_width; ++x)
            dst[x] = InShape(CPoint(x, y)) ? src[x] : background;
    }
}

bool HeadlessBackend::Open(std::string* error) {
    if (m_available) return true;
    if (error) *error = "cannot open display (headless back end set without one)";
    return false;
}

native::Rect HeadlessBackend::WorkArea() {
    return {m_work.left, m_work.top, m_work.right, m_work.bottom};
}

std::unique_ptr<native::Window> HeadlessBackend::CreateNativeWindow(native::Host* host,
                                                                    const native::WindowSpec& spec,
                                                                    std::string* error) {
    auto window = std::make_unique<HeadlessNativeWindow>(this, host, spec);
    // The half-made window is destroyed on return, and only windows that were really made are
    // counted.
    if (!window->Made()) {
        if (error) *error = "cannot create a window of that size";
        return nullptr;
    }
    ++m_created;
    return window;
}

void HeadlessBackend::RunModalLoop(native::Window* native) {
    auto* headless = static_cast<HeadlessNativeWindow*>(native);
    HeadlessWindow& window = headless->User();
    // Returning before m_window is touched keeps Window() on the dialog that was running when the
    // box came up.
    if (headless->Role() != native::Role::Dialog) {
        // The script is the dialog's; a box of the layer is closed as soon as it is up.
        window.CloseRequest();
        return;
    }
    // A dialog opened from within the script re-enters this function and runs the same script with
    // its own window; the outer window is restored afterwards.
    HeadlessWindow* outer = m_window;
    m_window = &window;
    if (m_script) {
        m_script(window);
    } else {
        window.PumpPaint();
    }
    // Ends a move the script left running, so that Dragging() is false by the time the dialog
    // closes. The close request then goes out whether or not the script has already ended the
    // dialog.
    window.Release();
    window.CloseRequest();
    m_window = outer;
}

bool HeadlessBackend::SystemMessageBox(const char* text, const char* caption, bool exclamation,
                                       native::Window*) {
    // Null texts are recorded as empty strings, and the type is rebuilt from the flag, so it is
    // either MB_OK alone or MB_OK with the exclamation icon.
    m_boxes.push_back({text ? text : "", caption ? caption : "",
                       exclamation ? MB_OK | MB_ICONEXCLAMATION : MB_OK});
    return true;
}
