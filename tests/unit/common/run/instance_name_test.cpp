#include "common/run/instance_name.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(InstallMutexName, SameProductSameNameWhateverTheCase) {
  const std::string name = InstallMutexName("com.example.Tool");
  EXPECT_EQ(name.rfind("Global\\SetupKit.Install.", 0), 0u) << name;
  EXPECT_EQ(name.size(), 24u + 16u);
  EXPECT_EQ(InstallMutexName("COM.EXAMPLE.TOOL"), name);
  EXPECT_NE(InstallMutexName("com.example.Tool2"), name);
  EXPECT_NE(InstallMutexName("C:\\Program Files\\Tool"), name);
  // The FNV-1a offset basis for an empty key: a fixed value, not a per-run one.
  EXPECT_EQ(InstallMutexName(""), "Global\\SetupKit.Install.cbf29ce484222325");
}

}  // namespace
}  // namespace common
