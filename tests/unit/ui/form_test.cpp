/*
 * Feeds mouse events and changes of bounds, order and visibility into a form, then checks which
 * control hears of them, what the host is asked for and which pixels result. The fixture puts one
 * page on the form with two overlapping swatches, which append their events to one shared log in
 * their own coordinates. A recording host collects repaint areas and the capture state. The page
 * cache tests build their own forms: they compose the whole surface once, change a control,
 * compose again just the area the host was asked for, and look at paint counts and pixels.
 */
#include "ui/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/label.h"
#include "ui/page.h"
#include "ui/picture.h"

namespace ui {
namespace {

using testing::FakeTextRenderer;
using testing::RecordingHost;

// A control that fills its area with one colour and logs the events it receives.
class Swatch : public Control {
 public:
  // Keeps a reference to `log`, so the vector must live as long as events can reach the swatch.
  // `isStatic` puts the swatch into the bottom layer that the page caches.
  Swatch(std::string name, Color color, std::vector<std::string>& log, bool isStatic = false)
      : name_(std::move(name)), color_(color), log_(log), static_(isStatic) {}

  bool IsStaticBackground() const noexcept override { return static_; }
  void Paint(Canvas& canvas, TextRenderer&) override {
    // Counts real paints, so a test can tell a repainted control from pixels copied out of the
    // page's cache.
    ++Paints;
    // The canvas has its origin at the control's own corner: a swatch at 50,20 still fills from
    // 0,0.
    canvas.FillRect({0, 0, Width(), Height()}, color_);
  }
  void MouseDown(MouseButton, Point at) override { Log("down", at); }
  void MouseUp(MouseButton, Point at) override { Log("up", at); }
  void MouseMove(Point at) override { Log("move", at); }
  void Click() override { log_.push_back(name_ + " click"); }
  void DoubleClick() override { log_.push_back(name_ + " double"); }
  void MouseEnter() override { log_.push_back(name_ + " enter"); }
  void MouseLeave() override { log_.push_back(name_ + " leave"); }

  int Paints = 0;

 private:
  // Gives entries such as "button down 10,10", the point being relative to the control.
  void Log(const char* what, Point at) {
    log_.push_back(name_ + " " + what + " " + std::to_string(at.X) + "," + std::to_string(at.Y));
  }

  std::string name_;
  Color color_;
  std::vector<std::string>& log_;
  bool static_;
};

class FormTest : public ::testing::Test {
 protected:
  FormTest() {
    form.SetClientSize({200, 100});
    form.SetHost(&host);
    page = &form.Add<Page>();
    page->SetBounds({0, 0, 200, 100});
    // Added before the button and as large as the page, so it lies beneath the button and catches
    // what the button does not.
    back = &page->Add<Swatch>("back", Rgb(0, 0, 255), log);
    back->SetBounds({0, 0, 200, 100});
    button = &page->Add<Swatch>("button", Rgb(255, 0, 0), log);
    button->SetBounds({50, 20, 40, 30});
    // Drops the requests made by the setup itself, so that a test sees just its own.
    host.Invalidated.clear();
  }

  // Hands over the entries and leaves the log empty, so the next check starts afresh.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  // Declared before the form, which keeps its address, and therefore destroyed after it.
  RecordingHost host;
  Form form;
  std::vector<std::string> log;
  Page* page = nullptr;
  Swatch* back = nullptr;
  Swatch* button = nullptr;
};

TEST_F(FormTest, ReleaseOverThePressedControlClicksBeforeTheMouseUp) {
  form.MouseDownAt(MouseButton::Left, {60, 30});
  EXPECT_TRUE(host.Captured);
  // The button's last pixel: 50 + 40 - 1 = 89 and 20 + 30 - 1 = 49, or 39,29 within the button.
  form.MouseUpAt(MouseButton::Left, {89, 49});
  EXPECT_FALSE(host.Captured);
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"button down 10,10", "button click", "button up 39,29"}));
}

