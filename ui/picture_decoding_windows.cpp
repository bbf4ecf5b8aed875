// The picture decoders of the Windows programs: the system's Windows Imaging Component, which
// every supported Windows carries and keeps patched, so the programs ship no decoder of their own.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/com_ptr.h"
#include "ui/jpeg_decode.h"
#include "ui/png_pixels.h"

namespace ui {
namespace {

// COM for the duration of one decoding. The programs enter an apartment at start-up, which makes
// this a counted re-entry; a thread in the multithreaded apartment can use the decoder as it is.
class ComForDecoding {
 public:
  ComForDecoding() noexcept : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComForDecoding() {
    if (SUCCEEDED(result_))
      CoUninitialize();
  }
  ComForDecoding(const ComForDecoding&) = delete;
  ComForDecoding& operator=(const ComForDecoding&) = delete;

 private:
  HRESULT result_;
};

// "0x" and eight upper-case hex digits, through the system's wsprintf: the C library's formatted
// printing would bring about 20 KB of floating-point formatting into every installer.
std::string HresultText(HRESULT result) {
  char text[16];
  wsprintfA(text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

// Decodes `data` with the system's decoder for `container` only (a GIF is never read as a
// JPEG) into BGRA pixels with straight alpha.
Image Decode(common::ByteView data, const GUID& container, std::string_view kind,
             std::string_view name) {
  const std::string subject = "the " + std::string(kind) + " picture " + std::string(name);
  if (data.empty())
    throw PictureError("cannot read " + subject + ": it is empty");
  if (data.size() > MAXDWORD)
    throw PictureError("cannot read " + subject + ": it is larger than 4 GB");
  const auto check = [&](HRESULT result, std::string_view step) {
    if (FAILED(result)) {
      throw PictureError("cannot read " + subject + ": " + std::string(step) +
                         " failed (Windows Imaging Component error " + HresultText(result) + ")");
    }
  };
  const ComForDecoding com;
  platform::ComPtr<IWICImagingFactory> factory;
  check(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, factory.Receive()),
        "starting the system's picture decoder");
  platform::ComPtr<IWICStream> stream;
  check(factory->CreateStream(reinterpret_cast<IWICStream**>(stream.Receive())), "a stream");
  check(
      stream->InitializeFromMemory(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size())),
      "a stream over its bytes");
  platform::ComPtr<IWICBitmapDecoder> decoder;
  check(factory->CreateDecoder(container, nullptr,
                               reinterpret_cast<IWICBitmapDecoder**>(decoder.Receive())),
        "the decoder");
  check(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand), "reading its header");
  platform::ComPtr<IWICBitmapFrameDecode> frame;
  check(decoder->GetFrame(0, reinterpret_cast<IWICBitmapFrameDecode**>(frame.Receive())),
        "reading its picture");
  UINT width = 0;
  UINT height = 0;
  check(frame->GetSize(&width, &height), "reading its size");
  if (width == 0 || height == 0 || std::uint64_t{width} * height > kMaximumPicturePixels) {
    throw PictureError("cannot read " + subject + ": its size " + std::to_string(width) + " x " +
                       std::to_string(height) + " is larger than any picture shown");
  }
  platform::ComPtr<IWICFormatConverter> converter;
  check(
      factory->CreateFormatConverter(reinterpret_cast<IWICFormatConverter**>(converter.Receive())),
      "a converter");
  check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                              nullptr, 0.0, WICBitmapPaletteTypeCustom),
        "converting it to 32-bit pixels");
  Image pixels(static_cast<int>(width), static_cast<int>(height));
  const UINT stride = width * 4;
  check(converter->CopyPixels(nullptr, stride, stride * height,
                              reinterpret_cast<BYTE*>(pixels.Data())),
        "decoding its pixels");
  return pixels;
}

}  // namespace

Image DecodeJpeg(common::ByteView data, std::string_view name) {
  return Decode(data, GUID_ContainerFormatJpeg, "JPEG", name);
}

Image DecodePngPixels(common::ByteView data, std::string_view name) {
  return Decode(data, GUID_ContainerFormatPng, "PNG", name);
}

}  // namespace ui
