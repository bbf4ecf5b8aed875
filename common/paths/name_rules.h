#pragma once
// Which names Windows takes as one file or folder name inside the folder they are joined to. Names
// are byte strings; a character that is refused or ends a name counts only as a character of its
// own, never as the second byte of a double-byte character.

#include <optional>
#include <string_view>

#include "common/bytes/dbcs.h"

namespace common {

// Whether Windows takes the path component `name` for a device (CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, in any case), alone or with an extension, blanks before the dot included: opening
// "\nul.txt" below any folder opens the device, not a file there.
bool IsDeviceName(std::string_view name);

// Whether Windows reserves `c` in every file and folder name: the control characters and
// < > : " / \ | ? *.
bool IsReservedInNames(char c);

// Whether `name` is not empty and made only of dots and blanks: Windows takes it for its folder or
// the one above ("." and ".."), or trims it down to one of them.
bool IsOnlyDotsAndBlanks(std::string_view name);

// Whether the last character of `name` is a dot or a blank, which Windows strips.
bool EndsInDotOrBlank(std::string_view name, const LeadByteSet& leadBytes);

// What keeps a name from being one file or folder name: the first fault found, in the order of
// the kinds below.
struct NameFault {
  enum class Kind {
    Character,   // a refused character, the first front to back
    Ending,      // an ending Windows strips or resolves
    DeviceName,  // a device name
  };
  Kind What;
  char Refused = 0;  // the refused character, for Kind::Character
};

// The installer's rule for a name joined to a folder (a shortcut's name, the start-menu group):
// no separator ("\" or "/"), no colon, not made only of dots and blanks, and no device name; what
// would take the name out of its folder or to a device. An empty name passes.
std::optional<NameFault> SingleNameFault(std::string_view name, const LeadByteSet& leadBytes);

// The installer's rule, and stricter on top, so that Windows stores the name as given: every
// character it reserves in names (the separators and the colon among them), and a dot or blank at
// the end of any name, not only of one made of nothing else. An empty name passes.
std::optional<NameFault> StrictNameFault(std::string_view name, const LeadByteSet& leadBytes);

}  // namespace common
