#pragma once
// A fresh directory under the temporary folder for one test, removed with its contents after it.

#include <string>
#include <vector>

namespace test_support {

class TempDirectory {
 public:
  // A name of the running test's own, so that tests running at the same time never meet.
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const noexcept { return path_; }
  // path() + "\" + name
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Removes `path` and everything in it; read-only entries too.
void RemoveTree(const std::string& path);

// The whole contents of the file `path`; fails the test when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Writes `bytes` to the file `path`, creating or replacing it.
void WriteFileForTest(const std::string& path, const std::string& bytes);

// The names in directory `path`, without "." and "..", sorted by their bytes.
std::vector<std::string> ListDirectory(const std::string& path);

}  // namespace test_support
