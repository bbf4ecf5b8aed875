#pragma once
// Resource ids of the uninstaller's pictures (unInstall.rc), drawn by
// resources/uninstall/make_artwork.sh.

namespace uninstall {

inline constexpr int kAppIcon = 1;

enum Artwork : int {
  kConfirmBackground = 101,
  kProgressBackground,
  kFinishedBackground,
  kClosePicture,
  kQuestionPicture,
  kFinishedPicture,
  kYesEnglish,
  kNoEnglish,
  kYesChinese,
  kNoChinese,
  kOkEnglish,
  kOkSimplified,
  kOkTraditional,
};

}  // namespace uninstall
