/*
 * Records what the back end tells the host, reads window properties back and runs the fixtures'
 * windows. Exposed rectangles merge into one invalid box, which the next paint takes and presents.
 * The log, the press times and that box sit under one mutex, since the user's thread reads while
 * the loop's thread writes. A test makes its window after SetUp has opened the back end, then
 * calls Run, which returns only when both the loop and the user's thread are done.
 */
#include "tests/window/x11/x11_host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>

#include <algorithm>
#include <thread>

#include "platform/window/x11/x11_backend.h"
#include "tests/support/shared_desk.h"

namespace x11test {

namespace {

// These strings go into the log entries that tests compare whole. Keys without a case log as Other
// and can't be told apart there.
const char* KeyName(native::Key key) {
    switch (key) {
        case native::Key::Return:
            return "Return";
        case native::Key::Escape:
            return "Escape";
        case native::Key::F1:
            return "F1";
        case native::Key::Tab:
            return "Tab";
        case native::Key::Space:
            return "Space";
        case native::Key::Left:
            return "Left";
        case native::Key::Up:
            return "Up";
        case native::Key::Right:
            return "Right";
        case native::Key::Down:
            return "Down";
        default:
            return "Other";
    }
}

// A connection of the test's own to read properties with.
struct Reader {
    explicit Reader(xdesk::Desk& desk) : display(XOpenDisplay(desk.DisplayName().c_str())) {}
    ~Reader() {
        if (display) XCloseDisplay(display);
    }
    Display* display;
};

}  // namespace

TestHost::TestHost(int w, int h, uint32_t fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

// With the window at 50,40, the screen point 200,70 becomes 150,30. Before Make sets the window,
// the origin is a default Point.
native::Point TestHost::InWindow(native::Point screen) const {
    const native::Point origin = window ? window->Position() : native::Point();
    return {screen.x - origin.x, screen.y - origin.y};
}

// Only x decides: 99 is caption and 100 is client, at any y.
int TestHost::Hit(native::Point screen) const {
    return InWindow(screen).x < kCaptionBelowX ? native::kHitCaption : native::kHitClient;
}

void TestHost::Record(const std::string& entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(entry);
}

int TestHost::PointerMoved(native::Point screen, bool leftHeld) {
    const native::Point p = InWindow(screen);
    if (logMoves)
        Record("move " + std::to_string(p.x) + "," + std::to_string(p.y) +
               (leftHeld ? " held" : ""));
    const int hit = Hit(screen);
    window->SetCursor(hit == native::kHitCaption ? native::Cursor::SizeAll : native::Cursor::Arrow);
    return hit;
}

int TestHost::LeftPressed(native::Point screen, uint32_t time) {
    const native::Point p = InWindow(screen);
    {
        // The lock ends with this block because Record takes the same mutex, which is not
        // recursive. The time goes in before the entry, so a test that has waited for the entry
        // finds its time stored.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_times.push_back(time);
    }
    Record("press " + std::to_string(p.x) + "," + std::to_string(p.y));
    return Hit(screen);
}

void TestHost::KeyPressed(native::Key key, unsigned modifiers) {
    Record(std::string("key ") + KeyName(key) + " " + std::to_string(modifiers));
    // The entry is logged first, so seeing it in the log does not mean the callback has finished.
    if (onKey) onKey(key);
}

void TestHost::CloseRequested() {
    Record("close");
    ended = true;
}

void TestHost::Exposed(native::Rect r) {
    ++exposes;
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty box means nothing is pending, so it is replaced rather than merged. Otherwise the
    // box grows to cover both: {10,10,60,50} and {20,50,40,70} give {10,10,60,70}.
    if (m_invalid.left >= m_invalid.right) {
        m_invalid = r;
        return;
    }
    m_invalid = {std::min(m_invalid.left, r.left), std::min(m_invalid.top, r.top),
                 std::max(m_invalid.right, r.right), std::max(m_invalid.bottom, r.bottom)};
}

bool TestHost::PaintIfInvalid() {
    native::Rect r;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        r = m_invalid;
        m_invalid = native::Rect();
    }
    // The box is already cleared here, so a paint refused by paintsAllowed is not retried later;
    // it takes a new exposure.
    if (r.left >= r.right || r.top >= r.bottom || !paintsAllowed) return false;
    ++paints;
    // The rectangle is not clipped, so it must lie within the surface. At width 60, row 2 from
    // left 10 starts at index 130 in both buffers.
    if (m_lent)
        for (int y = r.top; y < r.bottom; ++y)
            std::copy_n(&pixels[static_cast<size_t>(y) * width + r.left], r.right - r.left,
                        m_lent + static_cast<size_t>(y) * width + r.left);
    window->Present(Surface(), r);
    return true;
}

bool TestHost::Lend() {
    const native::Framebuffer f = window->LendSurface();
    // The sizes must match because the copy in PaintIfInvalid uses the host's width as the row
    // length of both buffers.
    if (!f.pixels || f.width != width || f.height != height) return false;
    m_lent = f.pixels;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_invalid = {0, 0, width, height};
    return true;
}

native::Image TestHost::Surface() const {
    return {m_lent ? m_lent : pixels.data(), width, height, width};
}

std::vector<std::string> TestHost::Log() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::vector<uint32_t> TestHost::PressTimes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_times;
}

// The whole entry must match, and one logged before the call counts too, so waiting for a repeated
// entry returns at once.
bool TestHost::WaitForEntry(const std::string& entry) const {
    return xdesk::WaitUntil([&] {
        const auto log = Log();
        return std::find(log.begin(), log.end(), entry) != log.end();
    });
}

