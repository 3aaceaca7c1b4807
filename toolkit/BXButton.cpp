/*
 * A windowless push button that paints a skin frame image, or the system push-button frame when
 * there is none. It then draws its text in a colour chosen for the current state and a focus
 * rectangle when focused. GetDrawnText escapes ampersands, and both painting and sizing use it so
 * that the measured width matches the drawn text.
 */
#include "BXButton.h"

#include "BXSkinAccess.h"

#include <algorithm>

namespace {
// Both values are unscaled and go through BXScale before use.
constexpr int32_t kMinimumWidth = 75;
constexpr int32_t kTextPadding = 12;
} // namespace

BXButton::BXButton(const BXString& text) : m_section(kDefaultSection)
{
    m_text = text;
}

uint32_t BXButton::GetTextColorForState(const BXChar* section, int32_t state)
{
    // The keys are indexed by state from kNormal to kDisabled, so those states must map to 0 to 3
    // in this order.
    static constexpr const BXChar* kStateKeys[] = {u"TextColor", u"OverTextColor", u"PressedTextColor",
                                                   u"DisabledTextColor"};
    const uint32_t normal = BXGetSkinColor(section, kStateKeys[0], ::GetSysColor(COLOR_BTNTEXT));
    // A state outside the range above kNormal up to kDisabled takes the normal colour.
    if (state <= kNormal || state > kDisabled)
        return normal;
    // Without a skin only the disabled state changes colour, to the system grey; hover and pressed
    // keep the normal colour.
    if (BXGetSkin() == nullptr)
        return state == kDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : normal;
    // A skin without the state's key falls back to the normal colour.
    return BXGetSkinColor(section, kStateKeys[state], normal);
}

BXString BXButton::GetDrawnText(const BXString& text)
{
    BXString drawn(text);
    // Doubling each ampersand keeps it from being read as a mnemonic prefix, so "Save & Exit"
    // shows a single ampersand.
    drawn.Replace(u"&", u"&&");
    return drawn;
}

void BXButton::OnPaint(HDC dc)
{
    const int32_t state = GetState();
    // When the skin image cannot be drawn, the system frame is drawn instead.
    if (!BXDrawSkinImage(dc, u"Frame", m_faceImage.GetString(), m_rect, state)) {
        RECT face = m_rect;
        UINT flags = DFCS_BUTTONPUSH;
        if (state == kPressed)
            flags |= DFCS_PUSHED;
        if (state == kDisabled)
            flags |= DFCS_INACTIVE;
        ::DrawFrameControl(dc, &face, DFC_BUTTON, flags);
    }
    RECT text = m_rect;
    if (state == kPressed)
        ::OffsetRect(&text, 1, 1);
    BXDrawSkinText(dc, GetDrawnText(m_text), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                   GetTextColorForState(m_section.GetString(), state), IBXSkin::kFontNormal);
    if (HasFocus()) {
        RECT focus = m_rect;
        const int32_t inset = BXScale(3);
        ::InflateRect(&focus, -inset, -inset);
        ::DrawFocusRect(dc, &focus);
    }
}

SIZE BXButton::GetPreferredSize(int32_t width)
{
    (void)width;
    const SIZE text = BXMeasureSkinText(GetDrawnText(m_text), -1, DT_SINGLELINE, IBXSkin::kFontNormal);
    // The width argument is ignored. For example, text 40 wide at scale 1 gives 40 + 24 = 64, so
    // the minimum of 75 is used.
    const int32_t cx = std::max(BXScale(kMinimumWidth), int32_t(text.cx) + 2 * BXScale(kTextPadding));
    return SIZE{cx, BXGetStandardControlHeight()};
}
