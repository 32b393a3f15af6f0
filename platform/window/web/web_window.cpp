#include "platform/window/web/web_window.h"

#include <algorithm>

WebWindow::WebWindow(native::Host* host, const native::WindowSpec& spec)
    : m_host(host),
      m_box(spec.role == native::Role::MessageBox),
      m_width(std::max(spec.width, 1)),
      m_height(std::max(spec.height, 1)),
      m_position(spec.topLeft) {
    // The box's caption sits above its client area, so the box goes down by its height to
    // stay on the page.
    if (m_box) m_position.y = std::max(m_position.y, kCaptionHeight);
    m_id = web::CreateCanvas(!m_box, m_position.x, m_position.y, m_width, m_height,
                             m_box ? kCaptionHeight : 0, spec.title);
}

WebWindow::~WebWindow() {
    web::DestroyCanvas(m_id);
}

void WebWindow::SetPosition(native::Point topLeft) {
    m_position = topLeft;
    web::MoveCanvas(m_id, topLeft.x, topLeft.y);
}

void WebWindow::Show() {
    m_visible = true;
    web::ShowCanvas(m_id, true);
}

void WebWindow::Hide() {
    m_visible = false;
    m_dragging = false;
    web::ShowCanvas(m_id, false);
}

void WebWindow::SetShape(const native::Rect* rects, size_t count) {
    std::string path;
    m_mask.clear();
    if (rects) {
        m_mask.assign(static_cast<size_t>(m_width) * m_height, 0);
        for (size_t i = 0; i < count; ++i) {
            const native::Rect& r = rects[i];
            const int left = std::max(r.left, 0), right = std::min(r.right, m_width);
            const int top = std::max(r.top, 0), bottom = std::min(r.bottom, m_height);
            if (left >= right || top >= bottom) continue;
            for (int y = top; y < bottom; ++y)
                std::fill_n(m_mask.begin() + y * m_width + left, right - left, 1);
            path += "M" + std::to_string(left) + " " + std::to_string(top) + "h" +
                    std::to_string(right - left) + "v" + std::to_string(bottom - top) + "h" +
                    std::to_string(left - right) + "z";
        }
        if (path.empty()) path = "M0 0z";  // an empty shape shows nothing and takes nothing
    }
    web::ClipCanvas(m_id, path);
    // What left the shape becomes transparent; what joined it the core presents.
    const native::Image surface = m_host->Surface();
    if (surface.pixels) Present(surface, {0, 0, m_width, m_height});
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
    m_rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* out = m_rgba.data();
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.stride;
        for (int x = left; x < right; ++x, out += 4) {
            const uint32_t p = row[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = Inside(x, y) ? 255 : 0;
        }
    }
    web::PutPixels(m_id, m_rgba.data(), left, top, w, h);
}

void WebWindow::StartDrag(native::Point at) {
    m_dragging = true;
    m_dragFrom = at;
    m_dragStart = m_position;
}

void WebWindow::Press(const web::Event& e) {
    // Presses and keys are dropped while a box of the layer is up over the window.
    if (!m_host->Enabled()) return;
    const native::Point at{e.x, e.y};
    if (m_box && at.y < m_position.y) {  // the caption the box draws itself
        if (at.x >= m_position.x + m_width - kCaptionHeight)
            m_host->CloseRequested();  // its close button
        else
            StartDrag(at);
        return;
    }
    if (m_host->LeftPressed(at, e.time) == native::kHitCaption) StartDrag(at);
}

void WebWindow::Dispatch(const web::Event& e) {
    switch (e.type) {
        case web::EventType::Move:
            // While the window is dragged the pointer belongs to the drag, as to a window
            // manager's move; a move without the button ends it.
            if (m_dragging && e.held) {
                SetPosition(
                    {m_dragStart.x + e.x - m_dragFrom.x, m_dragStart.y + e.y - m_dragFrom.y});
                return;
            }
            m_dragging = false;
            m_host->PointerMoved({e.x, e.y}, e.held);
            return;
        case web::EventType::Press:
            Press(e);
            return;
        case web::EventType::Release:
            m_dragging = false;
            return;
        case web::EventType::Key:
            if (m_host->Enabled()) m_host->KeyPressed(static_cast<native::Key>(e.key), e.modifiers);
            return;
        case web::EventType::None:
            return;
    }
}