std::vector<unsigned long> Cardinals(xdesk::Desk& desk, unsigned long window,
                                     const char* property) {
    Reader r(desk);
    std::vector<unsigned long> values;
    if (!r.display) return values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(r.display, window, XInternAtom(r.display, property, False), 0, 1 << 20,
                           False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // 32-bit items come as longs, sign-extended.
        const auto* v = reinterpret_cast<const unsigned long*>(data);
        // Where long has 64 bits, an item of 0xFFFFFFFF arrives as -1; the mask turns it back into
        // 4294967295.
        for (unsigned long i = 0; i < count; ++i)
            values.push_back(v[i] & 0xFFFFFFFFu);
    }
    // Freed outside the test above, since a property of another format also comes with allocated
    // data.
    if (data) XFree(data);
    return values;
}

std::string Text(xdesk::Desk& desk, unsigned long window, const char* property) {
    Reader r(desk);
    XTextProperty text{};
    std::string s;
    if (r.display &&
        XGetTextProperty(r.display, window, &text, XInternAtom(r.display, property, False)) &&
        text.value)
        s.assign(reinterpret_cast<char*>(text.value), text.nitems);
    if (text.value) XFree(text.value);
    return s;
}

// A window without the property gives an empty list, while a missing half of it gives an empty
// string in its place.
std::vector<std::string> WmClass(xdesk::Desk& desk, unsigned long window) {
    Reader r(desk);
    XClassHint hint{};
    std::vector<std::string> names;
    if (r.display && XGetClassHint(r.display, window, &hint))
        names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return names;
}

unsigned long TransientFor(xdesk::Desk& desk, unsigned long window) {
    Reader r(desk);
    ::Window owner = 0;
    if (r.display) XGetTransientForHint(r.display, window, &owner);
    return owner;
}

void Cover(xdesk::Desk& desk, const xdesk::Rect& r) {
    Reader reader(desk);
    Display* d = reader.display;
    if (!d) return;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0x00FF00;
    const ::Window w =
        XCreateWindow(d, DefaultRootWindow(d), r.x, r.y, r.width, r.height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, w);
    XSync(d, False);
    const xdesk::Point centre{r.x + r.width / 2, r.y + r.height / 2};
    // The centre pixel turning green shows that the server has drawn the cover. For a rectangle at
    // 10,20 of 100 by 50, that is 60,45.
    xdesk::WaitUntil([&] { return desk.Grab({centre.x, centre.y, 1, 1}).At(0, 0) == 0x00FF00; });
    XDestroyWindow(d, w);
    // Makes the server process the destruction before the caller goes on.
    XSync(d, False);
}

void X11Test::SetUp() {
    std::string error;
    desk = xdesk::SharedDesk(m_windowManager, &error);
    ASSERT_TRUE(desk) << error;
    // Set before the back end opens, so that a default display connection reaches the test's
    // server.
    setenv("DISPLAY", desk->DisplayName().c_str(), 1);
    backend = X11Backend();
    ASSERT_TRUE(backend->Open(&error)) << error;
}

// Runs even when SetUp failed, hence the null checks. The desk is shared, so a button left down
// would carry over into the next test.
void X11Test::TearDown() {
    if (backend) backend->Close();
    if (desk) desk->Button(false);
}

std::unique_ptr<native::Window> X11Test::Make(TestHost* host, native::Role role,
                                              native::Point topLeft, const char* title,
                                              native::Window* owner) {
    native::WindowSpec spec;
    spec.role = role;
    spec.width = host->width;
    spec.height = host->height;
    spec.topLeft = topLeft;
    spec.title = title;
    spec.owner = owner;
    std::string error;
    auto window = backend->CreateNativeWindow(host, spec, &error);
    EXPECT_TRUE(window) << error;
    // The host only borrows the window, and PointerMoved and painting use this pointer unchecked.
    host->window = window.get();
    return window;
}

void X11Test::Run(TestHost* host, const std::function<void(xdesk::Desk&, unsigned long)>& user) {
    const unsigned long id = X11WindowIdForTesting(host->window);
    std::thread t([&] {
        // Only once the window is there to be seen; a failure to show still ends the loop.
        if (xdesk::WaitUntil([&] { return desk->IsShown(id); })) user(*desk, id);
        // A disabled host drops close requests, so without this the loop would not end and the
        // join would never be reached. A fatal assertion in the user's function only leaves that
        // function, so this still runs.
        host->enabled = true;
        desk->SendDeleteWindow(id);
    });
    host->window->Show();
    backend->RunModalLoop(host->window);
    t.join();
}

void OwnConnectionX11Test::SetUp() {
    std::string error;
    xdesk::Desk* shared = xdesk::SharedDesk(false, &error);
    ASSERT_TRUE(shared) << error;
    m_display = XOpenDisplay(shared->DisplayName().c_str());
    ASSERT_TRUE(m_display);
    Prepare();
    // A fatal assertion in Prepare returns only from Prepare, so it has to be checked before the
    // back end opens.
    if (HasFatalFailure()) return;
    BareX11Test::SetUp();
}

void OwnConnectionX11Test::TearDown() {
    // The back end closes first, while the part the test plays is still in place.
    BareX11Test::TearDown();
    if (!m_display) return;
    Release();
    XCloseDisplay(m_display);
}

}  // namespace x11test
