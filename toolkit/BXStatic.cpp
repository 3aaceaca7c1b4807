/*
 * Draws and measures static text through the skin, either as one formatted block or, in rich mode,
 * as lines parsed from light markup into runs of normal and bold text. ParseRichText turns the
 * string into lines of runs. LayoutRich walks those lines both to paint from OnPaint and to
 * measure from GetPreferredSize with no device context, so drawing and sizing agree. The separator
 * style skips text entirely, and GetPlainText and GetAccessibleInfo reuse the same parse to expose
 * the text without markup.
 */
#include "BXStatic.h"

#include "BXAccessibleInfo.h"
#include "BXSkinAccess.h"

#include <algorithm>
#include <oleacc.h>

namespace {
// Indent per leading tab in device-independent pixels, scaled at use: two tabs give 32 pixels at
// 100% scale.
constexpr int32_t kTabIndent = 16;
// Height reported for a separator, matching the one shadow line plus one highlight line that
// OnPaint draws.
constexpr int32_t kSeparatorHeight = 2;
} // namespace

BXStatic::BXStatic(const BXString& text)
{
    m_text = text;
}

uint32_t BXStatic::GetTextColor() const
{
    const uint32_t fallback = ::GetSysColor(COLOR_WINDOWTEXT);
    // A disabled static takes the skin's disabled colour, falling back to the system grey text
    // colour rather than the window text colour.
    if (!IsEnabled())
        return BXGetSkinColor(kSection, u"DisabledTextColor", ::GetSysColor(COLOR_GRAYTEXT));
    return BXGetSkinColor(kSection, u"TextColor", fallback);
}

