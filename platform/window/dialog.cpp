#include <algorithm>
#include <string>

#include "platform/res/dialog_template.h"
#include "platform/res/resources.h"
#include "platform/window/afx_state.h"
#include "platform/window/dialog_geometry.h"
#include "platform/window/native.h"
#include "platform/window/window_host.h"

namespace {

bool LoadTemplate(UINT id, DialogTemplateInfo* info) {
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(id), RT_DIALOG);
    const void* bytes = res ? LockResource(LoadResource(nullptr, res)) : nullptr;
    return bytes && ParseDialogTemplate(bytes, SizeofResource(nullptr, res), info);
}

// Fails DoModal for want of a display or a window; the reason is kept for AfxWinMain.
INT_PTR DisplayFailure(const std::string& reason) {
    AfxGetState().displayError = reason.empty() ? "cannot open the display" : reason;
    return -1;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent)
    : m_nIDTemplate(nIDTemplate), m_nIDHelp(nIDTemplate), m_pParent(pParent) {}

BOOL CDialog::PreTranslateKey(UINT nVirtKey, UINT nModifiers) {
    const bool alt = nModifiers & KMOD_ALT_HELD;
    if (nVirtKey == VK_RETURN && !alt) {
        OnOK();
    } else if (nVirtKey == VK_ESCAPE && !alt) {
        OnCancel();
    } else if (nVirtKey == VK_F1 && nModifiers == 0) {
        // The dialog has no handler of its own for ID_HELP: it goes to the application.
        OnCommand(ID_HELP);
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    AfxState& state = AfxGetState();
    state.displayError.clear();
    DialogTemplateInfo info;
    if (!LoadTemplate(m_nIDTemplate, &info)) return -1;
    const CSize size = DialogUnitsToPixels(CSize(info.cx, info.cy));
    native::Backend* backend = state.backend;
    std::string error;
    if (!backend) return DisplayFailure("no window system");
    if (!backend->Open(&error)) return DisplayFailure(error);
    // A template without a position of its own is centred once initialised. The window is
    // made at that place already, for window managers that place a window when it is first
    // mapped; it is centred again afterwards, as the work area may have changed meanwhile.
    const bool centre = info.x == 0 && info.y == 0;
    const CSize offset = DialogUnitsToPixels(CSize(info.x, info.y));
    // Centred to the screen's pixel: the window covers S of them for each of its own.
    const int scale = std::max(1, backend->Scale());
    const CPoint start =
        centre ? CentreInWorkArea(WorkAreaOf(backend), size.cx * scale, size.cy * scale)
               : CPoint(offset.cx * scale, offset.cy * scale);
    native::WindowSpec spec;
    spec.role = native::Role::Dialog;
    spec.width = size.cx;
    spec.height = size.cy;
    spec.topLeft = {start.x, start.y};
    spec.templateId = m_nIDTemplate;
    spec.title = state.app && state.app->GivenName() ? state.app->GivenName() : "";
    spec.programClass = state.programClass;
    spec.owner = m_pParent ? m_pParent->Native() : nullptr;
    WindowHost host(this);
    if (!host.Create(backend, spec, &error)) return DisplayFailure(error);

    BeginModalState();
    AttachHost(&host);
    CWnd* outer = state.activeWindow;
    state.activeWindow = this;
    OnInitDialog();
    if (ContinueModal()) {
        native::Window* window = host.Window();
        if (centre) {
            const CPoint at = CentreInWorkArea(WorkAreaOf(backend), host.Width() * host.Scale(),
                                               host.Height() * host.Scale());
            window->SetPosition({at.x, at.y});
        }
        window->Show();
        host.InvalidateAll();
        backend->RunModalLoop(window);
        window->Hide();
    }
    state.activeWindow = outer;
    AttachHost(nullptr);
    host.Destroy();
    // Destroying the main window clears the application's pointer to it.
    if (state.app && state.app->m_pMainWnd == this) state.app->m_pMainWnd = nullptr;
    return GetModalResult();
}
