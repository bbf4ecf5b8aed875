/*
 * Checks how payload files are ordered for the package: files under the same top folder form a
 * group, groups are sorted by average file size, and the order inside a group never changes. The
 * first test compares the resulting order for small lists. The second replays which folders an
 * installation would record before and after sorting, because that depends on which file of a
 * folder comes first.
 */
#include "tools/setupkit/input/package_order.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace setupkit {
namespace {

// Only the path and the size matter here, so the path fills both leading fields and the third
// stays empty.
std::vector<PayloadFile> Files(const std::vector<std::pair<std::string, std::uint64_t>>& list) {
  std::vector<PayloadFile> files;
  for (const auto& [display, size] : list)
    files.push_back({display, display, "", size});
  return files;
}

std::vector<std::string> Displays(const std::vector<PayloadFile>& files) {
  std::vector<std::string> displays;
  for (const auto& file : files)
    displays.push_back(file.Display);
  return displays;
}

TEST(PackageOrder, GroupsGoByBytesPerFileFewestFirstAndKeepTheirInsides) {
  // A group is named by the first path component, so doc/x/1.txt and doc/z.txt belong together: 40
  // bytes in 2 files are 20 per file, ahead of 8000 for bin. Ties keep the walk's order, as b
  // (40/2), c and d do at 20 each. In the fractions case r has 7/3 = 2.33, q 12/5 = 2.4 and p 5/2
  // = 2.5, giving r, q, p. Whole-number division would make all three 2 and leave the walk's
  // order.
  const struct {
    const char* Name;
    std::vector<std::pair<std::string, std::uint64_t>> Walk;
    std::vector<std::string> Ordered;
  } cases[] = {
      {"nothing", {}, {}},
      {"one group", {{"bin/a.dll", 900}, {"bin/b.dll", 1}}, {"bin/a.dll", "bin/b.dll"}},
      {"large programs after small texts, each folder in its own order",
       {{"bin/a.dll", 9000}, {"bin/b.exe", 7000}, {"doc/x/1.txt", 10}, {"doc/z.txt", 30}},
       {"doc/x/1.txt", "doc/z.txt", "bin/a.dll", "bin/b.exe"}},
      {"a file directly in the payload folder is a group of its own",
       {{"a.exe", 5000}, {"b/1.txt", 100}, {"c.txt", 7}, {"d/2.txt", 100}},
       {"c.txt", "b/1.txt", "d/2.txt", "a.exe"}},
      {"the same bytes per file keep the walk's order",
       {{"b/1", 10}, {"b/2", 30}, {"c/1", 20}, {"d", 20}, {"e/1", 0}},
       {"e/1", "b/1", "b/2", "c/1", "d"}},
      {"bytes per file compared past the whole bytes: 7/3 before 5/2 before 12/5",
       {{"p/1", 5},
        {"p/2", 0},
        {"q/1", 12},
        {"q/2", 0},
        {"q/3", 0},
        {"q/4", 0},
        {"q/5", 0},
        {"r/1", 7},
        {"r/2", 0},
        {"r/3", 0}},
       {"r/1", "r/2", "r/3", "q/1", "q/2", "q/3", "q/4", "q/5", "p/1", "p/2"}},
      {"empty files", {{"z/1", 0}, {"a", 0}}, {"z/1", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<PayloadFile> files = Files(c.Walk);
    OrderGroupsByBytesPerFile(files);
    EXPECT_EQ(Displays(files), c.Ordered);
  }
}

// The folders an installation creates and records, in the order it records them: for each file,
// its folder when it did not exist yet (its parents are created on the way, unrecorded).
std::vector<std::string> RecordedFolders(const std::vector<PayloadFile>& files) {
  std::set<std::string> existing;
  std::vector<std::string> recorded;
  for (const auto& file : files) {
    const std::size_t slash = file.Display.rfind('/');
    if (slash == std::string::npos)
      continue;  // the installation folder itself is never recorded
    const std::string folder = file.Display.substr(0, slash);
    if (existing.contains(folder))
      continue;
    recorded.push_back(folder);
    // Marks each parent as existing without recording it: for a/b/c this adds a and a/b, so a
    // later file directly in a records nothing.
    for (std::size_t at = folder.find('/'); at != std::string::npos; at = folder.find('/', at + 1))
      existing.insert(folder.substr(0, at));
    existing.insert(folder);
  }
  return recorded;
}

TEST(PackageOrder, TheInstallationRecordsTheSameFoldersInEachGroupsOrder) {
  // a/b/f before a/g: a is made on the way to a/b and is not recorded, in either order of the
  // groups. A reorder inside a group could record a as well.
  const std::vector<PayloadFile> walk = Files({{"a/b/c/f.bin", 90000},
                                               {"a/b/g.bin", 9000},
                                               {"a/h.bin", 9000},
                                               {"m.txt", 3},
                                               {"t/u/1.txt", 5},
                                               {"t/2.txt", 5},
                                               {"t/u/v/3.txt", 5}});
  std::vector<PayloadFile> ordered = walk;
  OrderGroupsByBytesPerFile(ordered);
  // Averages are 3 for m.txt, 15/3 = 5 for t and 108000/3 = 36000 for a. Had nothing moved, the
  // comparisons below would hold without proving anything.
  ASSERT_EQ(Displays(ordered).front(), "m.txt");  // the groups did move

  // Comparing one character is enough because the top folders in this walk have one-letter names.
  const auto inGroup = [](const std::vector<std::string>& folders, char group) {
    std::vector<std::string> of;
    for (const auto& folder : folders) {
      if (folder.front() == group)
        of.push_back(folder);
    }
    return of;
  };
  const std::vector<std::string> before = RecordedFolders(walk), after = RecordedFolders(ordered);
  // Compared as sets, since whole groups may swap: a/b/c is recorded first before sorting and last
  // after it. The order within each group is compared separately.
  EXPECT_EQ(std::set(before.begin(), before.end()), std::set(after.begin(), after.end()));
  for (const char group : {'a', 't'})
    EXPECT_EQ(inGroup(before, group), inGroup(after, group)) << group;
  EXPECT_EQ(inGroup(after, 'a'), std::vector<std::string>{"a/b/c"});
  EXPECT_EQ(inGroup(after, 't'), (std::vector<std::string>{"t/u", "t/u/v"}));
}

}  // namespace
}  // namespace setupkit