// Bold state is changed only by the tags and carries across line breaks, so "<b>a\r\nb</b>" yields
// two lines whose runs are both bold.
std::vector<BXStatic::Line> BXStatic::ParseRichText(const BXString& text)
{
    std::vector<Line> lines;
    bool bold = false;
    Line line{0, {}};
    BXString run;
    bool atLineStart = true;
    // Closes the pending run under the current weight; empty runs are dropped, so adjacent tags or
    // a tag at line start add no blank runs.
    auto flushRun = [&]() {
        if (!run.IsEmpty())
            line.m_runs.push_back(Run{run, bold});
        run = BXString();
    };
    const int32_t length = text.GetLength();
    for (int32_t i = 0; i < length;) {
        const BXChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            flushRun();
            lines.push_back(line);
            line = Line{0, {}};
            atLineStart = true;
            // A CR LF pair counts as one break, and a lone CR or LF also breaks, so "a\r\n\r\nb"
            // gives three lines, the middle one with no runs.
            i += (c == u'\r' && text[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        // Tabs count as indentation only before any other character on the line; a tab after text
        // is kept in the run.
        if (c == u'\t' && atLineStart) {
            ++line.m_indent;
            ++i;
            continue;
        }
        atLineStart = false;
        // Only these exact tag spellings switch the weight; any other '<' is kept as ordinary
        // text.
        if (c == u'<' && text.Mid(i, 3) == u"<b>") {
            flushRun();
            bold = true;
            i += 3;
            continue;
        }
        if (c == u'<' && text.Mid(i, 4) == u"</b>") {
            flushRun();
            bold = false;
            i += 4;
            continue;
        }
        run += c;
        ++i;
    }
    // The last line is always pushed, so empty text still yields one line with no runs.
    flushRun();
    lines.push_back(line);
    return lines;
}

// With draw false the device context is never used, which lets GetPreferredSize pass null. Returns
// the widest line, indent included, and the total height, both relative to rect.
SIZE BXStatic::LayoutRich(HDC dc, const RECT& rect, bool draw)
{
    const uint32_t color = GetTextColor();
    const int32_t width = rect.right - rect.left;
    int32_t y = rect.top;
    int32_t widest = 0;
    for (const Line& line : ParseRichText(m_text)) {
        const int32_t indent = line.m_indent * BXScale(kTabIndent);
        int32_t x = rect.left + indent;
        int32_t lineHeight = BXGetLineHeight(IBXSkin::kFontNormal);
        // One run wraps within the width; several runs share one line.
        const bool wrap = line.m_runs.size() == 1 && width > 0;
        for (const Run& run : line.m_runs) {
            const int32_t style = run.m_bold ? IBXSkin::kFontBold : IBXSkin::kFontNormal;
            const uint32_t format =
                wrap ? (DT_LEFT | DT_WORDBREAK | DT_NOPREFIX) : (DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            // Width -1 measures on one unbounded line; a wrapping run gets the width left after
            // its indent, clamped at zero.
            const SIZE size = BXMeasureSkinText(run.m_text, wrap ? std::max(0, width - indent) : -1, format, style);
            if (draw) {
                // A wrapping run is drawn out to the right edge so its word breaks match the
                // measurement; other runs get exactly their measured width, placed one after
                // another.
                RECT place{x, y, wrap ? rect.right : x + size.cx, y + size.cy};
                BXDrawSkinText(dc, run.m_text, place, format, color, style);
            }
            x += size.cx;
            // A line is at least one normal-font line tall, so lines with no runs still advance y.
            lineHeight = std::max<int32_t>(lineHeight, size.cy);
        }
        widest = std::max(widest, x - int32_t(rect.left));
        y += lineHeight;
    }
    return SIZE{widest, y - rect.top};
}

void BXStatic::OnPaint(HDC dc)
{
    if ((m_style & kStyleSeparator) != 0) {
        RECT line = m_rect;
        line.bottom = line.top + 1;
        ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::OffsetRect(&line, 0, 1);
        ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        return;
    }
    if (m_text.IsEmpty())
        return;
    if (m_rich) {
        LayoutRich(dc, m_rect, true);
        return;
    }
    BXDrawSkinText(dc, m_text, m_rect, m_format, GetTextColor(), IBXSkin::kFontNormal);
}

SIZE BXStatic::GetPreferredSize(int32_t width)
{
    // A separator reports cx -1 with the scaled separator height.
    if ((m_style & kStyleSeparator) != 0)
        return SIZE{-1, BXScale(kSeparatorHeight)};
    if (m_text.IsEmpty())
        return SIZE{0, 0};
    if (m_rich)
        return LayoutRich(nullptr, RECT{0, 0, width, 0}, false);
    // Measures on one line first so text that fits keeps its natural width instead of stretching
    // to the offered width.
    const SIZE single = BXMeasureSkinText(m_text, -1, m_format & ~DT_WORDBREAK, IBXSkin::kFontNormal);
    // A negative width means unconstrained; text 120 wide offered 200 returns cx 120, with the
    // word-wrapped height only when the format wraps.
    if (width < 0 || single.cx <= width)
        return SIZE{single.cx, (m_format & DT_WORDBREAK) != 0
                                   ? BXMeasureSkinText(m_text, width, m_format, IBXSkin::kFontNormal).cy
                                   : single.cy};
    // Too wide for one line: takes the whole offered width and the wrapped height.
    return SIZE{width, BXMeasureSkinText(m_text, width, m_format, IBXSkin::kFontNormal).cy};
}

BXString BXStatic::GetPlainText() const
{
    if (!m_rich)
        return m_text;
    BXString plain;
    // Lines are joined by one space each, so "a\r\n\r\nb" reads "a  b" with two spaces.
    for (const Line& line : ParseRichText(m_text)) {
        if (!plain.IsEmpty())
            plain += u" ";
        for (const Run& run : line.m_runs)
            plain += run.m_text;
    }
    return plain;
}

void BXStatic::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    // A separator or an empty static says nothing.
    if ((m_style & kStyleSeparator) != 0 || m_text.IsEmpty())
        return;
    // Read-only static text named by its plain text, without markup.
    info.m_role = ROLE_SYSTEM_STATICTEXT;
    info.m_name = GetPlainText();
    info.m_states |= STATE_SYSTEM_READONLY;
}
