/*
 * Builds the confirmation form, ties its pictures and the Escape key to modal results, and reduces
 * the outcome to a bool. The handlers only set a result on the window; the caller gets its answer
 * once ShowModal returns.
 */
#include "uninstall/confirm_window.h"

#include <windows.h>

#include "common/format/uninstall_settings.h"
#include "common/texts/localized_texts.h"
#include "uninstall/artwork.h"
#include "uninstall/uninstaller_window.h"

namespace uninstall {

bool ConfirmRemoval(const UninstallerState& state) {
  using ui::win32::ModalResult;
  UninstallerWindow form({.ClientSize = {391, 202},
                          .Background = kConfirmBackground,
                          .TitleBounds = {39, 10, 314, 20},
                          .CloseBounds = {362, 8, 24, 20}},
                         state.Texts.Title);
  ui::win32::FormWindow& window = form.Window();
  // Makes a click handler for a given result. The result is copied, but the window is captured by
  // reference, which holds because form outlives the modal loop.
  const auto answer = [&window](ModalResult result) {
    return [&window, result] { window.SetModalResult(result); };
  };
  form.ClosePicture().OnClick = answer(ModalResult::No);
  form.AddPicture(kQuestionPicture, {9, 110, 35, 36});
  const ui::Color red = ui::Rgb(255, 0, 0);
  form.AddLabel({40, 115, 348, 20}, state.Texts.Question1, red, ui::TextAlign::Center);
  form.AddLabel({40, 138, 348, 20}, state.Texts.Question2, red, ui::TextAlign::Center);
  // Traditional Chinese shows the Simplified pictures: there are no others for this window.
  const bool english = common::UninstallDisplayLanguage(state.Language) == common::kEnglish;
  if (english) {
    form.AddPicture(kYesEnglish, {108, 165, 63, 21}, answer(ModalResult::Yes));
    form.AddPicture(kNoEnglish, {229, 165, 63, 21}, answer(ModalResult::No));
  } else {
    form.AddPicture(kYesChinese, {108, 164, 63, 21}, answer(ModalResult::Yes));
    form.AddPicture(kNoChinese, {229, 164, 63, 21}, answer(ModalResult::No));
  }
  window.OnKeyDown = [&window](unsigned key) {
    if (key == VK_ESCAPE)
      window.SetModalResult(ModalResult::No);
  };
  // Bounds above are for 96 pixels per inch, so scaling follows the last picture; at 192 the 391
  // by 202 client area becomes 782 by 404.
  form.ScaleToScreen();
  return window.ShowModal() == ModalResult::Yes;
}

}  // namespace uninstall
