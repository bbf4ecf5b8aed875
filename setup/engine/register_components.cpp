/*
 * Reads the component count and then each path from the package, registers the DLLs one after
 * another, and writes the collected paths as one manifest after the loop. The destination has no
 * trailing separator and none is added here, so each path in the package has to bring its own
 * leading backslash.
 */
#include "setup/engine/register_components.h"

#include <vector>

#include "common/format/installer_layout.h"
#include "common/format/manifest_list.h"
#include "platform/file_writer.h"
#include "setup/engine/register_server_dll.h"

namespace setup {

void RegisterComponents(common::PackageReader& package, RunContext& run) {
  const std::string& destDir = run.DestDir;
  const std::int32_t count = package.ReadComponentCount();
  std::vector<std::string> components;
  components.reserve(static_cast<std::size_t>(count));
  for (std::int32_t number = 1; number <= count; ++number) {
    std::string path = destDir + package.ReadComponentPath(number);
    // A component that does not register is listed all the same, without a message.
    const ComponentRegistration registration =
        RegisterServerDll(path, [&run] { run.View.ProcessPendingMessages(); });
    run.Log.Line("component " + path +
                 (registration.Registered ? ": registered, " : ": not registered, ") +
                 registration.Result);
    // Moved only after the log line above has used the path.
    components.push_back(std::move(path));
  }
  // Written for a component count of zero too.
  const std::string manifest = destDir + "\\" + common::kComponentsManifest;
  platform::WriteWholeFile(manifest, common::ManifestListText(components));
  run.Log.Line("manifest written: " + manifest);
}

}  // namespace setup
