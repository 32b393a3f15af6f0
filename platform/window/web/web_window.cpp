/*
 * Keeps one canvas's place, shape and pixels in step with the core. m_corner holds the place asked
 * for and Corner() derives from it the place shown; placing the canvas, Position() and ToCore() go
 * through Corner(), so that they agree. The shape is held twice, as rectangles for the clip path
 * and the bounding box, and as a mask for the alpha of the pixels. Changes of place or shape reach
 * the page through Place().
 */
#include "platform/window/web/web_window.h"

#include <algorithm>

namespace {

bool SameRect(const native::Rect& a, const native::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

WebWindow::WebWindow(native::Host* host, const native::WindowSpec& spec, WebStage* stage)
    : m_host(host),
      m_stage(stage),
      m_box(spec.role == native::Role::MessageBox),
      m_width(std::max(spec.width, 1)),
      m_height(std::max(spec.height, 1)) {
    m_id = web::CreateCanvas(!m_box, m_width, m_height, m_box ? kCaptionHeight : 0, spec.title,
                             spec.title);
    const int s = m_stage->PageScale();
    // The core's place is in window pixels, so it is scaled up; the first Show() puts the centred
    // place over it.
    m_corner = {spec.topLeft.x * s, spec.topLeft.y * s};
}

WebWindow::~WebWindow() {
    web::DestroyCanvas(m_id);
}

native::Rect WebWindow::Box() const {
    if (m_box) return {0, -kCaptionHeight, m_width, m_height};
    if (m_rects.empty() && m_mask.empty()) return {0, 0, m_width, m_height};
    // Starts inside out, so that the first rectangle sets all four edges; with no rectangles it
    // stays so and is caught below.
    native::Rect box{m_width, m_height, 0, 0};
    for (const native::Rect& r : m_rects) {
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    // An empty shape shows nothing: the whole window stands for it.
    if (box.left >= box.right || box.top >= box.bottom) return {0, 0, m_width, m_height};
    return box;
}

native::Point WebWindow::Corner() const {
    const native::Rect box = Box();
    // A dragged place holds as long as the box is the one it was dragged with; otherwise the box
    // is brought back into view, m_corner itself staying as it was.
    if (m_loose && SameRect(box, m_looseBox)) return m_corner;
    return web::KeepInView(m_corner, box, m_stage->PageScale(), m_stage->View());
}

native::Point WebWindow::Position() const {
    const native::Point corner = Corner();
    const int s = m_stage->PageScale();
    return {web::FloorDiv(corner.x, s), web::FloorDiv(corner.y, s)};
}

native::Point WebWindow::ToCore(const web::Event& e) const {
    const native::Point corner = Corner(), position = Position();
    const int s = m_stage->PageScale();
    // Corner and offset are rounded down apart, not the point as a whole: at scale 3, corner 101
    // and point 111 give 33 + 10 / 3 = 36, which is window pixel 3, where 111 / 3 would give 37.
    return {position.x + web::FloorDiv(web::FloorDiv(e.x, 256) - corner.x, s),
            position.y + web::FloorDiv(web::FloorDiv(e.y, 256) - corner.y, s)};
}

void WebWindow::SetPosition(native::Point topLeft) {
    const int s = m_stage->PageScale();
    m_corner = {topLeft.x * s, topLeft.y * s};
    m_loose = false;
    Place();
}

void WebWindow::Place() {
    const int s = m_stage->PageScale();
    const native::Point corner = Corner();
    web::PlaceCanvas(m_id, corner.x, corner.y, s);
    std::string path;
    for (const native::Rect& r : m_rects) {
        // Rectangle {2, 1, 5, 3} at scale 2 becomes "M4 2h6v4h-6z".
        path += "M" + std::to_string(r.left * s) + " " + std::to_string(r.top * s) + "h" +
                std::to_string((r.right - r.left) * s) + "v" +
                std::to_string((r.bottom - r.top) * s) + "h" +
                std::to_string((r.left - r.right) * s) + "z";
    }
    // An empty shape shows nothing and takes nothing.
    if (path.empty() && !m_mask.empty()) path = "M0 0z";
    web::ClipCanvas(m_id, path);
}

void WebWindow::Relayout(const web::View& before, int oldScale) {
    if (!m_shown) return;
    const native::Rect box = Box();
    // The stage already answers with its new scale and view, so the place shown before is worked
    // out from the old ones, by the same rule as in Corner().
    const native::Point was = m_loose && SameRect(box, m_looseBox)
                                  ? m_corner
                                  : web::KeepInView(m_corner, box, oldScale, before);
    m_corner = web::FollowResize(was, box, oldScale, before, m_stage->PageScale(), m_stage->View());
    m_loose = false;
    Place();
}

void WebWindow::Show() {
    // The device's outline, not its window's box, goes in the middle of the page; so does a
    // box with its caption.
    if (!m_shown) m_corner = web::CentreBox(Box(), m_stage->PageScale(), m_stage->View());
    // m_shown stays set through Hide(), so a later Show() keeps the window's place.
    m_shown = m_visible = true;
    Place();
    web::ShowCanvas(m_id, true);
}

void WebWindow::Hide() {
    m_visible = false;
    // A window hidden in mid-drag must not go on following the pointer when it is shown again.
    m_dragging = false;
    web::ShowCanvas(m_id, false);
}

void WebWindow::SetShape(const native::Rect* rects, size_t count) {
    m_rects.clear();
    m_mask.clear();
    // Null takes the shape away; a list with no rectangles leaves a mask of zeros, which is an
    // empty shape.
    if (rects) {
        m_mask.assign(static_cast<size_t>(m_width) * m_height, 0);
        for (size_t i = 0; i < count; ++i) {
            const native::Rect& r = rects[i];
            const int left = std::max(r.left, 0), right = std::min(r.right, m_width);
            const int top = std::max(r.top, 0), bottom = std::min(r.bottom, m_height);
            if (left >= right || top >= bottom) continue;
            for (int y = top; y < bottom; ++y)
                std::fill_n(m_mask.begin() + y * m_width + left, right - left, 1);
            m_rects.push_back({left, top, right, bottom});
        }
    }
    // Told once the new rectangles are in, and before Place(), as the scale may change with the
    // box.
    m_stage->ShapeChanged(this);
    Place();
    // What left the shape becomes transparent; what joined it the core presents. A canvas
    // that has shown nothing yet is transparent already.
    const native::Image surface = m_host->Surface();
    if (m_presented && surface.pixels) Present(surface, {0, 0, m_width, m_height});
}

void WebWindow::SetIcon(const native::Icon& icon, bool big) {
    if (m_box || !big || !icon.argb || icon.width <= 0 || icon.height <= 0) return;
    std::vector<uint8_t> rgba(static_cast<size_t>(icon.width) * icon.height * 4);
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        const uint32_t p = icon.argb[i];
        // 0xFF102030 becomes the bytes 10 20 30 FF; the icon's alpha is kept, whereas Present()
        // sets its own.
        rgba[i * 4] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
    }
    web::SetPageIcon(rgba.data(), icon.width, icon.height);
}

void WebWindow::SetCursor(native::Cursor cursor) {
    web::SetCanvasCursor(m_id, cursor == native::Cursor::SizeAll);
}

void WebWindow::Present(const native::Image& surface, native::Rect r) {
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min({r.right, m_width, surface.width});
    const int bottom = std::min({r.bottom, m_height, surface.height});
    if (!surface.pixels || left >= right || top >= bottom) return;
    const int w = right - left, h = bottom - top;
    // Holds just the clipped patch, its rows packed, while the surface's rows lie stride pixels
    // apart.
    m_rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* out = m_rgba.data();
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.stride;
        for (int x = left; x < right; ++x, out += 4) {
            const uint32_t p = row[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            // Alpha comes from the shape; the top byte of the surface's pixel is ignored.
            out[3] = Inside(x, y) ? 255 : 0;
        }
    }
    web::PutPixels(m_id, m_rgba.data(), left, top, w, h);
    m_presented = true;
}
