// Repaint benchmark of the window framework: the CPU time of one progress step (the bar's width
// and the percentage label changed, then the window repainted) on a progress page that holds a
// stretched background, the bar, the label and N further controls, for several N. Prints one
// line per N: the step's CPU time with the blit to the screen, and the composition alone.

#include <windows.h>

#include <cstdio>
#include <string>

#include "common/run/progress.h"
#include "setup/controls/image_button.h"
#include "ui/label.h"
#include "ui/page.h"
#include "ui/picture.h"
#include "ui/win32/application.h"
#include "ui/win32/back_buffer.h"
#include "ui/win32/font_cache.h"
#include "ui/win32/form_window.h"
#include "ui/win32/gdi_text_renderer.h"

namespace {

constexpr int kSteps = 4000;

double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto ticks = [](FILETIME t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

// A gradient the size of the page, so that the background is a real picture to copy.
ui::Image Background() {
  ui::Image image(263, 190);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x)
      image.At(x, y) = ui::Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 160);
  }
  return image;
}

ui::PngPicture BarPicture() {
  ui::Image image(387, 27);
  for (int y = 0; y < 27; ++y) {
    for (int x = 0; x < 387; ++x)
      image.At(x, y) = 0xC0000000u | ui::Rgb(255, static_cast<std::uint8_t>(x * 255 / 387), 0);
  }
  return ui::PngPicture(std::move(image), ui::PngColorType::Rgba);
}

struct Result {
  double withBlit;
  double composeOnly;
};

Result Measure(int extraControls) {
  ui::win32::FormWindow window("repaint benchmark");
  ui::Form& form = window.Model();
  form.SetClientSize({526, 380});
  auto& page = form.Add<ui::Page>();
  page.SetBounds({0, 0, 526, 380});
  auto& background = page.Add<ui::Picture>();
  background.SetBounds({0, 0, 526, 380});
  background.SetImage(Background());
  // Further controls in the upper part of the page, clear of the bar.
  for (int i = 0; i < extraControls; ++i) {
    auto& label = page.Add<ui::Label>();
    label.SetBounds({(i % 20) * 26, 40 + (i / 20) % 8 * 24, 24, 20});
    label.SetCaption("x");
  }
  auto& bar = page.Add<setup::ImageButton>();
  bar.SetBounds({72, 258, 0, 27});
  bar.SetLayout(setup::ImageButtonLayout::ImageBackground);
  bar.SetImageNormal(BarPicture());
  auto& percent = page.Add<ui::Label>();
  percent.SetBounds({246, 264, 43, 16});
  percent.SetAlignment(ui::TextAlign::Center);
  window.Show();
  window.Repaint();
  // Warm-up: fonts, the cached background and the system's blit path are made on first use.
  for (int k = 0; k < 200; ++k) {
    bar.SetWidth(k);
    percent.SetCaption(std::to_string(k) + "%");
    window.Repaint();
  }

  Result result{};
  double start = ThreadCpuSeconds();
  for (int k = 0; k < kSteps; ++k) {
    const common::ProgressStep step = common::ComputeProgressStep(k % 1000, 999);
    bar.SetWidth(step.BarWidth);
    percent.SetCaption(step.Label);
    window.Repaint();
  }
  result.withBlit = (ThreadCpuSeconds() - start) / kSteps;

  // The same steps composed into a back buffer of their own, without the window.
  ui::win32::BackBuffer buffer;
  buffer.Resize(form.ClientSize());
  ui::win32::GdiTextRenderer text(buffer, ui::win32::SharedFonts());
  ui::Canvas canvas = buffer.GetCanvas();
  form.Compose(canvas, text, {0, 0, 526, 380});
  start = ThreadCpuSeconds();
  for (int k = 0; k < kSteps; ++k) {
    const common::ProgressStep step = common::ComputeProgressStep(k % 1000, 999);
    const ui::Rect before = bar.FormBounds();
    bar.SetWidth(step.BarWidth);
    percent.SetCaption(step.Label);
    form.Compose(canvas, text, ui::Union(Union(before, bar.FormBounds()), percent.FormBounds()));
  }
  result.composeOnly = (ThreadCpuSeconds() - start) / kSteps;
  return result;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    ui::win32::Application application;
    std::printf("progress step at 96 dpi, %d steps each, CPU time per step:\n", kSteps);
    for (const int extra : {0, 100, 1000, 5000}) {
      const Result r = Measure(extra);
      std::printf("  %5d further controls: %7.1f us with blit, %7.1f us composition alone\n", extra,
                  r.withBlit * 1e6, r.composeOnly * 1e6);
      std::fflush(stdout);
    }
    return 0;
  } catch (...) {
    ui::win32::Application::ReportCurrentException();
    return 1;
  }
}
