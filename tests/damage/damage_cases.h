#pragma once
// Damaged copies of an installer's payload resources, generated, not listed by hand: the package
// cut at every boundary of its layout, and the stored (compressed) resources cut short and with
// single bits flipped at positions spread over them. The installer matrix under Wine and the
// builder's verify matrix take the same cases.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/bytes/bytes.h"
#include "common/bytes/dbcs.h"
#include "common/format/compressed_resource.h"
#include "common/format/package_writer.h"

namespace damage {

enum class Kind {
  PackageCut,    // the package cut at a boundary of its layout, then compressed again
  StoredCut,     // the stored resource cut short
  StoredFlip,    // one bit of the stored resource flipped
  LengthShrunk,  // a flip in the stated length that makes it smaller: the format then yields
                 // the stream's first bytes, a shorter content that no checksum covers
};

struct Case {
  std::string Name;  // says what was damaged and where, for messages
  std::uint16_t Resource = 0;
  Kind What = Kind::StoredFlip;
  common::Bytes Stored;  // the damaged resource as the installer would carry it
};

// The product the matrices install: files in folders (one with a GBK name), an empty file,
// a link with an icon and an Internet shortcut, and a component.
common::PackageContents MatrixProduct();

// How the matrices compress the sound installer's resources for `codec`: the builder's default
// zlib level, or its xz stream.
common::Compression MatrixCompression(common::Codec codec);

// The uninstaller the matrices carry: a program-sized block of bytes.
common::Bytes MatrixUninstaller();

// The places of `package` (unwrapped) where one part of its layout ends and the next begins,
// and the middle of every file's data, name field and icon: each a length to cut it to.
std::vector<std::size_t> PackageBoundaries(common::ByteView package,
                                           const common::LeadByteSet& leadBytes);

// The cases for the resources `stored` (id -> stored bytes; 20003 is the package, its cuts
// compressed again with the codec it has), with
// `flipsPerResource` bit flips spread evenly over each compressed resource, and cuts of the
// configuration record at each of its fields when it is given.
std::vector<Case> MakeCases(const std::map<std::uint16_t, common::Bytes>& stored,
                            const common::LeadByteSet& leadBytes, std::size_t flipsPerResource);

}  // namespace damage
