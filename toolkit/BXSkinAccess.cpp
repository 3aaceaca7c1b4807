/*
 * Reaches the skin service of the tools DLL through BXGetSkin, and falls back to system defaults
 * when no skin is present. The text helpers then use the default GUI font, with a bold variant
 * derived from it once, and GDI drawing. Scaling uses the screen DPI, read once per process, and
 * fills use a temporary solid brush. Images have no fallback: a missing image returns null or
 * false so the caller can draw its own.
 */
#include "BXSkinAccess.h"

namespace {

// Standard control height at 96 DPI, scaled before use.
constexpr int32_t kDefaultControlHeight = 23;

HFONT DefaultFont(int32_t style)
{
    // The bold font is created on first use and then reused.
    static HFONT bold = nullptr;
    HFONT normal = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (style != IBXSkin::kFontBold)
        return normal;
    if (bold == nullptr) {
        LOGFONTW font{};
        ::GetObjectW(normal, sizeof(font), &font);
        font.lfWeight = FW_BOLD;
        // Lives as long as the process, like the stock font it derives from.
        bold = ::CreateFontIndirectW(&font);
    }
    // If the bold font could not be created, the normal font stands in.
    return bold != nullptr ? bold : normal;
}

int32_t ScreenDpi()
{
    HDC screen = ::GetDC(nullptr);
    // 96 DPI is assumed when there is no screen DC or it reports no positive value.
    const int32_t dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

} // namespace

IBXSkin* BXGetSkin()
{
    return BXGetToolsService(&IBXToolsDLL::GetSkin);
}

int32_t BXScale(int32_t length)
{
    if (IBXSkin* skin = BXGetSkin())
        return skin->Scale(length);
    // The screen DPI is read only on the first call and kept for the process.
    static const int32_t dpi = ScreenDpi();
    const int64_t scaled = int64_t(length) * dpi;
    // Rounds half away from zero in 64 bits: 23 at 144 DPI gives (3312 + 48) / 96 = 35, and -23
    // gives -35.
    return int32_t(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
}

int32_t BXGetStandardControlHeight()
{
    // The skin's button frame image sets the standard height when it has a positive one.
    if (IBXImage* image = BXGetSkinImage(u"Frame", u"Button")) {
        if (image->GetHeight() > 0)
            return image->GetHeight();
    }
    return BXScale(kDefaultControlHeight);
}

uint32_t BXGetSkinColor(const BXChar* section, const BXChar* key, uint32_t defaultColor)
{
    IBXSkin* skin = BXGetSkin();
    return skin != nullptr ? skin->GetColor(section, key, defaultColor) : defaultColor;
}

IBXImage* BXGetSkinImage(const BXChar* section, const BXChar* key)
{
    IBXSkin* skin = BXGetSkin();
    return skin != nullptr ? skin->GetImage(section, key) : nullptr;
}

bool BXDrawSkinImage(HDC dc, const BXChar* section, const BXChar* key, const RECT& rect, int32_t state)
{
    IBXImage* image = BXGetSkinImage(section, key);
    // False tells the caller that no image exists, so it can draw a fallback.
    if (image == nullptr)
        return false;
    const BXRect target = BXToRect(rect);
    image->Draw(dc, &target, state);
    return true;
}

void BXDrawSkinText(HDC dc, const BXString& text, const RECT& rect, uint32_t format, uint32_t color, int32_t style)
{
    if (IBXSkin* skin = BXGetSkin()) {
        const BXRect target = BXToRect(rect);
        skin->DrawText(dc, text.GetString(), text.GetLength(), &target, format, color, style);
        return;
    }
    // DrawTextW takes a writable rectangle, so it is given a copy of the const one.
    RECT target = rect;
    // The font, background mode and text colour are restored afterwards in reverse order, leaving
    // the DC as the caller set it.
    HGDIOBJ oldFont = ::SelectObject(dc, DefaultFont(style));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, color);
    ::DrawTextW(dc, text.W(), text.GetLength(), &target, format);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

SIZE BXMeasureSkinText(const BXString& text, int32_t width, uint32_t format, int32_t style)
{
    if (IBXSkin* skin = BXGetSkin()) {
        int32_t cx = 0;
        int32_t cy = 0;
        skin->MeasureText(text.GetString(), text.GetLength(), width, format, style, &cx, &cy);
        return SIZE{cx, cy};
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return SIZE{0, 0};
    HGDIOBJ oldFont = ::SelectObject(dc, DefaultFont(style));
    // A negative width means no wrap limit, so 0x7FFF pixels is used as the width.
    RECT rect{0, 0, width >= 0 ? width : 0x7FFF, 0};
    ::DrawTextW(dc, text.W(), text.GetLength(), &rect, format | DT_CALCRECT);
    ::SelectObject(dc, oldFont);
    ::DeleteDC(dc);
    // DT_CALCRECT leaves the needed size in the rectangle instead of drawing.
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int32_t BXGetLineHeight(int32_t style)
{
    if (IBXSkin* skin = BXGetSkin())
        return skin->GetLineHeight(style);
    // "Ag" reaches both above and below the baseline, so its height serves as the line height.
    return BXMeasureSkinText(BXString(u"Ag"), -1, DT_SINGLELINE, style).cy;
}

void BXFillSkinRect(HDC dc, const RECT& rect, uint32_t color)
{
    if (IBXSkin* skin = BXGetSkin()) {
        const BXRect target = BXToRect(rect);
        skin->FillRect(dc, &target, color);
        return;
    }
    // The brush is made for this fill alone and deleted right after it.
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}