TEST_F(FormTest, CaptureKeepsInputOnThePressedControlAndAReleaseOutsideDoesNotClick) {
  form.MouseMoveAt({60, 30});
  form.MouseDownAt(MouseButton::Left, {60, 30});
  // Discards the enter, move and press entries, which are not the subject here.
  TakeLog();
  // Enter and leave follow the pointer even during a capture, while the move itself goes to the
  // button: 150 - 50 = 100 and 80 - 20 = 60, beyond its own size.
  form.MouseMoveAt({150, 80});  // over the background now
  form.MouseUpAt(MouseButton::Left, {150, 80});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button leave", "back enter", "button move 100,60",
                                                 "button up 100,60"}));
  EXPECT_EQ(form.CapturedControl(), nullptr);
}

TEST_F(FormTest, DoubleClickMakesOneClick) {
  form.MouseDownAt(MouseButton::Left, {60, 30});
  form.MouseUpAt(MouseButton::Left, {60, 30});
  // Stands in for the second press, as Windows reports it. The control gets both a double click
  // and a press, the capture is taken again, and the release after it makes no second click.
  form.DoubleClickAt({60, 30});
  EXPECT_TRUE(host.Captured);
  form.MouseUpAt(MouseButton::Left, {60, 30});
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"button down 10,10", "button click", "button up 10,10",
                                      "button double", "button down 10,10", "button up 10,10"}));
}

TEST_F(FormTest, RightButtonCapturesButDoesNotClick) {
  form.MouseDownAt(MouseButton::Right, {60, 30});
  form.MouseUpAt(MouseButton::Right, {60, 30});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button down 10,10", "button up 10,10"}));
}

TEST_F(FormTest, DisabledControlGetsEnterAndLeaveButItsPressGoesToTheControlBeneath) {
  // Disabling takes the button out of the search for presses and moves but not out of enter and
  // leave. The swatch beneath therefore gets the move without an enter.
  button->SetEnabled(false);
  form.MouseMoveAt({60, 30});
  form.MouseDownAt(MouseButton::Left, {60, 30});
  form.MouseUpAt(MouseButton::Left, {60, 30});
  form.MouseLeftWindow();
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"button enter", "back move 60,30", "back down 60,30",
                                      "back click", "back up 60,30", "button leave"}));
}

TEST_F(FormTest, HiddenControlIsPassedOverAndHidingDropsItsCapture) {
  form.MouseDownAt(MouseButton::Left, {60, 30});
  // The capture must go at once, in the form and in the host. The release then goes by position to
  // the swatch beneath, which makes no click because it saw no press.
  button->SetVisible(false);
  EXPECT_EQ(form.CapturedControl(), nullptr);
  EXPECT_FALSE(host.Captured);
  form.MouseUpAt(MouseButton::Left, {60, 30});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"button down 10,10", "back up 60,30"}));
  EXPECT_EQ(form.ControlAt({60, 30}, false), back);
  // The swatches are still marked visible themselves, but a hidden parent hides them too, so the
  // hit falls through to the form.
  page->SetVisible(false);
  EXPECT_EQ(form.ControlAt({60, 30}, false), &form);
}

TEST_F(FormTest, ReleasingTheCaptureForAWindowDragEndsThePressWithoutClick) {
  form.MouseDownAt(MouseButton::Left, {10, 10});
  form.ReleaseCapture();
  EXPECT_FALSE(host.Captured);
  // The release lands on the same control that was pressed, yet the press ended with the capture,
  // so no click comes.
  form.MouseUpAt(MouseButton::Left, {12, 12});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"back down 10,10", "back up 12,12"}));
}

