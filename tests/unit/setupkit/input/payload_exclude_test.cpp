/*
 * Pins down the exclude pattern language: which paths a pattern matches, which patterns are
 * refused, and how a list combines them. Paths are relative, use '/' and are UTF-8.
 */
#include "tools/setupkit/input/payload_exclude.h"

#include <gtest/gtest.h>

#include <string>

namespace setupkit {
namespace {

TEST(PayloadExclude, PatternsMatchWholePathsPartByPart) {
  // A pattern without '/' is held against the last part of the path, so "*" matches "a/b" while
  // "bin" does not match "bin/x". With a '/', the pattern must cover the path from its first part
  // to its last.
  const struct {
    const char* Pattern;
    const char* Path;
    bool Matches;
  } cases[] = {
      {"*.pdb", "app.pdb", true},
      {"*.pdb", "bin/app.pdb", true},         // one part: a name at any depth
      {"bin/*.pdb", "bin/x/app.pdb", false},  // '*' stays within one part
      {"bin", "src/bin", true},
      {"*.pdb", "app.pdb.txt", false},
      {"*.PDB", "App.pdb", true},     // ASCII letters in either case
      {"**/*.pdb", "app.pdb", true},  // "**" may stand for no part
      {"**/*.pdb", "a/b/c/app.pdb", true},
      {"docs/internal/**", "docs/internal", true},
      {"docs/internal/**", "docs/internal/x/y.txt", true},
      {"docs/internal/**", "docs/internals/y.txt", false},
      {"docs/internal/**", "docs", false},
      {"a/**/z", "a/z", true},
      {"a/**/z", "a/b/c/z", true},
      {"a/**/z", "a/b/c/y", false},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"?.txt", "\xE6\x96\x87.txt", true},  // '?' is one character, not one byte
      {"\xE6\x96\x87*", "\xE6\x96\x87\xE6\xA1\xA3", true},
      {"*", "a/b", true},
      {"a/*", "a/b/c", false},
      {"*/*", "a/b", true},
      {"log*/*.tmp", "logs/x.tmp", true},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b*", "xxbxxaxx", false},
      {"bin", "bin", true},
      {"bin", "bin/x", false},  // the walk leaves a matched folder out whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Pattern) + " ~ " + c.Path);
    EXPECT_EQ(MatchesExcludePattern(c.Pattern, c.Path), c.Matches);
  }
}

TEST(PayloadExclude, PatternsThatCannotMatchAPayloadPathAreRefused) {
  // The dot rule looks at whole parts: "." and ".." are refused, but ".git" and "a..b" merely
  // contain dots and pass.
  const struct {
    const char* Pattern;
    const char* Problem;  // part of it; empty: accepted
  } cases[] = {
      {"", "is empty"},
      {"bin\\*.pdb", "uses '\\'"},
      {"/bin", "starts or ends with '/'"},
      {"bin/", "starts or ends with '/'"},
      {"a//b", "empty part"},
      {"../x", "part \"..\""},
      {"a/./b", "part \".\""},
      {"**/.git/**", ""},
      {"a..b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern);
    const auto problem = ExcludePatternProblem(c.Pattern);
    // An empty Problem marks a pattern that must be accepted, so no text is searched for.
    if (*c.Problem == '\0') {
      EXPECT_FALSE(problem) << *problem;
    } else {
      // Stops before the dereference below if no problem was reported.
      ASSERT_TRUE(problem);
      EXPECT_NE(problem->find(c.Problem), std::string::npos) << *problem;
    }
  }
}

TEST(PayloadExclude, AListExcludesWhatAnyOfItsPatternsMatches) {
  // "docs/a.txt" fits neither pattern and stays; a list built without patterns excludes nothing.
  const ExcludeList list({"*.pdb", "docs/internal/**"});
  EXPECT_TRUE(list.Excludes("a.pdb"));
  EXPECT_TRUE(list.Excludes("docs/internal"));
  EXPECT_FALSE(list.Excludes("docs/a.txt"));
  EXPECT_FALSE(ExcludeList().Excludes("a.pdb"));
}

}  // namespace
}  // namespace setupkit
