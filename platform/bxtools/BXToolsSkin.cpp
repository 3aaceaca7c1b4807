/*
 * Reads a skin folder's main.xml into a Skin of colours, image sources and icon files, and
 * provides GDI text and fill helpers sized for one DPI. Entries are keyed by lower-cased section
 * and key. SetSkinFolder builds a whole Skin through LoadSkin and swaps it in only when loading
 * succeeds, then drops the titlebar icon cached from the old one. GetColor and GetImage reach
 * entries through Find; GetImage decodes an entry's pictures at its first call, under the skin's
 * mutex. The DPI, the two fonts and their line heights are computed at first use and cached in the
 * object. DrawText, MeasureText and FillRect put back the DC state they change.
 */
#include "BXToolsSkin.h"

#include "BXLog.h"

#include "BXXmlDocument.h"
#include "BXWindows.h"

#include <algorithm>

// The methods of the interface are named DrawText; the Win32 function is
// called by its W name below.
#undef DrawText

namespace {

// Design lengths and skin pictures are expressed at this DPI; Scale divides by it, and GetDpi
// falls back to it when the screen cannot be read.
constexpr int32_t kDesignDpi = 96;
// The wizard's layout is designed for text of at least 9 points (12 pixels at
// 96 DPI); a smaller system message font is raised to it.
constexpr int32_t kMinimumFontPixels = 12;

// Lower-cases in place with CharLowerBuffW so that lookups ignore case; a null pointer gives an
// empty string, and the call is skipped for an empty one.
std::u16string Lower(const BXChar* text)
{
    std::u16string result(text != nullptr ? text : u"");
    if (!result.empty())
        ::CharLowerBuffW(reinterpret_cast<wchar_t*>(result.data()), DWORD(result.size()));
    return result;
}

// Section "Frame" and key "TextColor" give "frame\ntextcolor"; LoadSkin and Find build keys the
// same way, so both sides agree on case.
std::u16string EntryName(const BXChar* section, const BXChar* key)
{
    return Lower(section) + u'\n' + Lower(key);
}

// Rounds half away from zero by rounding the magnitude, so negatives mirror positives: 3 * 144 =
// 432, and (432 + 48) / 96 = 5, while -432 gives -5. Expects a positive denominator.
int32_t RoundDiv(int64_t numerator, int64_t denominator)
{
    return int32_t(numerator >= 0 ? (numerator + denominator / 2) / denominator
                                  : -((-numerator + denominator / 2) / denominator));
}

// A negative result is how ParseColor detects a character that is not a hex digit.
int HexDigit(BXChar c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// "a", "h,v" or "l,t,r,b"; other counts give no margins.
BXImageMargins ParseMargins(const BXString& text)
{
    // Up to four pieces are kept; a fifth is still counted, so five or more pieces end with count
    // 5 and no margins.
    int32_t values[4] = {0, 0, 0, 0};
    int count = 0;
    int32_t start = 0;
    while (count < 5) {
        int32_t comma = text.Find(u',', start);
        BXString piece = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        piece.Trim();
        if (count < 4)
            values[count] = piece.ToInt();
        ++count;
        if (comma < 0)
            break;
        start = comma + 1;
    }
    BXImageMargins margins;
    // Tested after the loop because an empty text still yields one piece and a count of 1, which
    // would otherwise become uniform margins.
    if (text.IsEmpty())
        return margins;
    // "2" gives 2 on every side, and "1,2" gives left 1, top 2, right 1, bottom 2.
    if (count == 1)
        margins = {values[0], values[0], values[0], values[0]};
    else if (count == 2)
        margins = {values[0], values[1], values[0], values[1]};
    else if (count == 4)
        margins = {values[0], values[1], values[2], values[3]};
    return margins;
}

// Two calls: the first, with no buffer, returns the size including the terminator; the second
// fills the buffer and returns the length without it. A failure (0) or a result that no longer
// fits releases the buffer with length 0, giving an empty string.
BXString FullPath(const BXString& path)
{
    DWORD needed = ::GetFullPathNameW(path.W(), 0, nullptr, nullptr);
    if (needed == 0)
        return BXString();
    BXString full;
    BXChar* buffer = full.GetBuffer(int32_t(needed));
    DWORD length = ::GetFullPathNameW(path.W(), needed, BXWide(buffer), nullptr);
    full.ReleaseBuffer(length < needed ? int32_t(length) : 0);
    return full;
}

// Owns a screen-compatible memory DC for the length of a scope; creation can fail, so callers
// check Get() for null. Copies are deleted so the handle is deleted exactly once.
class BXMemoryDC {
public:
    BXMemoryDC() : m_dc(::CreateCompatibleDC(nullptr)) {}
    ~BXMemoryDC()
    {
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }
    BXMemoryDC(const BXMemoryDC&) = delete;
    BXMemoryDC& operator=(const BXMemoryDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

} // namespace

// A negative DPI is stored as 0, which GetDpi treats as "read the screen at first use".
BXToolsSkin::BXToolsSkin(IBXLog* log, int32_t dpi) : m_log(log), m_dpi(dpi > 0 ? dpi : 0) {}

// Releases the GDI handles this object created; the Skin and the images it decoded go with their
// unique_ptrs.
BXToolsSkin::~BXToolsSkin()
{
    ForgetIcon();
    ForgetFonts();
}

bool BXToolsSkin::ParseColor(const BXString& text, uint32_t* color)
{
    BXString value = text;
    value.Trim();
    const int32_t length = value.GetLength();
    // After trimming, only 4 characters ("#RGB") or 7 ("#RRGGBB") can pass.
    if ((length != 7 && length != 4) || value[0] != u'#')
        return false;
    int digits[6];
    for (int32_t i = 1; i < length; ++i) {
        digits[i - 1] = HexDigit(value[i]);
        if (digits[i - 1] < 0)
            return false;
    }
    // Packed as a COLORREF with red in the low byte: "#1A2B3C" becomes 0x003C2B1A.
    uint32_t r, g, b;
    if (length == 7) {
        r = uint32_t(digits[0] * 16 + digits[1]);
        g = uint32_t(digits[2] * 16 + digits[3]);
        b = uint32_t(digits[4] * 16 + digits[5]);
    } else {
        // In the short form each digit stands for itself repeated, and d * 17 equals d * 16 + d:
        // "#fa0" gives 255, 170 and 0.
        r = uint32_t(digits[0] * 17);
        g = uint32_t(digits[1] * 17);
        b = uint32_t(digits[2] * 17);
    }
    *color = r | (g << 8) | (b << 16);
    return true;
}

BXString BXToolsSkin::ResolveInside(const BXString& folder, const BXString& name)
{
    BXString relative = name;
    relative.ReplaceChar(u'/', u'\\');
    // Forward slashes become backslashes first so both separators are checked. An empty name, a
    // rooted name and any colon are refused; the colon rule covers drive letters and names such as
    // "small.png:stream".
    if (relative.IsEmpty() || relative[0] == u'\\' || relative.Find(u':') >= 0)
        return BXString();
    // Any ".." piece is refused outright; the full-path test below also
    // catches spellings that the system folds into one.
    int32_t start = 0;
    // The bound lets the last piece, and an empty piece after a trailing backslash, be checked
    // before the loop ends.
    while (start <= relative.GetLength()) {
        int32_t end = relative.Find(u'\\', start);
        if (end < 0)
            end = relative.GetLength();
        if (relative.Mid(start, end - start) == BXString(u".."))
            return BXString();
        start = end + 1;
    }
    // Both paths go through GetFullPathNameW so that the prefix test below compares normalised
    // forms.
    BXString base = FullPath(folder);
    BXString full = FullPath(folder + relative);
    if (base.IsEmpty() || full.IsEmpty())
        return BXString();
    // The trailing backslash stops a sibling folder whose name starts with the skin folder's name
    // from passing the prefix test.
    if (!base.HasTrailingBackslash())
        base.Append(u'\\');
    // The result must be longer than the base, so the folder itself is refused; the prefix is
    // compared without case, as Windows paths are.
    if (full.GetLength() <= base.GetLength() || full.Left(base.GetLength()).CompareNoCase(base) != 0)
        return BXString();
    return full;
}

std::unique_ptr<BXToolsSkin::Skin> BXToolsSkin::LoadSkin(const BXString& folderName)
{
    BXString folder = folderName;
    // Trimming and then adding one backslash makes "skin\\" and "skin" both "skin\", the form that
    // GetSkinFolder later reports.
    folder.TrimTrailingBackslashes();
    if (folder.IsEmpty())
        return nullptr;
    folder.Append(u'\\');

    BXXmlDocument document;
    if (!document.LoadFile(folder + u"main.xml")) {
        BXLogTo(m_log, BXLogId::SkinNoMainXml, folder);
        return nullptr;
    }
    const uint32_t root = document.GetRootNode();
    // A missing, empty or malformed file, or a root element other than VTMS, yields null, so
    // SetSkinFolder keeps the current skin.
    if (root == 0 || document.GetNodeName(root).CompareNoCase(u"VTMS") != 0) {
        BXLogTo(m_log, BXLogId::SkinNoRoot, folder);
        return nullptr;
    }

    auto skin = std::make_unique<Skin>();
    skin->m_folder = folder;
    // Stored with the skin so that images decoded later are laid out for the DPI in force at load
    // time.
    skin->m_dpi = GetDpi();
    int32_t images = 0;
    // Only direct children of the root are read: Icon and Section are handled, and any other
    // element, MAINFRAME included, is skipped.
    for (uint32_t node = document.GetNode(root).m_firstChild; node != 0; node = document.GetNode(node).m_nextSibling) {
        const BXString kind = document.GetNodeName(node);
        if (kind.CompareNoCase(u"Icon") == 0) {
            BXString file = ResolveInside(folder, document.GetAttribute(node, u"file"));
            const std::u16string name = Lower(document.GetAttribute(node, u"name").GetString());
            // The first Icon with a given lower-cased name wins; one whose file lies outside the
            // folder is dropped.
            if (!file.IsEmpty() && !skin->m_icons.contains(name))
                skin->m_icons.emplace(name, file);
            continue;
        }
        if (kind.CompareNoCase(u"Section") != 0)
            continue;
        const BXString section = document.GetAttribute(node, u"name");
        for (uint32_t item = document.GetNode(node).m_firstChild; item != 0;
             item = document.GetNode(item).m_nextSibling) {
            const BXString itemKind = document.GetNodeName(item);
            const BXString key = document.GetAttribute(item, u"key");
            if (key.IsEmpty())
                continue;
            // operator[] creates the entry for any item with a key, including unknown kinds and
            // images whose file is refused, so such keys exist but hold neither colour nor image.
            Entry& entry = skin->m_entries[EntryName(section.GetString(), key.GetString())];
            if (itemKind.CompareNoCase(u"Color") == 0) {
                uint32_t color = 0;
                // For a colour, the first valid value for a key wins; an invalid one leaves room
                // for a later line.
                if (!entry.m_hasColor && ParseColor(document.GetAttribute(item, u"value"), &color)) {
                    entry.m_hasColor = true;
                    entry.m_color = color;
                }
            } else if (itemKind.CompareNoCase(u"Image") == 0) {
                const BXString fileName = document.GetAttribute(item, u"file");
                const BXString file = ResolveInside(folder, fileName);
                if (file.IsEmpty()) {
                    BXLogTo(m_log, BXLogId::SkinImageOutside, fileName);
                    continue;
                }
                // Decoding every picture here cost most of the start-up; a page uses a few.
                ImageSource source;
                source.m_file = file;
                const BXString states = document.GetAttribute(item, u"states");
                const BXString scale = document.GetAttribute(item, u"scale");
                // Only an absent attribute defaults to 1; written values are kept as they are and
                // passed to SetSkinLayout at decode time.
                source.m_states = states.IsEmpty() ? 1 : states.ToInt();
                source.m_margins = ParseMargins(document.GetAttribute(item, u"margins"));
                source.m_scale = scale.IsEmpty() ? 1 : scale.ToInt();
                // Counts keys that have at least one source, not Image lines, so three lines for
                // one key count once.
                if (entry.m_imageSources.empty())
                    ++images;
                entry.m_imageSources.push_back(source);
            }
        }
    }
    BXLogTo(m_log, BXLogId::SkinDescriptionRead, folder, int32_t(skin->m_entries.size()), images);
    return skin;
}

bool BXToolsSkin::SetSkinFolder(const BXChar* folder)
{
    std::unique_ptr<Skin> skin = LoadSkin(BXString(folder != nullptr ? folder : u""));
    if (skin == nullptr)
        return false;
    // The assignment destroys the old skin and every image it decoded, so pointers handed out by
    // GetImage for it end here; the icon is dropped because it came from the old skin's file.
    m_skin = std::move(skin);
    ForgetIcon();
    return true;
}

void BXToolsSkin::GetSkinFolder(BXDllString* folder)
{
    if (folder == nullptr)
        return;
    // With a skin, the folder is reported as stored, with its trailing backslash.
    if (m_skin == nullptr)
        folder->Empty();
    else
        folder->SetString(m_skin->m_folder.GetString(), m_skin->m_folder.GetLength());
}

void BXToolsSkin::SetTitlebarIcon(const BXChar* element)
{
    // Only the name is stored; the lookup waits for the next GetTitlebarIcon, and the current icon
    // is destroyed now.
    m_iconElement = BXString(element != nullptr ? element : u"");
    ForgetIcon();
}

void* BXToolsSkin::GetTitlebarIcon()
{
    // A lookup is made once: its result, null included, is returned until ForgetIcon clears the
    // flag.
    if (m_iconResolved)
        return m_icon;
    m_iconResolved = true;
    if (m_skin == nullptr || m_iconElement.IsEmpty())
        return nullptr;
    auto found = m_skin->m_icons.find(Lower(m_iconElement.GetString()));
    if (found == m_skin->m_icons.end())
        return nullptr;
    // The icon is asked for at 16 design pixels, so 24 at 144 DPI.
    const int32_t size = Scale(16);
    m_icon = ::LoadImageW(nullptr, found->second.W(), IMAGE_ICON, size, size, LR_LOADFROMFILE);
    if (m_icon == nullptr)
        BXLogTo(m_log, BXLogId::TitleBarIconFailed, found->second, uint32_t(::GetLastError()));
    return m_icon;
}

// Destroys the icon this object loaded and resets the flag so that the next GetTitlebarIcon looks
// again.
void BXToolsSkin::ForgetIcon()
{
    if (m_icon != nullptr)
        ::DestroyIcon(static_cast<HICON>(m_icon));
    m_icon = nullptr;
    m_iconResolved = false;
}

BXToolsSkin::Entry* BXToolsSkin::Find(const BXChar* section, const BXChar* key)
{
    if (m_skin == nullptr)
        return nullptr;
    // Builds the key the same way as LoadSkin, so neither the section's nor the key's case
    // matters.
    auto found = m_skin->m_entries.find(EntryName(section, key));
    return found != m_skin->m_entries.end() ? &found->second : nullptr;
}

uint32_t BXToolsSkin::GetColor(const BXChar* section, const BXChar* key, uint32_t defaultColor)
{
    Entry* entry = Find(section, key);
    // An entry that holds only an image also gives the default.
    return entry != nullptr && entry->m_hasColor ? entry->m_color : defaultColor;
}

IBXImage* BXToolsSkin::GetImage(const BXChar* section, const BXChar* key)
{
    Entry* entry = Find(section, key);
    // The image stays owned by its entry; callers get a borrowed pointer that lasts as long as
    // this skin is current.
    return entry != nullptr ? DecodeImage(*m_skin, *entry) : nullptr;
}

BXToolsImage* BXToolsSkin::DecodeImage(Skin& skin, Entry& entry)
{
    // One mutex per skin serialises first decodes, so threads that ask at the same time decode
    // once and get the same pointer.
    const std::lock_guard<std::mutex> guard(skin.m_decodeLock);
    if (entry.m_imageDecoded)
        return entry.m_image.get();
    // Set before decoding so that a key whose every source fails is neither tried nor logged
    // again.
    entry.m_imageDecoded = true;
    // Sources are tried in description order: each failure is logged, and the first success gets
    // its layout and ends the loop.
    for (const ImageSource& source : entry.m_imageSources) {
        entry.m_image = BXToolsImage::Decode(source.m_file);
        if (entry.m_image == nullptr) {
            BXLogTo(m_log, BXLogId::SkinImageUndecodable, source.m_file);
            continue;
        }
        entry.m_image->SetSkinLayout(source.m_states, source.m_margins, source.m_scale, skin.m_dpi);
        break;
    }
    // The sources are dropped once tried, since the flag above stops any later attempt.
    entry.m_imageSources.clear();
    return entry.m_image.get();
}

int32_t BXToolsSkin::GetDpi()
{
    // 0 means not read yet; the screen's vertical DPI is read once, and 96 is used when it cannot
    // be read.
    if (m_dpi == 0) {
        HDC screen = ::GetDC(nullptr);
        const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen != nullptr)
            ::ReleaseDC(nullptr, screen);
        m_dpi = dpi > 0 ? dpi : kDesignDpi;
    }
    return m_dpi;
}

int32_t BXToolsSkin::Scale(int32_t length)
{
    // Widened to 64 bits before multiplying: 100000000 at 168 DPI is 16800000000 / 96 = 175000000,
    // which would overflow in 32 bits.
    return RoundDiv(int64_t(length) * GetDpi(), kDesignDpi);
}

IBXImage* BXToolsSkin::LoadImageFile(const BXChar* path)
{
    if (path == nullptr)
        return nullptr;
    std::unique_ptr<BXToolsImage> image = BXToolsImage::Decode(BXString(path));
    if (image == nullptr)
        BXLogTo(m_log, BXLogId::ImageUndecodable, path);
    // release() hands the image to the caller; no skin layout is applied, so the picture keeps its
    // file's pixel size.
    return image.release();
}

void* BXToolsSkin::GetFont(int32_t style)
{
    // Any style other than bold uses the normal slot.
    const int index = style == kFontBold ? 1 : 0;
    if (m_fonts[index] != nullptr)
        return m_fonts[index];

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW font{};
    int32_t systemDpi = kDesignDpi;
    // Starts from the system message font. When the metrics cannot be read, the fallback face has
    // height 0, which the rule below raises to 12 design pixels.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        font = metrics.lfMessageFont;
        HDC screen = ::GetDC(nullptr);
        if (screen != nullptr) {
            systemDpi = std::max(1, ::GetDeviceCaps(screen, LOGPIXELSY));
            ::ReleaseDC(nullptr, screen);
        }
    } else {
        ::lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
        font.lfCharSet = DEFAULT_CHARSET;
    }
    // The system font is sized for the system DPI; ours follows GetDpi.
    const int32_t designPixels =
        std::max(kMinimumFontPixels, RoundDiv(int64_t(std::abs(font.lfHeight)) * kDesignDpi, systemDpi));
    // Example: a 12-pixel system font at 120 DPI is 12 * 96 / 120 = 9.6, so 10 design pixels,
    // raised to 12; Scale(12) at 144 DPI gives 18. The negative height requests character height,
    // not cell height.
    font.lfHeight = -Scale(designPixels);
    font.lfWidth = 0;
    font.lfWeight = index == 1 ? FW_BOLD : FW_NORMAL;
    font.lfQuality = CLEARTYPE_QUALITY;
    m_fonts[index] = ::CreateFontIndirectW(&font);
    // The stock font is returned without being cached, so a later call tries again, and no line
    // height is recorded.
    if (m_fonts[index] == nullptr)
        return ::GetStockObject(DEFAULT_GUI_FONT);

    // The line height is measured once from the new font in a memory DC, and the DC's previous
    // font is put back before the DC is deleted.
    BXMemoryDC dc;
    if (dc.Get() != nullptr) {
        HGDIOBJ previous = ::SelectObject(dc.Get(), m_fonts[index]);
        TEXTMETRICW text{};
        if (::GetTextMetricsW(dc.Get(), &text))
            m_lineHeights[index] = text.tmHeight;
        ::SelectObject(dc.Get(), previous);
    }
    return m_fonts[index];
}

int32_t BXToolsSkin::GetLineHeight(int32_t style)
{
    // Called so that the font exists and its line height is measured.
    GetFont(style);
    const int index = style == kFontBold ? 1 : 0;
    // Without a measurement, 15 design pixels (the 12-pixel minimum plus 3) are scaled instead.
    return m_lineHeights[index] > 0 ? m_lineHeights[index] : Scale(kMinimumFontPixels + 3);
}

void BXToolsSkin::ForgetFonts()
{
    // Deletes both cached fonts; the line heights are left as they were.
    for (void*& font : m_fonts) {
        if (font != nullptr)
            ::DeleteObject(static_cast<HFONT>(font));
        font = nullptr;
    }
}

void BXToolsSkin::DrawText(void* dc, const BXChar* text, int32_t length, const BXRect* rect, uint32_t format,
                           uint32_t color, int32_t style)
{
    // A null DC, text or rectangle draws nothing.
    if (dc == nullptr || text == nullptr || rect == nullptr)
        return;
    HDC target = static_cast<HDC>(dc);
    RECT area{rect->left, rect->top, rect->right, rect->bottom};
    HGDIOBJ previousFont = ::SelectObject(target, static_cast<HFONT>(GetFont(style)));
    const COLORREF previousColor = ::SetTextColor(target, color);
    // Transparent mode leaves the background under the text unpainted; the mode, colour and font
    // are then restored in reverse order.
    const int previousMode = ::SetBkMode(target, TRANSPARENT);
    // The text is the caller's and read-only.
    ::DrawTextW(target, BXWide(text), length < 0 ? -1 : length, &area, format & ~UINT(DT_MODIFYSTRING));
    ::SetBkMode(target, previousMode);
    ::SetTextColor(target, previousColor);
    ::SelectObject(target, previousFont);
}

void BXToolsSkin::MeasureText(const BXChar* text, int32_t length, int32_t width, uint32_t format, int32_t style,
                              int32_t* textWidth, int32_t* textHeight)
{
    int32_t measuredWidth = 0;
    int32_t measuredHeight = 0;
    BXMemoryDC dc;
    if (text != nullptr && dc.Get() != nullptr) {
        // DT_CALCRECT makes DrawTextW only compute the rectangle.
        UINT flags = (format & ~UINT(DT_MODIFYSTRING)) | DT_CALCRECT;
        if (width < 0)
            flags &= ~UINT(DT_WORDBREAK); // no width to break at
        // The right edge is the wrap limit; DrawTextW moves bottom, and right, to the extent of
        // the text.
        RECT area{0, 0, std::max<int32_t>(width, 0), 0};
        HGDIOBJ previous = ::SelectObject(dc.Get(), static_cast<HFONT>(GetFont(style)));
        ::DrawTextW(dc.Get(), BXWide(text), length < 0 ? -1 : length, &area, flags);
        ::SelectObject(dc.Get(), previous);
        measuredWidth = area.right - area.left;
        measuredHeight = area.bottom - area.top;
    }
    // Outputs are written even when nothing was measured, as 0; null output pointers are skipped.
    if (textWidth != nullptr)
        *textWidth = measuredWidth;
    if (textHeight != nullptr)
        *textHeight = measuredHeight;
}

void BXToolsSkin::FillRect(void* dc, const BXRect* rect, uint32_t color)
{
    if (dc == nullptr || rect == nullptr)
        return;
    HDC target = static_cast<HDC>(dc);
    RECT area{rect->left, rect->top, rect->right, rect->bottom};
    // Uses the DC's own brush, so no brush is created; colours are COLORREFs, and the DC's
    // previous brush colour is put back afterwards.
    const COLORREF previous = ::SetDCBrushColor(target, color);
    ::FillRect(target, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::SetDCBrushColor(target, previous);
}
