// A demo form of the window framework, for the window test: a background picture, labels in
// English and Chinese (GBK), a check box, radio buttons, an edit box, image buttons (normal,
// disabled, a progress bar) and a gauge. Every event it handles is written, one line each, to the
// file that the environment variable UI_DEMO_LOG names, so that the test can check the effects
// of its clicks.

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/run/progress.h"
#include "platform/dpi.h"
#include "platform/resources.h"
#include "setup/controls/image_button.h"
#include "ui/gauge.h"
#include "ui/jpeg_decode.h"
#include "ui/label.h"
#include "ui/page.h"
#include "ui/picture.h"
#include "ui/win32/application.h"
#include "ui/win32/check_box.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/form_window.h"
#include "ui/win32/window_drag.h"

namespace {

using setup::ImageButton;
using ui::Rgb;

enum Artwork : int {
  kBackground = 101,
  kQuickNormal,
  kQuickOver,
  kQuickDown,
  kStepNormal,
  kStepOver,
  kStepDown,
  kFailNormal,
  kFailOver,
  kFailDown,
  kCloseNormal,
  kCloseOver,
  kGauge,
};

constexpr int kProgressSteps = 10;

class EventLog {
 public:
  EventLog() {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("UI_DEMO_LOG", path, sizeof(path));
    if (length > 0 && length < sizeof(path))
      file_ = std::fopen(path, "wb");  // binary: lines end in LF alone
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog() {
    if (file_ != nullptr)
      std::fclose(file_);
  }
  void Write(const std::string& line) {
    if (file_ == nullptr)
      return;
    std::fputs((line + "\n").c_str(), file_);
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
};

// UTF-8 text of this source as bytes of the GBK code page, as the installer stores its
// Simplified Chinese texts.
std::string Gbk(const char* utf8) {
  wchar_t wide[256];
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
  char bytes[512];
  const int length = WideCharToMultiByte(936, 0, wide, wideLength, bytes, 512, nullptr, nullptr);
  if (wideLength == 0 || length == 0)
    throw std::runtime_error(std::string("cannot convert to GBK: ") + utf8);
  return std::string(bytes, static_cast<std::size_t>(length - 1));
}

ui::PngPicture Png(int id) {
  return ui::PngPicture::Load(platform::OpenResource(id), "resource " + std::to_string(id));
}

ui::Font LabelFont(int height, ui::Color color) {
  ui::Font font;
  font.Height = height;
  font.TextColor = color;
  return font;
}

ImageButton& AddButton(ui::Page& page, ui::Rect bounds, int normal, int over, int down) {
  auto& button = page.Add<ImageButton>();
  button.SetBounds(bounds);
  button.SetImageNormal(Png(normal));
  if (over != 0)
    button.SetImageOver(Png(over));
  if (down != 0)
    button.SetImageDown(Png(down));
  return button;
}

ui::Label& AddLabel(ui::Page& page, ui::Rect bounds, std::string text, ui::Font font) {
  auto& label = page.Add<ui::Label>();
  label.SetBounds(bounds);
  label.SetFont(font);
  label.SetCaption(std::move(text));
  return label;
}

void RunDemo() {
  ui::win32::Application application;
  ui::win32::Application::SetTitle("ui demo");
  EventLog log;
  ui::win32::FormWindow window("setupkit ui demo");
  ui::Form& form = window.Model();
  form.SetClientSize({526, 380});

  auto& page = form.Add<ui::Page>();
  page.SetBounds({0, 0, 526, 380});
  auto& background = page.Add<ui::Picture>();
  background.SetBounds({0, 0, 526, 380});
  background.SetImage(ui::DecodeJpeg(platform::OpenResource(kBackground), "background"));
  background.OnMouseDown = [&](ui::MouseButton, ui::Point at) {
    ui::win32::StartWindowDrag(window, at.Y);
  };

  auto& title =
      AddLabel(page, {40, 14, 300, 20}, "Setupkit window demo", LabelFont(15, Rgb(255, 255, 255)));
  // A click on the title shows a small modal window; its button ends it with OK.
  title.OnClick = [&] {
    ui::win32::FormWindow dialog("setupkit ui dialog");
    dialog.Model().SetClientSize({200, 80});
    auto& dialogPage = dialog.Model().Add<ui::Page>();
    dialogPage.SetBounds({0, 0, 200, 80});
    dialogPage.SetBackground(Rgb(166, 202, 240));
    auto& ok = AddButton(dialogPage, {46, 23, 107, 34}, kStepNormal, kStepOver, kStepDown);
    ok.OnClick = [&] { dialog.SetModalResult(ui::win32::ModalResult::Ok); };
    dialog.Model().ScaleToPixelsPerInch(platform::ScreenPixelsPerInch());
    const ui::win32::ModalResult result = dialog.ShowModal();
    log.Write("modal " + std::to_string(static_cast<int>(result)));
  };
  AddLabel(page, {40, 60, 300, 24}, Gbk("简体中文标签：一键安装"), LabelFont(17, Rgb(255, 255, 0)));
  auto& message =
      AddLabel(page, {16, 130, 260, 60}, "Lines break only\r\nat CR LF pairs\r\n" + Gbk("第三行"),
               LabelFont(13, Rgb(255, 255, 255)));
  message.OnMouseDown = [&](ui::MouseButton, ui::Point at) {
    ui::win32::StartWindowDrag(window, at.Y);
  };

  auto& edit = page.Add<ui::win32::EditBox>();
  edit.SetBounds({94, 94, 306, 21});
  edit.SetText("C:\\Program Files\\Kestro");
  edit.OnChange = [&] { log.Write("edit " + edit.Text()); };

  auto& english = page.Add<ui::win32::RadioButton>();
  english.SetBounds({300, 138, 90, 22});
  english.SetCaption("English");
  english.SetBackgroundColor(Rgb(166, 202, 240));
  auto& chinese = page.Add<ui::win32::RadioButton>();
  chinese.SetBounds({400, 138, 90, 22});
  chinese.SetCaption(Gbk("简体中文"));
  chinese.SetBackgroundColor(Rgb(166, 202, 240));
  english.OnClick = [&] { log.Write(english.Checked() ? "radio English" : "radio -English"); };
  chinese.OnClick = [&] { log.Write(chinese.Checked() ? "radio Chinese" : "radio -Chinese"); };

  // The progress bar: an image button in the background layout whose width follows the steps.
  auto& bar = AddButton(page, {72, 258, 387, 27}, kGauge, 0, 0);
  bar.SetLayout(setup::ImageButtonLayout::ImageBackground);
  bar.SetWidth(0);
  auto& percent = AddLabel(page, {246, 264, 43, 16}, "0%", LabelFont(13, Rgb(255, 0, 0)));
  percent.SetAlignment(ui::TextAlign::Center);
  auto& gauge = page.Add<ui::Gauge>();
  gauge.SetBounds({36, 215, 352, 25});
  gauge.SetMaxValue(kProgressSteps);
  int step = 0;

  auto& stepButton = AddButton(page, {290, 337, 107, 34}, kStepNormal, kStepOver, kStepDown);
  // Three steps per click, each followed by the handling of pending messages, as the
  // installation run does after each file.
  stepButton.OnClick = [&] {
    for (int i = 0; i < 3; ++i) {
      step = step == kProgressSteps ? 0 : step + 1;
      const common::ProgressStep progress = common::ComputeProgressStep(step, kProgressSteps);
      bar.SetWidth(progress.BarWidth);  // the picture's pixels, whatever the resolution
      percent.SetCaption(progress.Label);
      gauge.SetPosition(step);
      window.Repaint();
      ui::win32::Application::ProcessMessages();
      log.Write("progress " + progress.Label);
    }
  };

  auto& quick = AddButton(page, {413, 337, 107, 34}, kQuickNormal, kQuickOver, kQuickDown);
  quick.OnClick = [&] { log.Write("click quick"); };
  auto& disabled = AddButton(page, {413, 290, 107, 34}, kQuickNormal, kQuickOver, kQuickDown);
  disabled.SetEnabled(false);
  disabled.OnClick = [&] { log.Write("click disabled"); };

  auto& fail = AddButton(page, {170, 337, 107, 34}, kFailNormal, kFailOver, kFailDown);
  fail.OnClick = [&] {
    log.Write("fail");
    throw std::runtime_error("cannot create C:\\demo\\x.dll: access denied");
  };

  auto& agree = page.Add<ui::win32::CheckBox>();
  agree.SetBounds({22, 346, 14, 15});
  agree.SetBackgroundColor(Rgb(166, 202, 240));
  agree.SetChecked(true);
  agree.OnClick = [&] {
    // The licence gate: the quick button is usable only while the box is ticked.
    quick.SetEnabled(agree.Checked());
    log.Write(agree.Checked() ? "agree 1" : "agree 0");
  };
  auto& link =
      AddLabel(page, {40, 346, 120, 19}, "Licence agreement", LabelFont(13, Rgb(255, 0, 0)));
  link.OnMouseEnter = [&] {
    link.SetFontColor(Rgb(0, 0, 255));
    log.Write("enter link");
  };
  link.OnMouseLeave = [&] {
    link.SetFontColor(Rgb(255, 0, 0));
    log.Write("leave link");
  };
  link.OnClick = [&] { log.Write("click link"); };

  auto& close = AddButton(page, {502, 1, 24, 24}, kCloseNormal, kCloseOver, 0);
  close.OnClick = [&] {
    log.Write("close");
    window.Close();
  };

  const int pixelsPerInch = platform::ScreenPixelsPerInch();
  form.ScaleToPixelsPerInch(pixelsPerInch);
  log.Write("ready dpi " + std::to_string(pixelsPerInch) + " acp " + std::to_string(GetACP()) +
            " client " + std::to_string(form.ClientSize().Width) + "x" +
            std::to_string(form.ClientSize().Height));
  application.Run(window);
  log.Write("end");
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    RunDemo();
    return 0;
  } catch (...) {
    ui::win32::Application::ReportCurrentException();
    return 1;
  }
}
