// PNG pictures through the build's own decoder: libpng natively, the Windows Imaging Component
// in the Windows build. The fixtures come from a zlib-only writer so both decoders see the same
// bytes.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/ui/png_writer.h"
#include "ui/png_picture.h"

namespace ui {
namespace {

using common::Bytes;
using testing::WritePng;

// `bytes` with `values` written over them from `offset` on.
Bytes Patched(Bytes bytes, std::size_t offset, std::initializer_list<std::uint8_t> values) {
  // Works on its own copy, so the caller's bytes stay usable for further variants. at() throws if
  // a patch would run past the end, and the size never changes.
  for (const std::uint8_t value : values)
    bytes.at(offset++) = value;
  return bytes;
}

TEST(PngPicture, LoadsEachColourTypeAsBgra) {
  const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 128};
  const Bytes rgb = {10, 20, 30, 40, 50, 60};
  const Bytes gray = {0, 200};
  // Two pixels of grey and alpha: 100 at alpha 50 becomes 0x32646464, as the grey value is
  // repeated in all three colour channels.
  const Bytes grayAlpha = {100, 50, 200, 255};
  // The first pixel uses palette entry 1 and the second entry 0. With paletteAlpha the first
  // therefore gets alpha 128 and reads 0x80FAFBFC.
  const Bytes indices = {1, 0};
  const Bytes palette = {1, 2, 3, 250, 251, 252};
  const Bytes paletteAlpha = {255, 128};       // index 0 opaque, index 1 half transparent
  // Two bytes per channel, high byte first, as PNG stores a transparent colour in 16-bit samples
  // even for 8-bit pictures.
  const Bytes rgbKey = {0, 40, 0, 50, 0, 60};  // the colour 40, 50, 60 is transparent
  const struct {
    const char* name;
    Bytes png;
    // The type as loaded, which can differ from the one written: a transparent colour turns Rgb
    // into Rgba, while a palette with transparency stays Palette and only reports alpha.
    PngColorType type;
    bool hasAlpha;
    Color first;
    Color second;
  } cases[] = {
      {"rgba", WritePng(2, 1, PngColorType::Rgba, rgba), PngColorType::Rgba, true, Rgb(255, 0, 0),
       0x8000FF00u},
      {"rgb", WritePng(2, 1, PngColorType::Rgb, rgb), PngColorType::Rgb, false, Rgb(10, 20, 30),
       Rgb(40, 50, 60)},
      {"gray", WritePng(2, 1, PngColorType::Gray, gray), PngColorType::Gray, false, Rgb(0, 0, 0),
       Rgb(200, 200, 200)},
      {"gray with alpha", WritePng(2, 1, PngColorType::GrayAlpha, grayAlpha),
       PngColorType::GrayAlpha, true, 0x32646464u, Rgb(200, 200, 200)},
      {"palette", WritePng(2, 1, PngColorType::Palette, indices, palette), PngColorType::Palette,
       false, Rgb(250, 251, 252), Rgb(1, 2, 3)},
      {"palette with transparency",
       WritePng(2, 1, PngColorType::Palette, indices, palette, paletteAlpha), PngColorType::Palette,
       true, 0x80FAFBFCu, Rgb(1, 2, 3)},
      {"rgb with a transparent colour", WritePng(2, 1, PngColorType::Rgb, rgb, {}, rgbKey),
       PngColorType::Rgba, true, Rgb(10, 20, 30), 0x00000000u},
  };
  for (const auto& c : cases) {
    const PngPicture picture = PngPicture::Load(c.png, c.name);
    EXPECT_EQ(picture.Width(), 2) << c.name;
    EXPECT_EQ(picture.Height(), 1) << c.name;
    EXPECT_EQ(picture.ColorType(), c.type) << c.name;
    EXPECT_EQ(picture.HasAlpha(), c.hasAlpha) << c.name;
    EXPECT_EQ(picture.Pixels().At(0, 0), c.first) << c.name;
    if (c.second >> 24 == 0)  // a transparent pixel: only its alpha is defined
      EXPECT_EQ(AlphaOf(picture.Pixels().At(1, 0)), 0) << c.name;
    else
      EXPECT_EQ(picture.Pixels().At(1, 0), c.second) << c.name;
  }
}

TEST(PngPicture, DamagedBytesNameThePictureAndTheProblem) {
  const Bytes rgb = {1, 2, 3, 4, 5, 6};
  // The offsets below follow from the PNG layout: 8 signature bytes, then the header chunk with
  // its length at 8, type at 12, width at 16, height at 20 and colour type at 25. It ends at 33,
  // and the rows' chunk has its data from 41 on. Patching leaves the stored checksums as they
  // were, so the expected messages depend on the header fields being examined before any checksum.
  const Bytes sound = WritePng(2, 1, PngColorType::Rgb, rgb);
  const Bytes noHeader = Patched(sound, 12, {'X'});  // the first chunk's type
  // PNG defines the colour types 0, 2, 3, 4 and 6, so 5 belongs to none of them.
  const Bytes unknownType = Patched(sound, 25, {5});
  const Bytes zeroWidth = Patched(sound, 16, {0, 0, 0, 0});
  // States 65536 x 65536: refused before a decoder allocates.
  const Bytes huge = Patched(sound, 16, {0, 1, 0, 0, 0, 1, 0, 0});
  const Bytes damagedData = Patched(sound, 41, {0});  // the compressed rows' zlib header
  // The cuts are chosen by chunk. 8 bytes leave only the signature; 20 bytes end inside the
  // header, which would run to 33; taking 14 off the end removes the 12-byte end chunk and two
  // bytes of the chunk before it.
  const struct {
    const char* name;
    Bytes bytes;
    const char* problem;  // empty where the decoder's own words are the reason
  } cases[] = {
      {"empty", {}, "no PNG signature"},
      {"junk", {'n', 'o', 't', ' ', 'p', 'n', 'g', 0, 1, 2, 3, 4}, "no PNG signature"},
      {"signature alone", Bytes(sound.begin(), sound.begin() + 8), "end before the image data"},
      {"cut in the header", Bytes(sound.begin(), sound.begin() + 20),
       "chunk IHDR runs past the end"},
      {"cut in the rows", Bytes(sound.begin(), sound.end() - 14), "runs past the end"},
      {"no header first", noHeader, "no 13-byte IHDR header"},
      {"unknown colour type", unknownType, "colour type 5 is unknown"},
      {"zero width", zeroWidth, "size of 0"},
      {"huge", huge, "65536 x 65536 is larger than any picture shown"},
      {"damaged rows", damagedData, ""},
  };
  for (const auto& c : cases) {
    try {
      PngPicture::Load(c.bytes, "close_over.png");
      // Records the failure without leaving the test, so the remaining rows are still tried.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const PictureError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("close_over.png"), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << c.name << ": " << message;
    }
  }
}

TEST(PngPicture, AddAlphaChannelGivesTheTypeWithAlpha) {
  // Palette is the exception: its type stays the same, and only HasAlpha tells that alpha values
  // are now present.
  const struct {
    PngColorType before;
    PngColorType after;
  } cases[] = {
      {PngColorType::Gray, PngColorType::GrayAlpha},
      {PngColorType::Rgb, PngColorType::Rgba},
      {PngColorType::Palette, PngColorType::Palette},
      {PngColorType::Rgba, PngColorType::Rgba},
  };
  for (const auto& c : cases) {
    PngPicture picture(Image(3, 2, Rgb(7, 8, 9)), c.before);
    picture.AddAlphaChannel();
    EXPECT_EQ(picture.ColorType(), c.after);
    EXPECT_TRUE(picture.HasAlpha());
    // Row 1, column 2 is the last pixel of the 3 x 2 picture, so the opaque fill must cover the
    // whole of it.
    EXPECT_EQ(picture.AlphaValues(1).Get(2), 255);
  }
}

TEST(PngPicture, AlphaRowsReadAndWriteInPlace) {
  PngPicture picture(Image(2, 2, Rgb(10, 20, 30)), PngColorType::Rgba);
  picture.AlphaValues(1).Set(0, 85);
  // The new alpha 85 (0x55) sits above the old colour bytes 0A, 14 and 1E, so the write neither
  // premultiplies nor clears the colour.
  EXPECT_EQ(picture.Pixels().At(0, 1), 0x550A141Eu);
  EXPECT_EQ(picture.Pixels().At(1, 1), Rgb(10, 20, 30));
  // One entry per column, so valid indices here are 0 and 1.
  EXPECT_EQ(picture.AlphaValues(0).Size(), 2);
}

}  // namespace
}  // namespace ui
