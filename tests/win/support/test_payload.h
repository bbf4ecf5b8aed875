#pragma once
// Payload resources for installation runs under test: a package and an uninstaller built in the
// test, and special folders inside the test's own directory.

#include <map>
#include <string>

#include "common/format/package_writer.h"
#include "setup/engine/installation_run.h"

namespace test_support {

inline const std::string kUninstallerBytes = "MZ uninstaller stand-in";

class TestPayload {
 public:
  // `package` is the unwrapped package.
  explicit TestPayload(const common::Bytes& package);
  explicit TestPayload(const common::PackageContents& contents)
      : TestPayload(common::WritePackage(contents)) {}

  // The resources, with the desktop and the programs menu as Desktop and Programs in `folders`.
  setup::InstallSources Sources(const std::string& folders) const;

  std::map<int, common::Bytes> resources;
};

// `text` as package data.
common::ByteView AsBytes(const std::string& text);

}  // namespace test_support
