#pragma once
// Rebuilds the resource section of a PE image with a new list of resources.

#include "common/bytes/byte_sink.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/resource_tree.h"

namespace setupkit {

// A copy of `image` whose resource section holds exactly `resources`. The section keeps its
// address; sections behind it that nothing but the base relocation directory refers to (.reloc,
// discardable debug sections) move with it, and so do bytes appended after the last section.
// Size of image, data directories and checksum are brought up to date. Raises InputError, naming
// the image, when it has no resource section, is signed, or has another section behind its
// resources that cannot be moved.
common::Bytes ReplaceResourceSection(const PeImage& image, const ResourceList& resources);

// The same image written to `out` front to back, the data of resources kept in files copied in
// as it is reached, and the checksum rewritten at the end; returns the image's size.
std::uint64_t ReplaceResourceSection(const PeImage& image, const ResourceList& resources,
                                     common::RewritableSink& out);

}  // namespace setupkit
