// The programs' own throw helpers, linked into this test program as into the two programs: the
// standard library's refusals arrive as the system's error type with libstdc++'s message text,
// and the allocation failures keep their standard types.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/bytes/error.h"

namespace {

struct Refusal {
  const char* name;
  std::function<void()> call;
  const char* message;
};

// Values the optimiser cannot see through, so the calls are made as written.
std::size_t Opaque(std::size_t value) {
  volatile std::size_t held = value;
  return held;
}

TEST(ThrowHelpers, RefusalsCarryTheLibrarysMessageAsOurError) {
  const Refusal refusals[] = {
      {"substr past the end", [] { (void)std::string("abc").substr(Opaque(5)); },
       "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
      {"vector at past the end", [] { (void)std::vector<int>(3).at(Opaque(7)); },
       "vector::_M_range_check: __n (which is 7) >= this->size() (which is 3)"},
      {"string at past the end", [] { (void)std::string("ab").at(Opaque(2)); },
       "basic_string::at: __n (which is 2) >= this->size() (which is 2)"},
      {"stoi of no number", [] { (void)std::stoi(std::string("x")); }, "stoi"},
      {"stoi out of range", [] { (void)std::stoi(std::string("99999999999")); }, "stoi"},
      {"string longer than its maximum",
       [] { std::string().reserve(Opaque(std::string().max_size()) + 1); },
       "basic_string::_M_create"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    try {
      refusal.call();
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& error) {
      ADD_FAILURE() << "libstdc++'s own helper raised std::logic_error: " << error.what();
    } catch (const common::Error& error) {
      EXPECT_STREQ(error.what(), refusal.message);
    }
  }
}

TEST(ThrowHelpers, AllocationFailuresKeepTheirStandardTypes) {
  std::allocator<int> allocator;
  // Within size_t bytes but beyond what an allocation may hold: std::bad_alloc.
  EXPECT_THROW((void)allocator.allocate(
                   Opaque(std::numeric_limits<std::ptrdiff_t>::max() / sizeof(int) + 1)),
               std::bad_alloc);
  // Beyond size_t bytes: std::bad_array_new_length.
  EXPECT_THROW(
      (void)allocator.allocate(Opaque(std::numeric_limits<std::size_t>::max() / sizeof(int) + 1)),
      std::bad_array_new_length);
}

}  // namespace
