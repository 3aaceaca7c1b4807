/*
 * Lays out a dialog header band. The image is loaded from the skin once per name and drawn
 * vertically centred at the left edge. The rich-text static fills the rest, centred at its
 * preferred height. Text set before OnCreate waits in m_pendingText, and later SetText calls pass
 * it on and lay out again.
 */
#include "BXDialogHeaderCtrl.h"

#include "BXSkinAccess.h"

#include <algorithm>

namespace {
constexpr int32_t kImageGap = 8;
}

BXDialogHeaderCtrl::BXDialogHeaderCtrl(const BXString& imageName, const BXString& text)
    : m_imageName(imageName), m_pendingText(text)
{
}

BXDialogHeaderCtrl::~BXDialogHeaderCtrl() = default;

void BXDialogHeaderCtrl::OnCreate()
{
    m_textCtrl = CreateStatic(m_pendingText);
    m_textCtrl->SetRichText(true);
}

void BXDialogHeaderCtrl::SetImageName(const BXString& imageName)
{
    if (m_imageName == imageName)
        return;
    m_image.Reset();
    // Clearing the flag lets the next GetImage load the new name.
    m_imageLoaded = false;
    m_imageName = imageName;
    Layout(m_rect);
    Invalidate();
}

void BXDialogHeaderCtrl::SetText(const BXString& text)
{
    m_pendingText = text;
    if (BXStatic* textCtrl = m_textCtrl.Get()) {
        textCtrl->SetText(text);
        // The band keeps its rectangle, but the text's height may change.
        Layout(m_rect);
    }
}

BXString BXDialogHeaderCtrl::GetText() const
{
    return m_pendingText;
}

IBXImage* BXDialogHeaderCtrl::GetImage()
{
    if (!m_imageLoaded && !m_imageName.IsEmpty()) {
        // Set before loading, so a failed load or a missing skin is not retried until the name
        // changes.
        m_imageLoaded = true;
        if (IBXSkin* skin = BXGetSkin())
            m_image = BXComPtr<IBXImage>(skin->LoadImageFile(m_imageName.GetString()));
    }
    return m_image.Get();
}

RECT BXDialogHeaderCtrl::ImageRect() const
{
    RECT rect = m_rect;
    // With no image the rectangle has zero width, and Layout adds no gap.
    rect.right = rect.left;
    if (m_image) {
        // An image taller than the band is clipped to the band. For example, a band 60 high with
        // an image 48 high gives a top offset of (60-48)/2 = 6.
        const int32_t height = std::min<int32_t>(m_image->GetHeight(), m_rect.bottom - m_rect.top);
        rect.right = rect.left + m_image->GetWidth();
        rect.top = m_rect.top + (m_rect.bottom - m_rect.top - height) / 2;
        rect.bottom = rect.top + height;
    }
    return rect;
}

void BXDialogHeaderCtrl::Layout(const RECT& rect)
{
    GetImage();
    RECT text = rect;
    const RECT image = ImageRect();
    if (image.right > image.left)
        text.left = image.right + BXScale(kImageGap);
    if (BXStatic* textCtrl = m_textCtrl.Get()) {
        // The text sits vertically centred in the band.
        const int32_t height =
            std::min<int32_t>(textCtrl->GetPreferredSize(text.right - text.left).cy, text.bottom - text.top);
        // Example: a band from 8 to 68 with text 20 high gives top 8+(60-20)/2 = 28 and bottom 48.
        text.top += (text.bottom - text.top - height) / 2;
        text.bottom = text.top + height;
        textCtrl->SetWindowPos(text, 0);
    }
}

void BXDialogHeaderCtrl::OnPaint(HDC dc)
{
    if (IBXImage* image = GetImage()) {
        const BXRect target = BXToRect(ImageRect());
        image->Draw(dc, &target, 0);
    }
}

SIZE BXDialogHeaderCtrl::GetPreferredSize(int32_t width)
{
    IBXImage* image = GetImage();
    // The image's share of the width includes the gap before the text.
    const int32_t imageWidth = image != nullptr ? image->GetWidth() + BXScale(kImageGap) : 0;
    const int32_t textHeight =
        m_textCtrl.Get() != nullptr ? m_textCtrl->GetPreferredSize(width < 0 ? -1 : width - imageWidth).cy : 0;
    // The height is the taller of the text and the image.
    return SIZE{-1, std::max(textHeight, image != nullptr ? image->GetHeight() : 0)};
}
