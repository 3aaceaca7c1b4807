/*
 * Holds a 32-bit top-down DIB section, filled either from caller pixels or from the first frame of
 * a file decoded through the shared WIC factory and converted to premultiplied BGRA. After
 * SetSkinLayout the bitmap is read as a vertical strip of equal state cells, each with nine-grid
 * margins. Draw alpha-blends one cell into a rectangle: corners stay fixed, and the edges and
 * middle stretch. Sizes are reported and margins drawn in device pixels scaled by dpi / (96 ×
 * designScale). Release frees the object only when it is not a skin image.
 */
#include "BXToolsImage.h"

#include "BXComPtr.h"
#include "BXToolsImagingFactory.h"
#include "BXWindows.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>

namespace {

// COM for the decoding thread, balanced; a thread already in another
// apartment keeps it.
class BXComScope {
public:
    // S_FALSE (already initialised) also counts as success and is balanced; a thread in another
    // apartment gets a failure code and is left alone.
    BXComScope() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~BXComScope()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    BXComScope(const BXComScope&) = delete;
    BXComScope& operator=(const BXComScope&) = delete;

private:
    HRESULT m_result;
};

// The negative height makes row 0 the top row, so pixel memory is plain row-major from the top.
// The bitmap owns the memory returned through bits. Null on failure.
HBITMAP CreateTopDownDib(int32_t width, int32_t height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Takes 64-bit values so that width × height cannot overflow for the unsigned sizes WIC reports;
// zero or negative sides are refused.
bool SizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= BXToolsImage::kMaxSide && height <= BXToolsImage::kMaxSide &&
           width * height <= BXToolsImage::kMaxPixels;
}

int32_t RoundDiv(int64_t numerator, int64_t denominator)
{
    // Half away from zero; the denominator is positive.
    return int32_t(numerator >= 0 ? (numerator + denominator / 2) / denominator
                                  : -((-numerator + denominator / 2) / denominator));
}

// Splits [0, total) into a fixed start, a stretched middle and a fixed end.
// When the fixed parts do not fit they share the room in their proportion.
void SplitSpan(int32_t total, int32_t first, int32_t last, int32_t out[4])
{
    // Total 10, first 8, last 4: first becomes round(80 / 12) = 7, last becomes 3, and the result
    // is {0, 7, 7, 10} with an empty middle. The second test keeps both parts zero from dividing
    // by zero.
    if (first + last > total && first + last > 0) {
        first = RoundDiv(int64_t(first) * total, first + last);
        last = total - first;
    }
    out[0] = 0;
    out[1] = first;
    out[2] = total - last;
    out[3] = total;
}

// Splits [0, total) between a start and an end part in their proportion,
// with nothing in the middle.
void ShareSpan(int32_t total, int32_t first, int32_t last, int32_t out[4])
{
    // Total 9, first 2, last 1: share is round(18 / 3) = 6, giving {0, 6, 6, 9}. With both parts
    // zero the whole span goes to the start.
    const int32_t share = first + last > 0 ? RoundDiv(int64_t(first) * total, first + last) : total;
    out[0] = 0;
    out[1] = share;
    out[2] = share;
    out[3] = total;
}

} // namespace

// Takes ownership of the HBITMAP; the destructor deletes it.
BXToolsImage::BXToolsImage(void* bitmap, int32_t width, int32_t height)
    : m_bitmap(bitmap), m_width(width), m_height(height)
{
}

BXToolsImage::~BXToolsImage()
{
    if (m_bitmap != nullptr)
        ::DeleteObject(static_cast<HBITMAP>(m_bitmap));
}

std::unique_ptr<BXToolsImage> BXToolsImage::FromPixels(int32_t width, int32_t height, const uint32_t* pixels)
{
    // pixels must hold width × height 32-bit values, top row first. Draw blends them with
    // per-pixel alpha, so they are read as premultiplied.
    if (!SizeAllowed(width, height) || pixels == nullptr)
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = CreateTopDownDib(width, height, &bits);
    if (bitmap == nullptr)
        return nullptr;
    // SizeAllowed has bounded both sides, and the product is taken in size_t.
    std::memcpy(bits, pixels, size_t(width) * size_t(height) * 4);
    return std::unique_ptr<BXToolsImage>(new BXToolsImage(bitmap, width, height));
}

