#pragma once
// The installer's application title: the caption of the error box of the application object and
// of the directory-error box of the installation run.

namespace setup {

inline constexpr char kApplicationTitle[] = "setup";

}  // namespace setup
