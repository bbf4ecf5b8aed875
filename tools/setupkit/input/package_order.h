#pragma once
// The order of an LZMA package's files. The installer decodes the package on one thread while it
// writes the files on another. LZMA decodes about three times slower than zlib, so a folder of
// large programs keeps the writer waiting for the decoder, while a folder of many small files
// keeps the decoder waiting for the writer, which spends its time creating files. Putting the
// small files first lets the decoder work ahead while the writer creates them, and have the
// large files ready when the writer gets to them (on two cores or more). Only whole top-level
// groups move: a payload in one folder keeps its order.

#include <vector>

#include "tools/setupkit/input/payload_walk.h"

namespace setupkit {

// Reorders the walk's files by top-level group, each folder directly in the payload folder with
// everything below it and each file directly in it being one group: by the group's bytes per
// file, fewest first; groups with the same bytes per file, and the files inside each group, keep
// the walk's order. A group's folders are still created in the same order, so the installer
// creates and records the same folders as with the walk's order.
void OrderGroupsByBytesPerFile(std::vector<PayloadFile>& files);

}  // namespace setupkit
