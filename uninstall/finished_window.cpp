/*
 * Builds the closing report, with one OK picture chosen by language, and blocks until the user
 * dismisses it. The handlers set different modal results, but these only end the loop.
 */
#include "uninstall/finished_window.h"

#include <windows.h>

#include "common/format/uninstall_settings.h"
#include "uninstall/artwork.h"
#include "uninstall/uninstaller_window.h"

namespace uninstall {

void ShowFinished(const UninstallerState& state) {
  using ui::win32::ModalResult;
  UninstallerWindow form({.ClientSize = {342, 121},
                          .Background = kFinishedBackground,
                          .TitleBounds = {39, 10, 266, 20},
                          .CloseBounds = {309, 9, 24, 20}},
                         state.Texts.Title);
  ui::win32::FormWindow& window = form.Window();
  form.ClosePicture().OnClick = [&window] { window.SetModalResult(ModalResult::No); };
  form.AddPicture(kFinishedPicture, {9, 52, 39, 31});
  form.AddLabel({49, 57, 286, 20}, state.Texts.Finished, ui::kWindowText, ui::TextAlign::Center);
  // The display language is the index, so the pictures must stay in the order of the language
  // values, which must lie within 0 to 2.
  constexpr int kOkPictures[] = {kOkEnglish, kOkSimplified, kOkTraditional};
  form.AddPicture(kOkPictures[common::UninstallDisplayLanguage(state.Language)], {144, 89, 63, 21},
                  [&window] { window.SetModalResult(ModalResult::Ok); });
  // Enter is accepted as well as Escape, since there is nothing here to decide.
  window.OnKeyDown = [&window](unsigned key) {
    if (key == VK_ESCAPE || key == VK_RETURN)
      window.SetModalResult(ModalResult::Ok);
  };
  form.ScaleToScreen();
  (void)window.ShowModal();  // however it is closed, the uninstaller goes on
}

}  // namespace uninstall
