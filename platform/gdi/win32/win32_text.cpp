// The drawing layer's Windows pieces on its side of the bridge (platform/gdi/win32_gdi.h):
// bitmaps in DIB sections, the LCD's text through GDI, and the font engine of font.h, which
// on Windows has only the built-in font (no FreeType here): it serves text that GDI is not
// asked for (no font selected, FontEngineForceBuiltin, requests past kSystemTextMaxSize).
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/gdi/builtin_font.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_text.h"
#include "platform/gdi/win32/win32_gdi.h"

namespace {

bool g_forceBuiltin = false;

bool Servable(const LOGFONT& lf) {
    auto within = [](int v) { return v >= -kSystemTextMaxSize && v <= kSystemTextMaxSize; };
    return within(lf.lfHeight) && within(lf.lfWidth);
}

win32gdi::Font ToBridge(const LOGFONT& lf) {
    win32gdi::Font f{lf.lfHeight,         lf.lfWidth,
                     lf.lfEscapement,     lf.lfOrientation,
                     lf.lfWeight,         lf.lfItalic,
                     lf.lfUnderline,      lf.lfStrikeOut,
                     lf.lfCharSet,        lf.lfOutPrecision,
                     lf.lfClipPrecision,  lf.lfQuality,
                     lf.lfPitchAndFamily, {}};
    size_t n = 0;
    while (n + 1 < sizeof f.face && n < sizeof lf.lfFaceName && lf.lfFaceName[n]) {
        f.face[n] = lf.lfFaceName[n];
        ++n;
    }
    f.face[n] = '\0';
    return f;
}

win32gdi::Rect ToBridge(const CRect& r) {
    return win32gdi::Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

bool PixelStore::Allocate(int width, int height) {
    Release();
    m_native = win32gdi::CreateDib(width, height, &m_words);
    if (!m_native) m_words = nullptr;
    return m_native != nullptr;
}

void PixelStore::Release() {
    win32gdi::DeleteDib(m_native);
    m_native = nullptr;
    m_words = nullptr;
}

bool SystemDrawText(const SystemTextContext& dc, const char* text, int count, const CRect& rect,
                    UINT format, int* height) {
    if (g_forceBuiltin || !dc.target || !dc.target->NativeHandle()) return false;
    if (!dc.font || !Servable(*dc.font)) return false;
    const win32gdi::Font font = ToBridge(*dc.font);
    win32gdi::TextJob job;
    job.dib = dc.target->NativeHandle();
    job.clip = ToBridge(dc.clip);
    job.font = &font;
    job.textColor = dc.textColor;
    job.bkColor = dc.bkColor;
    job.opaque = dc.opaque;
    job.format = format;
    const int drawn = win32gdi::DrawTextInto(job, text, count, ToBridge(rect));
    if (drawn < 0) return false;
    *height = drawn;
    return true;
}

bool SystemTextExtent(const LOGFONT* request, const char* text, int count, CSize* size) {
    if (g_forceBuiltin || !request || !Servable(*request)) return false;
    const win32gdi::Font font = ToBridge(*request);
    int w = 0, h = 0;
    if (!win32gdi::TextExtent(&font, text, count, &w, &h)) return false;
    *size = CSize(w, h);
    return true;
}

std::shared_ptr<const RealizedFont> RealizeFont(const LOGFONT& request) {
    // Never destroyed, so that text drawn late during exit meets a live font.
    static auto& fonts = *new std::map<std::pair<int, int>, std::shared_ptr<const RealizedFont>>;
    auto key = std::make_pair(request.lfHeight, request.lfWidth);
    auto it = fonts.find(key);
    if (it == fonts.end()) it = fonts.emplace(key, MakeBuiltinFont(request)).first;
    return it->second;
}

std::shared_ptr<const RealizedFont> DefaultFont() {
    static const std::shared_ptr<const RealizedFont>& font =
        *new std::shared_ptr<const RealizedFont>(MakeBuiltinFont(LOGFONT()));
    return font;
}

void FontEngineForceBuiltin(bool force) {
    g_forceBuiltin = force;
}
