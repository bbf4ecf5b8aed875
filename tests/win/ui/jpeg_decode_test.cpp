// JPEG pictures through the Windows programs' decoder, the system's Windows Imaging Component,
// with fixtures from the same component's encoder.
#include <gtest/gtest.h>
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/com_apartment.h"
#include "platform/com_ptr.h"
#include "tests/unit/ui/solid_picture_check.h"
#include "ui/jpeg_decode.h"

namespace ui {
namespace {

using common::Bytes;
using platform::ComPtr;

// ASSERT_TRUE needs a function returning void, which EncodeJpeg is not. A failure is recorded with
// its step but returns from Check alone.
void Check(HRESULT result, const char* step) {
  ASSERT_TRUE(SUCCEEDED(result)) << step << " failed: " << std::hex << result;
}

// A picture of one colour, encoded as a baseline JPEG at the encoder's default quality.
Bytes EncodeJpeg(UINT width, UINT height, BYTE r, BYTE g, BYTE b) {
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, factory.Receive()),
        "factory");
  ComPtr<IStream> stream;
  // TRUE ties the memory block to the stream: it is freed with the last reference, so the bytes
  // have to be copied out while `stream` lives.
  Check(CreateStreamOnHGlobal(nullptr, TRUE, reinterpret_cast<IStream**>(stream.Receive())),
        "stream");
  ComPtr<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr,
                               reinterpret_cast<IWICBitmapEncoder**>(encoder.Receive())),
        "encoder");
  Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "encoder start");
  ComPtr<IWICBitmapFrameEncode> frame;
  Check(
      encoder->CreateNewFrame(reinterpret_cast<IWICBitmapFrameEncode**>(frame.Receive()), nullptr),
      "frame");
  Check(frame->Initialize(nullptr), "frame start");
  Check(frame->SetSize(width, height), "size");
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  Check(frame->SetPixelFormat(&format), "pixel format");
  // SetPixelFormat may replace `format` with the nearest one the encoder takes. The loop below
  // writes three bytes per pixel, so any other format would make its layout wrong.
  EXPECT_TRUE(IsEqualGUID(format, GUID_WICPixelFormat24bppBGR));
  // Rounds a row up to a multiple of four bytes: 21 pixels take 63 bytes and get a stride of 64,
  // 16 pixels take 48 and stay at 48.
  const UINT stride = (width * 3 + 3) / 4 * 4;
  std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * height);
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      BYTE* p = &pixels[y * stride + x * 3];
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  Check(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data()),
        "pixels");
  // The frame has to be committed before the encoder, and both before the stream is read, or the
  // JPEG would be incomplete.
  Check(frame->Commit(), "frame end");
  Check(encoder->Commit(), "encoder end");
  HGLOBAL memory = nullptr;
  Check(GetHGlobalFromStream(stream.get(), &memory), "memory");
  // The length comes from the stream because the memory block behind it can be larger than what
  // was written.
  STATSTG stat{};
  Check(stream->Stat(&stat, STATFLAG_NONAME), "length");
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(memory));
  Bytes result(bytes, bytes + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return result;
}

class DecodeJpegTest : public ::testing::Test {
 protected:
  // Enters the apartment before each test body and keeps it until the test ends, as EncodeJpeg
  // creates its COM objects on the test's thread.
  platform::ComApartment com_;
};

TEST_F(DecodeJpegTest, GivesOpaqueBgraPixels) {
  // A width of 21 leaves a padding byte in each source row, and neither side is a multiple of the
  // 8-pixel JPEG block. Three different channel values would show red and blue swapped.
  const Bytes jpeg = EncodeJpeg(21, 13, 200, 100, 50);
  ASSERT_GT(jpeg.size(), 100u);
  const Image image = DecodeJpeg(jpeg, "back.jpg");
  testing::ExpectOpaqueSolidPicture(image, {21, 13}, 200, 100, 50);
}

TEST_F(DecodeJpegTest, DamagedBytesAndOtherFormatsNameThePicture) {
  const Bytes sound = EncodeJpeg(16, 16, 1, 2, 3);
  const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"a PNG", png},
      {"the start marker alone", Bytes(sound.begin(), sound.begin() + 2)},
      {"cut in the tables", Bytes(sound.begin(), sound.begin() + sound.size() / 4)},
  };
  // Each case has to throw PictureError; an exception of another type leaves the loop and fails
  // the test.
  for (const auto& c : cases) {
    try {
      DecodeJpeg(c.bytes, "Image1.jpg");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const PictureError& e) {
      EXPECT_NE(std::string(e.what()).find("the JPEG picture Image1.jpg"), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

// A refusal of the system's decoder carries its error code as Windows tools write it.
TEST_F(DecodeJpegTest, DecoderRefusalShowsTheErrorCodeInHex) {
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  try {
    DecodeJpeg(gif, "Image1.jpg");
    FAIL() << "accepted a GIF";
  } catch (const PictureError& e) {
    // The `$` puts the code at the very end of the message, with eight upper-case digits: E_FAIL
    // would read 0x80004005.
    EXPECT_TRUE(std::regex_search(
        e.what(), std::regex(R"( failed \(Windows Imaging Component error 0x[0-9A-F]{8}\)$)")))
        << e.what();
  }
}

// The programs decode on their main thread inside an apartment; on a thread without one the
// decoder enters its own and leaves the thread as it found it.
TEST_F(DecodeJpegTest, OnAThreadWithoutAnApartmentLeavesNoneBehind) {
  const Bytes jpeg = EncodeJpeg(8, 8, 9, 9, 9);
  Size size;
  // Starts as a failure so that only the worker's own call can make it S_OK.
  HRESULT afterwards = E_FAIL;
  std::thread worker([&] {
    size = DecodeJpeg(jpeg, "x.jpg").GetSize();
    // S_OK means this call was the thread's first initialisation. An apartment left behind would
    // give S_FALSE or RPC_E_CHANGED_MODE instead. S_FALSE also counts as success and needs its own
    // CoUninitialize.
    afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(afterwards))
      CoUninitialize();
  });
  worker.join();
  EXPECT_EQ(size, (Size{8, 8}));
  EXPECT_EQ(afterwards, S_OK) << "the decoder left an apartment behind: " << std::hex << afterwards;
}

}  // namespace
}  // namespace ui