TEST_F(FormTest, SendToBackChangesWhatIsHitAndWhatIsPaintedOnTop) {
  button->SendToBack();
  EXPECT_EQ(form.ControlAt({60, 30}, false), back);
  Image surface(200, 100);
  Canvas canvas(surface);
  FakeTextRenderer text;
  form.Compose(canvas, text, {0, 0, 200, 100});
  EXPECT_EQ(surface.At(60, 30), Rgb(0, 0, 255));
  // Puts the blue swatch beneath the button again, so the same pixel turns red.
  back->SendToBack();
  form.Compose(canvas, text, {0, 0, 200, 100});
  EXPECT_EQ(surface.At(60, 30), Rgb(255, 0, 0));
}

TEST_F(FormTest, ChangesAskForTheirOwnAreaInFormCoordinates) {
  // Moves the page off the origin, so that page and form coordinates differ: the button's 50,20
  // becomes 55,25.
  page->SetBounds({5, 5, 195, 95});
  host.Invalidated.clear();
  button->SetBounds({50, 20, 10, 30});  // narrowed: the old area must be repainted too
  EXPECT_EQ(host.TakeInvalidated(), (Rect{55, 25, 40, 30}));
  button->SetVisible(false);
  EXPECT_EQ(host.TakeInvalidated(), (Rect{55, 25, 10, 30}));
  // Nothing is asked for a control that cannot be seen.
  button->SetBounds({0, 0, 5, 5});
  page->SetVisible(false);
  host.Invalidated.clear();
  // The swatch is visible itself; its hidden page is what silences the request.
  back->Invalidate();
  EXPECT_TRUE(host.Invalidated.empty());
}

TEST_F(FormTest, OwningFormIsTheTopOfTheTreeOnlyWhenThatIsAForm) {
  EXPECT_EQ(button->OwningForm(), &form);
  EXPECT_EQ(page->OwningForm(), &form);
  EXPECT_EQ(form.OwningForm(), &form);
  // A tree whose top is a plain container has no form: a change there asks the host for nothing.
  Page loose;
  loose.SetBounds({0, 0, 50, 50});
  Swatch& child = loose.Add<Swatch>("loose", Rgb(0, 255, 0), log);
  child.SetBounds({0, 0, 10, 10});
  EXPECT_EQ(child.OwningForm(), nullptr);
  EXPECT_EQ(loose.OwningForm(), nullptr);
  child.Invalidate();
  EXPECT_TRUE(host.Invalidated.empty());
  // Hit testing needs no form, just a container to start from.
  EXPECT_EQ(loose.ControlAt({5, 5}, false), &child);
}

TEST_F(FormTest, ScalingMultipliesPositionsSizesAndFontsByPixelsPerInch) {
  Label& label = page->Add<Label>();
  label.SetBounds({40, 334, 243, 19});
  Font font;
  font.Height = 13;
  label.SetFont(font);
  form.SetClientSize({526, 380});
  // 144 against the usual 96 is a factor of 1.5, and fractions are dropped: 243 becomes 364 rather
  // than 364.5, 19 becomes 28, and the font height 13 becomes 19.
  form.ScaleToPixelsPerInch(144);
  EXPECT_EQ(form.ClientSize(), (Size{789, 570}));
  EXPECT_EQ(button->Bounds(), (Rect{75, 30, 60, 45}));
  EXPECT_EQ(label.Bounds(), (Rect{60, 501, 364, 28}));
  EXPECT_EQ(label.GetFont().Height, 19);
}

