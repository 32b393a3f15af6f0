// One window of the web back end (web_backend.h): a canvas on the page (web_dom.h). The
// window's place is the canvas's CSS position, its shape the canvas's clip-path, and the
// pixels outside the shape are transparent in the canvas too, as in lcdshot's --window
// picture. A box of the layer (Role::MessageBox) has a caption strip of its own above its
// client area, by which it is dragged, with a close button at its right end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/native.h"
#include "platform/window/web/web_dom.h"

class WebWindow : public native::Window {
public:
    static constexpr int kCaptionHeight = 22;

    WebWindow(native::Host* host, const native::WindowSpec& spec);
    ~WebWindow() override;

    native::Host* Host() const { return m_host; }
    int Id() const { return m_id; }
    // One event from the page for this window, in order.
    void Dispatch(const web::Event& e);

    void ClientSize(int* width, int* height) const override {
        *width = m_width;
        *height = m_height;
    }
    native::Point Position() const override { return m_position; }
    void SetPosition(native::Point topLeft) override;
    void Show() override;
    void Hide() override;
    void SetShape(const native::Rect* rects, size_t count) override;
    void SetIcon(const native::Icon&, bool) override {}
    void SetCursor(native::Cursor cursor) override;
    bool IsIconic() const override { return false; }
    bool IsVisible() const override { return m_visible; }
    void Present(const native::Image& surface, native::Rect r) override;

private:
    bool Inside(int x, int y) const { return m_mask.empty() || m_mask[y * m_width + x]; }
    void Press(const web::Event& e);
    void StartDrag(native::Point at);

    native::Host* m_host;
    bool m_box;
    int m_width, m_height;
    native::Point m_position;
    int m_id;
    bool m_visible = false;
    std::vector<uint8_t> m_mask;  // 1 inside the shape, by pixel; empty: the whole window
    std::vector<uint8_t> m_rgba;  // scratch for Present
    bool m_dragging = false;
    native::Point m_dragFrom, m_dragStart;  // the press's point and the window's place then
};
