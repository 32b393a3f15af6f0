/*
 * Runs the message box as a back-end window and blocks the caller until it is closed. The box
 * lives on the caller's stack: its constructor computes the layout, Run creates the native window,
 * makes the box the active window and enters the modal loop, and the handlers for press, key and
 * close request end that loop. Run then gives the owner its input and active place back.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/window/afx_state.h"
#include "platform/window/dialog_geometry.h"
#include "platform/window/message_box.h"
#include "platform/window/native.h"
#include "platform/window/window_host.h"

namespace {

class CMessageBoxWnd : public CWnd {
public:
    CMessageBoxWnd(const char* text, UINT type)
        : m_text(text ? text : ""), m_layout(LayoutMessageBox(m_text.c_str(), type)) {}

    int Run(const char* caption);

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        DrawMessageBox(&dc, m_layout, m_text.c_str());
    }
    void OnLButtonDown(UINT, CPoint point) override {
        if (m_layout.okButton.PtInRect(point)) EndModalLoop(IDOK);
    }
    BOOL PreTranslateKey(UINT nVirtKey, UINT) override {
        // FALSE leaves other keys unhandled here, and the box stays up.
        if (nVirtKey != VK_RETURN && nVirtKey != VK_ESCAPE && nVirtKey != VK_SPACE) return FALSE;
        EndModalLoop(IDOK);
        return TRUE;
    }
    void OnClose() override { EndModalLoop(IDOK); }

private:
    // Must stay declared before m_layout, whose initializer reads it: members are built in
    // declaration order.
    std::string m_text;
    MessageBoxLayout m_layout;
};

int CMessageBoxWnd::Run(const char* caption) {
    AfxState& state = AfxGetState();
    native::Backend* backend = state.backend;
    CWnd* owner = state.activeWindow;
    WindowHost* ownerHost = owner ? owner->Host() : nullptr;
    const CSize size = m_layout.size;
    // The work area is in screen pixels but the layout is in the core's, so at scale 2 a 218 x 91
    // box is centred as 436 x 182.
    const int scale = backend ? std::max(1, backend->Scale()) : 1;
    const CPoint at = backend
                          ? CentreInWorkArea(WorkAreaOf(backend), size.cx * scale, size.cy * scale)
                          : CPoint();
    native::WindowSpec spec;
    spec.role = native::Role::MessageBox;
    spec.width = size.cx;
    spec.height = size.cy;
    spec.topLeft = {at.x, at.y};
    spec.title = caption;
    spec.owner = owner ? owner->Native() : nullptr;
    WindowHost host(this);
    std::string error;
    // This exit comes before the active window or the owner is touched, so there is nothing to
    // restore.
    if (!backend || !host.Create(backend, spec, &error)) {
        // Nothing can be shown at all; the message is not lost for whoever watches.
        std::fprintf(stderr, "%s: %s\n", caption, m_text.c_str());
        return IDOK;
    }
    BeginModalState();
    AttachHost(&host);
    state.activeWindow = this;
    if (ownerHost) ownerHost->SetEnabled(false);
    host.Window()->Show();
    host.InvalidateAll();
    backend->RunModalLoop(host.Window());
    host.Window()->Hide();
    // Enabled before it is shown again, so that the owner no longer drops input when it gets the
    // keyboard.
    if (ownerHost) ownerHost->SetEnabled(true);
    // The keyboard goes back to the window the box was modal to: without a window manager
    // nobody else would give it, and the focus would be left on no window at all.
    if (native::Window* ownerWindow = ownerHost ? ownerHost->Window() : nullptr;
        ownerWindow && ownerWindow->IsVisible())
        ownerWindow->Show();
    // The box and its host are both locals, so neither pointer may outlive this call.
    state.activeWindow = owner;
    AttachHost(nullptr);
    return IDOK;
}

}  // namespace

int RunLayerMessageBox(const char* text, const char* caption, UINT type) {
    CMessageBoxWnd box(text, type);
    return box.Run(caption ? caption : "");
}
