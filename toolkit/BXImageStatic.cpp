/*
 * Loads an image through the skin service and paints it at the largest size that keeps its
 * proportions, centred in the control, over an optional fill and inside an optional border. A name
 * that is not an existing file goes to a resolver shared by the whole process, prefixed with
 * "image:"; SetNameResolver replaces that resolver for every instance. The decoded image is held
 * in a COM pointer. That pointer is dropped on each SetImage and in the destructor. The preferred
 * height for a given width comes from BXImagePreferredHeight.
 */
#include "BXImageStatic.h"

#include "BXImageSizing.h"
#include "BXResourceFiles.h"
#include "BXRounding.h"
#include "BXSkinAccess.h"

#include <algorithm>

namespace {
// Control images are looked up among the resources: the custom folder first, then the default one.
BXString FindImageResource(const BXString& name)
{
    return FindResourceFile(name, kResourceAny);
}

// One resolver for every BXImageStatic; changing it affects all later SetImage calls.
BXImageStatic::NameResolver g_resolver = FindImageResource;

bool FileExists(const BXString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.W());
    // A directory counts as not found, so a folder name falls through to the resolver.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
} // namespace

BXImageStatic::BXImageStatic(const BXString& imageName)
{
    if (!imageName.IsEmpty())
        SetImage(imageName);
}

BXImageStatic::~BXImageStatic()
{
    ReleaseImage();
}

void BXImageStatic::SetNameResolver(NameResolver resolver)
{
    g_resolver = resolver != nullptr ? resolver : FindImageResource;
}

void BXImageStatic::ReleaseImage()
{
    m_image.Reset();
}

bool BXImageStatic::SetImage(const BXString& name)
{
    // The old image is dropped and a repaint queued first, so every failing return below leaves
    // the control empty instead of showing the previous image.
    ReleaseImage();
    Invalidate();
    if (name.IsEmpty())
        return false;
    BXString path = name;
    if (!FileExists(path))
        path = g_resolver(BXString(u"image:") + name);
    IBXSkin* skin = BXGetSkin();
    if (path.IsEmpty() || skin == nullptr)
        return false;
    m_image = BXComPtr<IBXImage>(skin->LoadImageFile(path.GetString()));
    return bool(m_image);
}

int32_t BXImageStatic::GetImageWidth() const
{
    return bool(m_image) ? m_image->GetWidth() : 0;
}

int32_t BXImageStatic::GetImageHeight() const
{
    return bool(m_image) ? m_image->GetHeight() : 0;
}

void BXImageStatic::SetBorder(bool border)
{
    m_border = border;
    Invalidate();
}

void BXImageStatic::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    Invalidate();
}

void BXImageStatic::SetBackgroundColor(uint32_t color)
{
    m_backgroundColor = color;
    Invalidate();
}

void BXImageStatic::OnPaint(HDC dc)
{
    RECT inside = m_rect;
    // A transparent control leaves whatever was painted beneath it.
    if (!m_transparent)
        BXFillSkinRect(dc, m_rect, m_backgroundColor);
    if (m_border) {
        HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        ::FrameRect(dc, &m_rect, brush);
        ::DeleteObject(brush);
        ::InflateRect(&inside, -1, -1);
    }
    const int32_t width = inside.right - inside.left;
    const int32_t height = inside.bottom - inside.top;
    // Checking the image's dimensions here also keeps the divisions in BXMulDivRounded below from
    // dividing by zero.
    if (!m_image || width <= 0 || height <= 0 || m_image->GetWidth() <= 0 || m_image->GetHeight() <= 0)
        return;
    // The largest size with the image's proportions that fits, centred.
    int32_t drawWidth = width;
    // The image is first fitted to the width, and to the height only if it is then too tall. For a
    // 200x100 area and a 400x300 image the height would be 150, which exceeds 100. So the height
    // becomes 100 and the width round(100*400/300) = 133, centred with a left offset of
    // (200-133)/2 = 33.
    int32_t drawHeight = BXMulDivRounded(width, m_image->GetHeight(), m_image->GetWidth());
    if (drawHeight > height) {
        drawHeight = height;
        // The min keeps rounding from giving a width one pixel wider than the area.
        drawWidth = std::min(width, BXMulDivRounded(height, m_image->GetWidth(), m_image->GetHeight()));
    }
    const BXRect target{inside.left + (width - drawWidth) / 2, inside.top + (height - drawHeight) / 2,
                        inside.left + (width - drawWidth) / 2 + drawWidth,
                        inside.top + (height - drawHeight) / 2 + drawHeight};
    m_image->Draw(dc, &target, 0);
}

SIZE BXImageStatic::GetPreferredSize(int32_t width)
{
    if (!m_image || width <= 0)
        return SIZE{-1, 0};
    return SIZE{width, BXImagePreferredHeight(m_image->GetWidth(), m_image->GetHeight(), width, m_border)};
}