std::unique_ptr<BXToolsImage> BXToolsImage::Decode(const BXString& path)
{
    if (path.IsEmpty())
        return nullptr;
    // Declared before every COM pointer, so it is destroyed after they have released their
    // interfaces.
    BXComScope com;
    IWICImagingFactory* factory = BXToolsImagingFactory::Shared().Get();
    if (factory == nullptr)
        return nullptr;
    BXComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(path.W(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  decoder.Put())))
        return nullptr;
    BXComPtr<IWICBitmapFrameDecode> frame;
    // Only the first frame is used; later frames of an animated file are ignored.
    if (FAILED(decoder->GetFrame(0, frame.Put())))
        return nullptr;
    BXComPtr<IWICFormatConverter> converter;
    // Premultiplied BGRA is the layout that GdiAlphaBlend with AC_SRC_ALPHA expects.
    if (FAILED(factory->CreateFormatConverter(converter.Put())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    UINT width = 0;
    UINT height = 0;
    // The size is checked before any memory is allocated for it.
    if (FAILED(converter->GetSize(&width, &height)) || !SizeAllowed(width, height))
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = CreateTopDownDib(int32_t(width), int32_t(height), &bits);
    if (bitmap == nullptr)
        return nullptr;
    // The bitmap is wrapped before CopyPixels so that a failed copy frees it through the
    // destructor.
    std::unique_ptr<BXToolsImage> image(new BXToolsImage(bitmap, int32_t(width), int32_t(height)));
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return nullptr;
    return image;
}

void BXToolsImage::SetSkinLayout(int32_t states, const BXImageMargins& margins, int32_t designScale, int32_t dpi)
{
    m_skinImage = true;
    // All clamping keeps later division and blitting in range. There are between 1 and m_height
    // states, the scale is between 1 and 4, and a dpi of 0 or less means 96. Left + right never
    // exceeds the width and top + bottom never exceeds a cell. Example: height 90 with 3 states
    // gives 30-row cells, so margins of top 20 and bottom 20 become 20 and 10.
    m_states = std::clamp(states, 1, m_height);
    m_designScale = std::clamp(designScale, 1, 4);
    m_dpi = dpi > 0 ? dpi : 96;
    // Rows left over when the height does not divide evenly by the state count are never drawn.
    const int32_t cellHeight = m_height / m_states;
    m_margins.left = std::clamp(margins.left, 0, m_width);
    m_margins.right = std::clamp(margins.right, 0, m_width - m_margins.left);
    m_margins.top = std::clamp(margins.top, 0, cellHeight);
    m_margins.bottom = std::clamp(margins.bottom, 0, cellHeight - m_margins.top);
}

int32_t BXToolsImage::ToDevice(int32_t pixels) const
{
    // Source pixels are authored at designScale. For 24 pixels at dpi 144 and scale 2 the result
    // is 24 × 144 / 192 = 18.
    return RoundDiv(int64_t(pixels) * m_dpi, int64_t(96) * m_designScale);
}

int32_t BXToolsImage::GetWidth()
{
    return ToDevice(m_width);
}

// The height of one state cell, not of the whole strip.
int32_t BXToolsImage::GetHeight()
{
    return ToDevice(m_height / m_states);
}

void BXToolsImage::Draw(void* dc, const BXRect* rect, int32_t state)
{
    if (dc == nullptr || rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    const int32_t cellHeight = m_height / m_states;
    // An out-of-range state draws the nearest valid cell.
    const int32_t cellTop = std::clamp(state, 0, m_states - 1) * cellHeight;

    HDC target = static_cast<HDC>(dc);
    HDC source = ::CreateCompatibleDC(target);
    if (source == nullptr)
        return;
    // The previous object is put back before the DC is deleted, so the bitmap is never left
    // selected.
    HGDIOBJ previous = ::SelectObject(source, static_cast<HBITMAP>(m_bitmap));

    int32_t srcX[4];
    int32_t srcY[4];
    int32_t dstX[4];
    int32_t dstY[4];
    SplitSpan(m_width, m_margins.left, m_margins.right, srcX);
    SplitSpan(cellHeight, m_margins.top, m_margins.bottom, srcY);
    // Margins that fill the whole cell leave no middle to stretch: then the
    // margins themselves share the rectangle so that no gap stays undrawn.
    const int32_t width = rect->right - rect->left;
    const int32_t height = rect->bottom - rect->top;
    // With a middle to stretch, the fixed edges keep their device size and are squeezed only when
    // the rectangle is too small. Without a middle, ShareSpan divides the rectangle by the source
    // margin ratio, which scaling does not change. Example: margins 4 and 4 on an 8-wide cell
    // drawn 20 wide give 10 and 10.
    if (srcX[2] > srcX[1])
        SplitSpan(width, ToDevice(m_margins.left), ToDevice(m_margins.right), dstX);
    else
        ShareSpan(width, m_margins.left, m_margins.right, dstX);
    if (srcY[2] > srcY[1])
        SplitSpan(height, ToDevice(m_margins.top), ToDevice(m_margins.bottom), dstY);
    else
        ShareSpan(height, m_margins.top, m_margins.bottom, dstY);

    // Constant alpha 255 leaves only the per-pixel alpha in effect.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int32_t sw = srcX[column + 1] - srcX[column];
            const int32_t sh = srcY[row + 1] - srcY[row];
            const int32_t dw = dstX[column + 1] - dstX[column];
            const int32_t dh = dstY[row + 1] - dstY[row];
            // Skips pieces that are empty in the source or squeezed out of the rectangle, such as
            // zero margins.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            ::GdiAlphaBlend(target, rect->left + dstX[column], rect->top + dstY[row], dw, dh, source, srcX[column],
                            cellTop + srcY[row], sw, sh, blend);
        }
    }
    ::SelectObject(source, previous);
    ::DeleteDC(source);
}

// A skin image survives Release; whoever called SetSkinLayout keeps ownership of it.
void BXToolsImage::Release()
{
    if (!m_skinImage)
        delete this;
}
