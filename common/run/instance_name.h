#pragma once
// The name of the mutex that lets one installation of a product run at a time. It comes from
// the product, not from the installer's file name, so that two copies of one installer, or two
// versions of one product, exclude each other.

#include <string>
#include <string_view>

namespace common {

// "Global\SetupKit.Install." and 16 hex digits of a 64-bit FNV-1a hash of `productKey` with its
// ASCII letters upper-cased. The key is the installed-apps id where the installer has one, else
// its default directory.
std::string InstallMutexName(std::string_view productKey);

}  // namespace common
