#pragma once
// Decoding PNG bytes to straight-alpha BGRA pixels. PngPicture::Load reads the header's facts
// itself (ui/png_facts.h); this is only the pixel decoder, which each build takes from its
// system: libpng on Linux, the Windows Imaging Component in the Windows programs.

#include <string_view>

#include "common/bytes/bytes.h"
#include "ui/image.h"

namespace ui {

// Raises PictureError naming the picture (`name`) and the decoder's reason.
Image DecodePngPixels(common::ByteView data, std::string_view name);

}  // namespace ui
