// ExtraRecord on any bytes: a record or a ReadError. What the reader accepts the writer must
// write (the two share the rules of a registration), and the written record must read back the
// same.

#include "common/bytes/errors.h"
#include "common/format/extra_record.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::ExtraRecord record;
  try {
    record = common::ReadExtraRecord(fuzz::Bytes(data, size));
  } catch (const common::ReadError&) {
    return 0;
  }
  common::Bytes written;
  try {
    written = common::WriteExtraRecord(record);
  } catch (const common::FormatError&) {
    fuzz::Broken("a record read cannot be written");
  }
  if (common::ReadExtraRecord(written) != record)
    fuzz::Broken("a record read, written and read again differs");
  return 0;
}
