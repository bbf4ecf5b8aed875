#pragma once
// The size of a JPEG picture, read from its frame header without decoding it.

#include <string>

#include "common/bytes/bytes.h"

namespace setupkit {

struct JpegSize {
  int Width = 0;
  int Height = 0;
};

// Walks the marker segments of `jpeg` from its start to its frame header (baseline, extended or
// progressive: SOF0, SOF1, SOF2) and returns the size that header states. Raises InputError
// naming `fileName` and the offset for bytes that are no JPEG, a segment that runs past the end,
// a scan or end before any frame header, and a frame of another kind of coding, which the
// installer cannot show.
JpegSize ReadJpegSize(common::ByteView jpeg, const std::string& fileName);

// Raises InputError naming `fileName`, its size and the limit when the picture is wider or
// taller than the largest page background the installer shows, and naming the sizes accepted
// when it is not the page's size times 1, 2, 3 or 4.
void CheckBackgroundSize(const JpegSize& size, const std::string& fileName);

}  // namespace setupkit
