#include <algorithm>
#include <memory>
#include <string>

#include "platform/res/dialog_template.h"
#include "platform/res/resources.h"
#include "platform/window/backend.h"
#include "platform/window/dialog_geometry.h"

namespace {

std::string g_displayError;
CDialog* g_activeDialog = nullptr;

int MulDivRound(int value, int num, int den) {
    const int64_t product = int64_t{value} * num;
    const int64_t half = den / 2;
    return static_cast<int>(product >= 0 ? (product + half) / den : (product - half) / den);
}

int CentreOn(int low, int high, int length) {
    const int64_t start = (int64_t{low} + high) / 2 - length / 2;
    if (start < low) return low;
    if (start + length > high) return static_cast<int>(std::max<int64_t>(low, high - length));
    return static_cast<int>(start);
}

bool LoadTemplate(UINT id, DialogTemplateInfo* info) {
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(id), RT_DIALOG);
    const void* bytes = res ? LockResource(LoadResource(nullptr, res)) : nullptr;
    return bytes && ParseDialogTemplate(bytes, SizeofResource(nullptr, res), info);
}

// Fails DoModal for want of a display or a window; the reason is kept for AfxWinMain.
INT_PTR DisplayFailure(const std::string& reason) {
    g_displayError = reason.empty() ? "cannot open the display" : reason;
    return -1;
}

}  // namespace

CSize DialogUnitsToPixels(CSize units) {
    return CSize(MulDivRound(units.cx, kDialogBaseUnitX, 4),
                 MulDivRound(units.cy, kDialogBaseUnitY, 8));
}

CPoint CentreInWorkArea(const CRect& work, int width, int height) {
    return CPoint(CentreOn(work.left, work.right, width), CentreOn(work.top, work.bottom, height));
}

bool AfxDisplayFailed() {
    return !g_displayError.empty();
}
const char* AfxDisplayError() {
    return g_displayError.c_str();
}
CDialog* AfxGetActiveDialog() {
    return g_activeDialog;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent)
    : m_nIDTemplate(nIDTemplate), m_nIDHelp(nIDTemplate), m_pParent(pParent) {}

void CDialog::EndDialog(int nResult) {
    m_bEnded = true;
    m_nResult = nResult;
}

INT_PTR CDialog::DoModal() {
    g_displayError.clear();
    DialogTemplateInfo info;
    if (!LoadTemplate(m_nIDTemplate, &info)) return -1;
    const CSize size = DialogUnitsToPixels(CSize(info.cx, info.cy));
    Backend* backend = AfxGetBackend();
    std::string error;
    if (!backend) return DisplayFailure("no window system");
    if (!backend->Open(&error)) return DisplayFailure(error);
    // A template without a position of its own is centred once initialised. The window is
    // made at that place already, for window managers that place a window when it is first
    // mapped; it is centred again afterwards, as the work area may have changed meanwhile.
    const bool centre = info.x == 0 && info.y == 0;
    const CSize offset = DialogUnitsToPixels(CSize(info.x, info.y));
    const CPoint start = centre ? CentreInWorkArea(backend->WorkArea(), size.cx, size.cy)
                                : CPoint(offset.cx, offset.cy);
    std::unique_ptr<NativeWindow> native =
        backend->CreateNativeWindow(this, size.cx, size.cy, start, &error);
    if (!native) return DisplayFailure(error);

    m_bEnded = false;
    m_nResult = 0;
    m_native = native.get();
    CDialog* outer = g_activeDialog;
    g_activeDialog = this;
    OnInitDialog();
    if (!m_bEnded) {
        if (centre) native->SetPosition(CentreInWorkArea(backend->WorkArea(), size.cx, size.cy));
        native->Show();
        native->Invalidate(CRect(0, 0, size.cx, size.cy));
        backend->RunModalLoop(native.get());
        native->Hide();
    }
    g_activeDialog = outer;
    m_native = nullptr;
    native.reset();
    // Destroying the main window clears the application's pointer to it.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    return m_nResult;
}