// A page's static bottom layer is composed once into the page's cache; repaints above it copy
// from the cache until the layer itself changes.
TEST(PageCache, StaticLayerIsComposedOnceAndRefreshedWhenItChanges) {
  RecordingHost host;
  Form form;
  form.SetClientSize({100, 50});
  form.SetHost(&host);
  Page& page = form.Add<Page>();
  page.SetBounds({0, 0, 100, 50});
  std::vector<std::string> log;
  Swatch& background = page.Add<Swatch>("background", Rgb(0, 128, 0), log, true);
  background.SetBounds({0, 0, 100, 50});
  Swatch& bar = page.Add<Swatch>("bar", Rgb(255, 0, 0), log);
  bar.SetBounds({10, 10, 30, 10});

  Image surface(100, 50);
  Canvas canvas(surface);
  FakeTextRenderer text;
  form.Compose(canvas, text, {0, 0, 100, 50});
  host.Invalidated.clear();
  // Shrinks, widens and then empties the bar. Each request covers the old and the new area, so the
  // uncovered part must come back without another paint of the background.
  for (int width : {10, 25, 0}) {
    bar.SetWidth(width);
    form.Compose(canvas, text, host.TakeInvalidated());
  }
  EXPECT_EQ(background.Paints, 1);
  EXPECT_EQ(surface.At(25, 15), Rgb(0, 128, 0));  // restored from the cache
  bar.SetWidth(20);
  // Invalidating the static control itself makes the cached layer stale, unlike a change to the
  // bar above it.
  background.Invalidate();
  form.Compose(canvas, text, host.TakeInvalidated());
  EXPECT_EQ(background.Paints, 2);
  EXPECT_EQ(surface.At(15, 15), Rgb(255, 0, 0));
}

TEST(PageCache, StretchedPictureIsCachedAndReplacedWithItsImage) {
  RecordingHost host;
  Form form;
  form.SetClientSize({100, 50});
  form.SetHost(&host);
  Page& page = form.Add<Page>();
  page.SetBounds({0, 0, 100, 50});
  Picture& picture = page.Add<Picture>();
  picture.SetBounds({0, 0, 100, 50});
  // Half the control's size each way, so the pixel at 99,49 has the colour only if the picture is
  // stretched.
  picture.SetImage(Image(50, 25, Rgb(0, 128, 0)));
  Image surface(100, 50);
  Canvas canvas(surface);
  FakeTextRenderer text;
  form.Compose(canvas, text, {0, 0, 100, 50});
  EXPECT_EQ(surface.At(99, 49), Rgb(0, 128, 0));
  host.Invalidated.clear();
  // The bounds stay the same, so just the new image can tell the page that its cached copy is out
  // of date.
  picture.SetImage(Image(1, 1, Rgb(0, 0, 200)));
  form.Compose(canvas, text, host.TakeInvalidated());
  EXPECT_EQ(surface.At(0, 0), Rgb(0, 0, 200));
  EXPECT_EQ(surface.At(99, 49), Rgb(0, 0, 200));
}

TEST(PageCache, RepaintOfOneControlPaintsOnlyTheControlsItTouches) {
  RecordingHost host;
  Form form;
  form.SetClientSize({300, 100});
  form.SetHost(&host);
  Page& page = form.Add<Page>();
  page.SetBounds({0, 0, 300, 100});
  page.Add<Picture>().SetBounds({0, 0, 300, 100});
  std::vector<std::string> log;
  std::vector<Swatch*> others;
  for (int i = 0; i < 50; ++i) {
    Swatch& s = page.Add<Swatch>("s", Rgb(0, 0, 9), log);
    // Five rows of ten from y = 50 down, clear of the bar, which ends at y = 20.
    s.SetBounds({(i % 10) * 30, 50 + (i / 10) * 10, 20, 5});
    others.push_back(&s);
  }
  Swatch& bar = page.Add<Swatch>("bar", Rgb(255, 0, 0), log);
  bar.SetBounds({0, 0, 100, 20});
  Image surface(300, 100);
  Canvas canvas(surface);
  FakeTextRenderer text;
  form.Compose(canvas, text, {0, 0, 300, 100});
  host.Invalidated.clear();
  // Asks for the bar's old and new area, 120 by 20 at the top, which touches none of the small
  // swatches.
  bar.SetWidth(120);
  form.Compose(canvas, text, host.TakeInvalidated());
  EXPECT_EQ(bar.Paints, 2);
  for (const Swatch* s : others)
    EXPECT_EQ(s->Paints, 1);
}

}  // namespace
}  // namespace ui
