/*
 * Rewrites the resources of an uninstaller program so that they carry one product's version record
 * and window title. The resource section is read into a list, the parts the description asks for
 * are changed in that list, and the whole section is then written into the result. The program
 * passed in stays as it is; the caller gets a new one.
 */
#include "tools/setupkit/installer/carried_uninstaller.h"

#include <algorithm>

#include "common/format/installer_layout.h"
#include "tools/setupkit/installer/product_version.h"
#include "tools/setupkit/pe/pe_image.h"
#include "tools/setupkit/pe/pe_resource_writer.h"
#include "tools/setupkit/pe/resource_tree.h"
#include "tools/setupkit/system/code_page.h"

namespace setupkit {
namespace {

const std::optional<std::string>& WindowTitle(const ProductDescription& description) {
  // The static empty value lets both branches return a reference that outlives the call.
  static const std::optional<std::string> none;
  return description.Branding ? description.Branding->WindowTitle : none;
}

// Puts `title` into the title resource, replacing one the program already has.
void PutTitle(ResourceList& resources, const std::string& title) {
  const ResourceName type = ResourceName::FromId(kRcDataType);
  const ResourceName name = ResourceName::FromId(common::kUninstallerTitleResource);
  // Only type and name are compared, so several old titles would all go and exactly one remains.
  std::erase_if(resources, [&](const Resource& r) { return r.Type == type && r.Name == name; });
  resources.push_back({type, name, 0, 0, common::Bytes(title.begin(), title.end())});
}

}  // namespace

bool ProductChangesUninstaller(const ProductDescription& description) {
  return description.Registration || WindowTitle(description);
}

common::Bytes UninstallerForProduct(const common::Bytes& program,
                                    const ProductDescription& description,
                                    const std::string& programName) {
  const PeImage image(program, programName);
  ResourceList resources = ReadResources(image);
  if (description.Registration)
    PutProductVersion(resources, *description.Registration, programName, ProgramRole::Uninstaller);
  if (const auto& title = WindowTitle(description)) {
    const auto encoded = CodePage(description.CodePage).FromUtf8(*title);
    // An empty or overlong title leaves the title resource as it was.
    if (encoded && !encoded->empty() && encoded->size() <= common::kMaxUninstallerTitle)
      PutTitle(resources, *encoded);
  }
  return ReplaceResourceSection(image, resources);
}

}  // namespace setupkit
