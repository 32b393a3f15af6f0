// The drawing objects a device context selects: solid brushes, one-pixel pens and logical
// fonts. Each is a small value owned by its creator for one drawing call; a font is only a
// request (LOGFONT) until a context realises it through the font engine. Making and dropping
// one touches no heap, as every drawing call makes its own.
//
// The stock objects a context starts with are shared by every context (dc.cpp): as on the
// platform, DeleteObject on one does nothing, and neither does a Create call (FALSE).
#pragma once

#include "platform/gdi/types.h"

// What every drawing object has: it exists from its Create call until DeleteObject.
class CGdiObject {
public:
    BOOL DeleteObject() {
        if (!m_stock) m_created = false;
        return TRUE;
    }
    bool IsNull() const { return !m_created; }

protected:
    struct StockTag {};
    constexpr CGdiObject() = default;
    constexpr CGdiObject(StockTag, bool created) : m_created(created), m_stock(true) {}
    constexpr bool IsStock() const { return m_stock; }
    constexpr BOOL Created() {
        m_created = true;
        return TRUE;
    }

private:
    bool m_created = false;
    bool m_stock = false;
};

class CBrush : public CGdiObject {
public:
    constexpr CBrush() = default;
    explicit constexpr CBrush(COLORREF color) { CreateSolidBrush(color); }
    constexpr BOOL CreateSolidBrush(COLORREF color) {
        if (IsStock()) return FALSE;
        m_color = color;
        return Created();
    }
    COLORREF Color() const { return m_color; }

private:
    friend class CDC;
    constexpr CBrush(StockTag tag, COLORREF color) : CGdiObject(tag, true), m_color(color) {}

    COLORREF m_color = RGB(255, 255, 255);
};

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

class CPen : public CGdiObject {
public:
    constexpr CPen() = default;
    // Only solid pens are drawn; width 0 and 1 both mean one pixel, wider pens draw one pixel.
    constexpr CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    constexpr BOOL CreatePen(int style, int width, COLORREF color) {
        if (IsStock()) return FALSE;
        m_style = style;
        m_width = width;
        m_color = color;
        return Created();
    }
    int Style() const { return m_style; }
    COLORREF Color() const { return m_color; }

private:
    friend class CDC;
    constexpr CPen(StockTag tag, COLORREF color) : CGdiObject(tag, true), m_color(color) {}

    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_color = RGB(0, 0, 0);
};

constexpr int FW_NORMAL = 400;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;

struct LOGFONT {
    int lfHeight = 0;  // negative: character height in pixels; positive: cell height
    int lfWidth = 0;   // average character width; 0 keeps the font's own proportions
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[32] = {};
};

// A stock font is null: a context realises the built-in font for it.
class CFont : public CGdiObject {
public:
    constexpr CFont() = default;
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                    const char* lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT& lf) {
        if (IsStock()) return FALSE;
        m_logfont = lf;
        return Created();
    }
    const LOGFONT& LogFont() const { return m_logfont; }

private:
    friend class CDC;
    explicit constexpr CFont(StockTag tag) : CGdiObject(tag, false) {}

    LOGFONT m_logfont;
};

inline BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation,
                              int nWeight, BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut,
                              BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                              BYTE nPitchAndFamily, const char* lpszFacename) {
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    for (size_t i = 0; lpszFacename && lpszFacename[i] && i + 1 < sizeof lf.lfFaceName; ++i)
        lf.lfFaceName[i] = lpszFacename[i];
    return CreateFontIndirect(lf);
}
