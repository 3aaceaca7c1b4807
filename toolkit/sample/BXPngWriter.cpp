/*
 * Saves a window's picture as a PNG file. BXSaveWindowPng paints the whole window into a bitmap
 * compatible with the screen. Encode reads that bitmap back as top-down 32-bit pixels with
 * GetDIBits and writes them through the WIC PNG encoder. The result is false for an empty window,
 * a failed bitmap or memory DC, a short pixel read or any failed WIC step. The bitmap and memory
 * DC are deleted on every path.
 */
#include "BXPngWriter.h"

#include "BXComPtr.h"

#include <wincodec.h>

#include <memory>

namespace {

bool Encode(HBITMAP bitmap, int32_t width, int32_t height, const BXString& path)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, the order that WritePixels expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(width) * size_t(height)]);
    HDC screen = ::GetDC(nullptr);
    // 32-bit rows have no padding, so each row is width * 4 bytes, the stride passed to
    // WritePixels.
    const int lines = ::GetDIBits(screen, bitmap, 0, UINT(height), pixels.get(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (lines != height)
        return false;

    BXComPtr<IWICImagingFactory> factory;
    BXComPtr<IWICStream> stream;
    BXComPtr<IWICBitmapEncoder> encoder;
    BXComPtr<IWICBitmapFrameEncode> frame;
    // 32bppBGR leaves the fourth byte unused, so the PNG carries no alpha.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // The && chain stops at the first failed call. CoCreateInstance needs COM initialized on the
    // calling thread.
    return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                        factory.PutVoid())) &&
           SUCCEEDED(factory->CreateStream(stream.Put())) &&
           SUCCEEDED(stream->InitializeFromFilename(path.W(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.Put(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(UINT(width), UINT(height))) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
           SUCCEEDED(frame->WritePixels(UINT(height), UINT(width) * 4, UINT(width) * UINT(height) * 4,
                                        reinterpret_cast<BYTE*>(pixels.get()))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace

bool BXSaveWindowPng(BXDrawWnd& window, const BXString& path)
{
    const RECT client = window.GetRect();
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    // An empty or inverted rectangle gives nothing to save.
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    bool saved = false;
    if (memory != nullptr && bitmap != nullptr) {
        // The bitmap is selected only while painting and deselected before Encode, because
        // GetDIBits must not read a bitmap that is selected into a DC.
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        window.PaintAll(memory);
        ::SelectObject(memory, old);
        saved = Encode(bitmap, width, height, path);
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    if (memory != nullptr)
        ::DeleteDC(memory);
    return saved;
}
