#pragma once
// COM for the calling thread as a single-threaded apartment, for as long as the object lives.

namespace platform {

class ComApartment {
 public:
  // Raises SystemError when the thread cannot enter a single-threaded apartment.
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

}  // namespace platform
