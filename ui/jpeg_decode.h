#pragma once
// Decoding JPEG pictures (the page backgrounds) straight to opaque BGRA pixels.

#include <string_view>

#include "common/bytes/bytes.h"
#include "ui/image.h"

namespace ui {

// Decodes JPEG bytes; `name` names the picture in the PictureError raised for bytes that are
// no JPEG or are damaged.
Image DecodeJpeg(common::ByteView data, std::string_view name);

}  // namespace ui
