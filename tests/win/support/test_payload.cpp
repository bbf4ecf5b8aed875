/*
 * Serves an installation run from memory instead of from an executable's resources and the
 * machine's settings. The constructor packs an uninstaller and a package into a map keyed by
 * resource id, and Sources returns callbacks that answer from that map or refuse. A test may
 * change the public map even after calling Sources, since each lookup reads it afresh.
 */
#include "tests/win/support/test_payload.h"

#include <windows.h>

#include "common/format/compressed_resource.h"
#include "platform/errors.h"
#include "platform/shell_folders.h"

namespace test_support {

common::ByteView AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TestPayload::TestPayload(const common::Bytes& package) {
  resources[common::kUninstallerResource] = common::PackResource(AsBytes(kUninstallerBytes));
  resources[common::kPackageResource] = common::PackResource(package);
}

setup::InstallSources TestPayload::Sources(const std::string& folders) const {
  setup::InstallSources sources;
  // Captures the payload itself, not a copy of its map, so the TestPayload must outlive the
  // returned sources.
  sources.Resources = [this](int id) -> common::ByteView {
    const auto found = resources.find(id);
    if (found == resources.end())
      throw platform::ResourceNotFoundError("resource " + std::to_string(id) + " not found");
    return found->second;
  };
  // No installed version unless a test gives one: the machine's own entries stay out of it.
  sources.ReadEntry = [](const std::string&, const std::string&) -> std::optional<std::wstring> {
    return std::nullopt;
  };
  sources.RunUninstaller = [](const std::string& path, const std::string&,
                              const std::function<void()>&) -> unsigned long {
    throw platform::SystemError("no uninstaller runs in this test: " + path, ERROR_ACCESS_DENIED);
  };
  // `folders` is captured by value, so the caller's string may go; other folder ids give nothing.
  sources.Folders = [folders](int folderId) -> std::optional<std::string> {
    if (folderId == platform::kDesktopFolder)
      return folders + "\\Desktop";
    if (folderId == platform::kProgramsFolder)
      return folders + "\\Programs";
    return std::nullopt;
  };
  return sources;
}

}  // namespace test_support
