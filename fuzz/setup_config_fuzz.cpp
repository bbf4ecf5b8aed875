// SetupConfig on any bytes: a record or a ReadError. A record read is written back and read
// again, and must come back the same.

#include "common/bytes/errors.h"
#include "common/format/setup_config.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::SetupConfig config;
  try {
    config = common::ReadSetupConfig(fuzz::Bytes(data, size));
  } catch (const common::ReadError&) {
    return 0;
  }
  const common::Bytes written = common::WriteSetupConfig(config);
  if (written.size() != common::kSetupConfigSize)
    fuzz::Broken("a written record of the wrong size");
  if (common::ReadSetupConfig(written) != config)
    fuzz::Broken("a record read, written and read again differs");
  return 0;
}
