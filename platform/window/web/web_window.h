// One window of the web back end (web_backend.h): a canvas on the page's stage (web_dom.h).
// The canvas holds the window's own pixels, shown at the page's integer scale S (each pixel
// an S x S block of device pixels), and its shape is the canvas's clip-path; the pixels
// outside the shape are transparent in the canvas too, as in lcdshot's --window picture. A
// box of the layer (Role::MessageBox) has a caption strip above its client area, at the same
// scale, by which it is dragged, with a close button at its right end.
//
// Places are the stage's device pixels. The core sees the window at Position() =
// corner / S, and each point at Position() + (point - corner) / S, rounded down: the window's
// pixel under the point exactly. The window is kept in view: the device centred when first
// shown, whole after a resize, a rotation or a new shape, and after a drag at least its middle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/native.h"
#include "platform/window/web/web_dom.h"

class WebWindow;

// What the windows share: the stage and its scale (web_backend.cpp).
class WebStage {
public:
    virtual int PageScale() const = 0;
    virtual const web::View& View() const = 0;
    // A window's shape changed; the scale may follow it.
    virtual void ShapeChanged(WebWindow* window) = 0;

protected:
    ~WebStage() = default;
};

class WebWindow : public native::Window {
public:
    static constexpr int kCaptionHeight = 22;

    WebWindow(native::Host* host, const native::WindowSpec& spec, WebStage* stage);
    ~WebWindow() override;

    native::Host* Host() const { return m_host; }
    int Id() const { return m_id; }
    bool IsDialog() const { return !m_box; }
    // The shape's bounding box in window pixels, a box's caption included.
    native::Rect Box() const;
    // One event from the page for this window, in order.
    void Dispatch(const web::Event& e);
    // The stage changed from `before` at scale oldScale: the window follows, kept in view.
    void Relayout(const web::View& before, int oldScale);
    void Place();  // shows the window where it now is, at the stage's scale

    void ClientSize(int* width, int* height) const override {
        *width = m_width;
        *height = m_height;
    }
    native::Point Position() const override;
    void SetPosition(native::Point topLeft) override;
    void Show() override;
    void Hide() override;
    void SetShape(const native::Rect* rects, size_t count) override;
    void SetIcon(const native::Icon& icon, bool big) override;
    void SetCursor(native::Cursor cursor) override;
    bool IsIconic() const override { return false; }
    bool IsVisible() const override { return m_visible; }
    void Present(const native::Image& surface, native::Rect r) override;

private:
    bool Inside(int x, int y) const { return m_mask.empty() || m_mask[y * m_width + x]; }
    native::Point Corner() const;  // where the window is shown, in stage pixels
    native::Point ToCore(const web::Event& e) const;
    void Press(const web::Event& e);
    void Drag(const web::Event& e);

    native::Host* m_host;
    WebStage* m_stage;
    bool m_box;
    int m_width, m_height;
    int m_id;
    bool m_visible = false, m_shown = false, m_presented = false;
    native::Point m_corner;  // the place asked for (stage pixels); Corner() keeps it in view
    bool m_loose = false;    // dragged: only its middle need stay in view, for m_looseBox
    native::Rect m_looseBox;
    std::vector<native::Rect> m_rects;  // the shape; empty with m_mask empty: the whole window
    std::vector<uint8_t> m_mask;        // 1 inside the shape, by pixel; empty: the whole window
    std::vector<uint8_t> m_rgba;        // scratch for Present
    bool m_dragging = false;
    int m_dragFromX = 0, m_dragFromY = 0;  // the press, in 1/256 stage pixels
    native::Point m_dragStart;             // the window's corner then
};
