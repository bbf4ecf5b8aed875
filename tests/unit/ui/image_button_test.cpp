/*
 * Drives an image button through a form, a page and an in-memory surface, and checks what it
 * draws, how its state changes and which events it raises. ButtonOnPage wires these parts
 * together: a test sends mouse input in form coordinates, composes the form into the surface and
 * reads pixels back, while a fake text renderer records the caption calls. Solid pictures tell
 * which picture was chosen, and coordinate pictures tell where it was placed. Table rows that move
 * or press the mouse build their own ButtonOnPage, so pointer state from one row cannot leak into
 * the next.
 */
#include "setup/controls/image_button.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/page.h"

namespace setup {
namespace {

using ui::Color;
using ui::Image;
using ui::MouseButton;
using ui::PngColorType;
using ui::PngPicture;
using ui::Point;
using ui::Rect;
using ui::Rgb;
using ui::testing::FakeTextRenderer;

// Each picture has a colour channel to itself, so a single pixel tells which one was drawn. Black
// means that the page shows through.
constexpr Color kPage = Rgb(0, 0, 0);
constexpr Color kNormal = Rgb(255, 0, 0);
constexpr Color kOver = Rgb(0, 255, 0);
constexpr Color kDown = Rgb(0, 0, 255);

// The colour type is passed apart from the pixels because fading depends on it: the same opaque
// colour fades when labelled Rgb but stays opaque when labelled Palette.
PngPicture Solid(int width, int height, Color color, PngColorType type = PngColorType::Rgba) {
  return PngPicture(Image(width, height, color), type);
}

// A picture whose pixel (x, y) is Rgb(x, y, 128), so that a drawn pixel tells where the
// picture's corner lies.
PngPicture Coordinates(int width, int height) {
  // Neither side may exceed 256: the casts keep the low eight bits, so column 256 would look like
  // column 0. Blue is fixed at 128 as the mark PictureCorner searches for, which the black page
  // never shows.
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.At(x, y) = Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128);
  }
  return PngPicture(std::move(image), PngColorType::Rgba);
}

// A button on a black page of a 200 x 100 form, at (20, 10).
class ButtonOnPage {
 public:
  ButtonOnPage() : surface(200, 100) {
    form.SetClientSize({200, 100});
    form.SetHost(&host);
    page = &form.Add<ui::Page>();
    // The page starts at (0, 0) and covers the form, so page, form and surface coordinates agree.
    page->SetBounds({0, 0, 200, 100});
    page->SetBackground(kPage);
    button = &page->Add<ImageButton>();
    // Covers columns 20 to 49 and rows 10 to 29 of the surface. The pictures from GivePictures
    // have the same 30 x 20 size, so unpressed they hide the page completely.
    button->SetBounds({20, 10, 30, 20});
  }

  // Without a down picture, a pressed button has to fall back to the over picture.
  void GivePictures(bool withDown = true) {
    button->SetImageNormal(Solid(30, 20, kNormal));
    button->SetImageOver(Solid(30, 20, kOver));
    if (withDown)
      button->SetImageDown(Solid(30, 20, kDown));
  }

  // The button's pixel at (x, y) of its own area after a full repaint.
  Color Pixel(int x, int y) {
    // The surface keeps the pixels of the last repaint, so it is painted anew before reading;
    // otherwise a change of state would not show.
    Paint();
    return surface.At(20 + x, 10 + y);
  }

  void Paint() {
    ui::Canvas canvas(surface);
    // Clearing first leaves only this repaint's captions in the list, which is why tests can
    // expect exactly one call after each paint.
    text.Calls.clear();
    form.Compose(canvas, text, {0, 0, 200, 100});
  }

  // Where the top-left corner of a Coordinates picture was drawn, in the button's coordinates.
  Point PictureCorner() {
    // Scans row by row for the first pixel with the blue mark. That pixel carries its own picture
    // coordinates, so subtracting them gives the corner even if the corner itself is cut off. For
    // example, a pixel at (22, 12) holding red 0 and green 0 gives (22 - 20 - 0, 12 - 10 - 0) =
    // (2, 2).
    Paint();
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const Color c = surface.At(x, y);
        if (ui::BlueOf(c) == 128)
          return {x - 20 - ui::RedOf(c), y - 10 - ui::GreenOf(c)};
      }
    }
    // FAIL() returns without a value and cannot be used in a function that returns a Point, so the
    // failure is recorded and a default point handed back.
    ADD_FAILURE() << "the picture was not drawn";
    return {};
  }

  // Declared before the form, so it is constructed earlier and destroyed later than the form that
  // is given its address.
  ui::testing::RecordingHost host;
  ui::Form form;
  ui::Page* page = nullptr;
  ImageButton* button = nullptr;
  Image surface;
  FakeTextRenderer text;
};

// As ButtonOnPage does not itself derive from gtest's fixture class, a test can use the inherited
// members and also create further instances as local variables.
class ImageButtonTest : public ::testing::Test, public ButtonOnPage {};

TEST(ImageButtonDefaults, StartsAsA23PixelSquareInTheNormalState) {
  // Built without a form or a parent, so these values come from the button alone.
  const ImageButton button;
  EXPECT_EQ(button.Bounds(), (Rect{0, 0, 23, 23}));
  EXPECT_EQ(button.Layout(), ImageButtonLayout::ImageAbove);
  EXPECT_EQ(button.Style(), ImageButtonStyle::Default);
  EXPECT_EQ(button.State(), ImageButtonState::Normal);
  EXPECT_FALSE(button.PointerOver());
  EXPECT_TRUE(button.CurrentPicture().IsEmpty());
}

TEST_F(ImageButtonTest, ChoosesThePictureFromPointerButtonAndEnabledState) {
  // The four switches are applied in the order of the fields: disable, move over, press, drag out.
  // In the disabled rows `expected` is not read, because the faded colour is compared instead.
  const struct {
    const char* name;
    bool withDown;
    bool disable;
    bool hover;
    bool press;
    bool dragOut;
    Color expected;
  } cases[] = {
      {"at rest", true, false, false, false, false, kNormal},
      {"pointer over", true, false, true, false, false, kOver},
      {"held down under the pointer", true, false, true, true, false, kDown},
      {"held down without a down picture shows the over one", false, false, true, true, false,
       kOver},
      {"held down and dragged out", true, false, true, true, true, kNormal},
      {"disabled", true, true, false, false, false, 0},
      {"disabled under the pointer", true, true, true, false, false, 0},
      {"disabled and pressed", true, true, true, true, false, 0},
  };
  // Alpha 0x55 is 85, a third of 255. Blended over the black page, red 255 becomes 85, so a
  // disabled button shows the normal picture's colour and never the over or down one.
  const Color faded = ui::BlendPixel(kPage, (kNormal & 0x00FFFFFFu) | 0x55000000u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonOnPage fresh;
    fresh.GivePictures(c.withDown);
    fresh.button->SetEnabled(!c.disable);
    // (30, 20) on the form is (10, 10) on the button; (150, 80) below lies outside it.
    if (c.hover)
      fresh.form.MouseMoveAt({30, 20});
    if (c.press)
      fresh.form.MouseDownAt(MouseButton::Left, {30, 20});
    if (c.dragOut)
      fresh.form.MouseMoveAt({150, 80});
    // A pressed picture is drawn two pixels right and down, so the probe moves with it, from (10,
    // 10) to (12, 12).
    const int offset = fresh.button->Pressed() ? 2 : 0;
    EXPECT_EQ(fresh.Pixel(10 + offset, 10 + offset), c.disable ? faded : c.expected);
  }
}

TEST_F(ImageButtonTest, PressedPictureMovesTwoPixelsAndIsCutOffAtTheBounds) {
  button->SetImageNormal(Coordinates(30, 20));
  button->SetImageDown(Coordinates(30, 20));
  // The unpressed corner is the baseline for the shift measured below.
  EXPECT_EQ(PictureCorner(), (Point{0, 0}));
  form.MouseMoveAt({25, 15});
  form.MouseDownAt(MouseButton::Left, {25, 15});
  ASSERT_TRUE(button->Pressed());
  EXPECT_EQ(PictureCorner(), (Point{2, 2}));
  // The picture's last two columns and rows fall outside the button and are not drawn.
  EXPECT_EQ(Pixel(29, 19), Rgb(27, 17, 128));
  // These two pixels are the first column right of the button and the first row below it.
  // Unclipped, the shifted picture would cover both, as it would reach column 51 and row 31.
  EXPECT_EQ(surface.At(20 + 30, 10 + 10), kPage);
  EXPECT_EQ(surface.At(20 + 10, 10 + 20), kPage);
  // The shift uncovers a two-pixel strip at the left, where the page shows instead of the normal
  // picture.
  EXPECT_EQ(Pixel(1, 10), kPage);
}

TEST_F(ImageButtonTest, PlacesPictureAndCaptionByLayout) {
  // Picture 10 x 8 in a 40 x 30 button; the caption "abc" measures 18 x 10.
  const struct {
    ImageButtonLayout layout;
    bool pressed;
    // Row 4 is what centring 8 + 4 + 10 = 22 rows in 30 gives. With the image above, the caption
    // follows at 4 + 8 + 4 = 16; with the image below, the picture follows the caption directly at
    // 4 + 10 = 14. Pressing moves a stacked picture by two in both directions, but a background
    // picture only downwards.
    Point picture;
    // Except for ImageBackgroundVs, the box starts at the centred column (40 - 18) / 2 = 11 and
    // runs to the button's right and bottom edges. Pressing moves its corner by two and shrinks it
    // by two, so the far edges stay put: 11 + 29 and 13 + 27 are both 40.
    Rect caption;
  } cases[] = {
      {ImageButtonLayout::ImageAbove, false, {15, 4}, {11, 16, 29, 14}},
      {ImageButtonLayout::ImageAbove, true, {17, 6}, {13, 18, 27, 12}},
      {ImageButtonLayout::ImageBelow, false, {15, 14}, {11, 4, 29, 26}},
      {ImageButtonLayout::ImageBelow, true, {17, 16}, {13, 6, 27, 24}},
      {ImageButtonLayout::ImageBackground, false, {0, 0}, {11, 10, 29, 20}},
      {ImageButtonLayout::ImageBackground, true, {0, 2}, {13, 12, 27, 18}},
      // The caption column from (TextLeft, TextTop), as wide as "WW", to the bottom; it stays
      // in place while pressed.
      {ImageButtonLayout::ImageBackgroundVs, false, {0, 0}, {3, 5, 12, 25}},
      {ImageButtonLayout::ImageBackgroundVs, true, {0, 2}, {3, 5, 12, 25}},
  };
  for (const auto& c : cases) {
    // Two numbers per layout, the odd one for the pressed row, so a failure identifies its row.
    SCOPED_TRACE(static_cast<int>(c.layout) * 2 + (c.pressed ? 1 : 0));
    ButtonOnPage fresh;
    fresh.button->SetBounds({20, 10, 40, 30});
    fresh.button->SetImageNormal(Coordinates(10, 8));
    fresh.button->SetImageDown(Coordinates(10, 8));
    fresh.button->SetLayout(c.layout);
    fresh.button->SetTextLeft(3);
    fresh.button->SetTextTop(5);
    fresh.button->SetCaption("abc");
    if (c.pressed) {
      // (1, 1) on the button. The press works there although a centred picture leaves that pixel
      // bare.
      fresh.form.MouseMoveAt({21, 11});
      fresh.form.MouseDownAt(MouseButton::Left, {21, 11});
    }
    EXPECT_EQ(fresh.PictureCorner(), c.picture);
    // PictureCorner has just repainted, so the list holds that repaint's caption. The assertion
    // also guards the indexing below.
    ASSERT_EQ(fresh.text.Calls.size(), 1u);
    EXPECT_EQ(fresh.text.Calls[0].Box, c.caption);
    EXPECT_EQ(fresh.text.Calls[0].Layout.WordWrap,
              c.layout == ImageButtonLayout::ImageBackgroundVs);
  }
}

TEST_F(ImageButtonTest, CentresWithDivisionTruncatingTowardZero) {
  // No caption: a 10 x 8 picture in 40 x 30 sits at (15, 11); a 45 x 33 picture at (-2, -1),
  // where rounding down would give (-3, -2).
  button->SetBounds({20, 10, 40, 30});
  button->SetImageNormal(Coordinates(10, 8));
  EXPECT_EQ(PictureCorner(), (Point{15, 11}));
  button->SetImageNormal(Coordinates(45, 33));
  Paint();
  // The button's first pixel shows picture pixel (2, 1), so the corner lies at (-2, -1): (40 - 45)
  // / 2 is -2.5 and (30 - 33) / 2 is -1.5, both cut toward zero.
  EXPECT_EQ(surface.At(20, 10), Rgb(2, 1, 128));
}

TEST_F(ImageButtonTest, BackgroundLayoutShowsTheLeftPartOfThePictureAtTheButtonsWidth) {
  button->SetLayout(ImageButtonLayout::ImageBackground);
  button->SetImageNormal(Coordinates(120, 20));
  // The picture stays 120 wide while the button grows from nothing to its full width, so the
  // picture is cut rather than scaled. At width 0 every checked pixel is page.
  for (const int width : {0, 1, 57, 120}) {
    SCOPED_TRACE(width);
    button->SetBounds({20, 10, width, 20});
    Paint();
    // Runs ten columns beyond the widest button, along the picture's last row, to catch drawing
    // past the right edge.
    for (int x = 0; x < 130; ++x) {
      const Color expected = x < width ? Rgb(static_cast<std::uint8_t>(x), 19, 128) : kPage;
      ASSERT_EQ(surface.At(20 + x, 10 + 19), expected) << x;
    }
  }
}

TEST(DisabledPicture, IsTheNormalPictureAtOneThirdOfItsAlpha) {
  const struct {
    const char* name;
    PngColorType type;
    Color pixel;
    // Types without alpha gain it, as the fading needs somewhere to be stored. Palette keeps its
    // type and therefore its full opacity.
    PngColorType fadedType;
    // The old alpha divided by three and truncated: 255 gives 85, 200 gives 66 and 2 gives 0.
    std::uint8_t fadedAlpha;
  } cases[] = {
      {"opaque colour with alpha", PngColorType::Rgba, Rgb(200, 100, 50), PngColorType::Rgba, 85},
      {"half transparent", PngColorType::Rgba, 0xC8102030u, PngColorType::Rgba, 66},
      {"transparent", PngColorType::Rgba, 0x02102030u, PngColorType::Rgba, 0},
      {"colour without alpha", PngColorType::Rgb, Rgb(200, 100, 50), PngColorType::Rgba, 85},
      {"grey without alpha", PngColorType::Gray, Rgb(90, 90, 90), PngColorType::GrayAlpha, 85},
      {"palette stays opaque", PngColorType::Palette, Rgb(200, 100, 50), PngColorType::Palette,
       255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PngPicture normal = Solid(3, 2, c.pixel, c.type);
    const PngPicture disabled = MakeDisabledPicture(normal);
    EXPECT_EQ(disabled.ColorType(), c.fadedType);
    // Only the top byte changes; the colour is not premultiplied or darkened. Pixel (2, 1) is the
    // last of the 3 x 2 picture, so the fading must reach the final row and column.
    EXPECT_EQ(disabled.Pixels().At(2, 1), (c.pixel & 0x00FFFFFFu) | (Color{c.fadedAlpha} << 24));
    EXPECT_EQ(normal.Pixels().At(2, 1), c.pixel);  // the normal picture is left as it was
  }
  EXPECT_TRUE(MakeDisabledPicture(PngPicture()).IsEmpty());
}

TEST_F(ImageButtonTest, DisablingRebuildsTheFadedPictureAndEnablingRestoresTheNormalState) {
  GivePictures();
  button->SetEnabled(false);
  EXPECT_EQ(button->State(), ImageButtonState::Disabled);
  // Red 255 at alpha 85 over black gives 85.
  EXPECT_EQ(Pixel(5, 5), Rgb(85, 0, 0));
  // A normal picture set while disabled takes effect at the next paint.
  button->SetImageNormal(Solid(30, 20, Rgb(0, 255, 255)));
  EXPECT_EQ(Pixel(5, 5), Rgb(0, 85, 85));
  button->SetEnabled(true);
  EXPECT_EQ(button->State(), ImageButtonState::Normal);
  EXPECT_EQ(Pixel(5, 5), Rgb(0, 255, 255));
}

TEST_F(ImageButtonTest, ClickComesOnReleaseOverTheButtonAndNeverWhenDisabled) {
  GivePictures();
  std::vector<std::string> events;
  // Recording the state inside the handler shows whether the button left the down state before or
  // after the click was reported.
  button->OnClick = [&] { events.push_back("click " + std::to_string(int(button->State()))); };
  button->OnMouseUp = [&](MouseButton, Point) { events.push_back("up"); };
  button->OnMouseDown = [&](MouseButton, Point) { events.push_back("down"); };

  form.MouseMoveAt({30, 20});
  form.MouseDownAt(MouseButton::Left, {30, 20});
  EXPECT_EQ(button->State(), ImageButtonState::Down);
  // Released one pixel away from the press but still on the button, which counts as a click.
  // OnClick runs before OnMouseUp.
  form.MouseUpAt(MouseButton::Left, {31, 21});
  // The state is normal again when OnClick runs.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click 0", "up"}));

  events.clear();
  form.MouseDownAt(MouseButton::Left, {30, 20});
  // Leaving the button before the release cancels the click, yet the button still receives the
  // release outside its bounds.
  form.MouseMoveAt({150, 80});
  form.MouseUpAt(MouseButton::Left, {150, 80});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(button->State(), ImageButtonState::Normal);

  events.clear();
  button->SetEnabled(false);
  form.MouseMoveAt({30, 20});
  form.MouseDownAt(MouseButton::Left, {30, 20});
  form.MouseUpAt(MouseButton::Left, {30, 20});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(button->State(), ImageButtonState::Disabled);
}

TEST_F(ImageButtonTest, MouseMoveSetsThePointerFlagInsideIncludingTheBottomEdge) {
  const struct {
    // In the button's own coordinates. The edges differ: y = 20 equals the height and still counts
    // as inside, while x = 30 equals the width and does not.
    Point at;
    bool over;
  } cases[] = {
      {{0, 0}, true}, {{29, 20}, true}, {{30, 0}, false}, {{-1, 5}, false}, {{5, 21}, false}};
  for (const auto& c : cases) {
    ButtonOnPage fresh;
    // Calls the button directly instead of going through the form, so that points outside its
    // bounds reach it too.
    fresh.button->MouseMove(c.at);
    EXPECT_EQ(fresh.button->PointerOver(), c.over) << c.at.X << "," << c.at.Y;
  }
}

TEST_F(ImageButtonTest, DisabledCaptionIsGrey) {
  GivePictures();
  button->SetCaption("Go");
  Paint();
  ASSERT_EQ(text.Calls.size(), 1u);
  // No font colour was set, so the enabled caption uses the window text colour.
  EXPECT_EQ(text.Calls[0].TextColor, ui::kWindowText);
  button->SetEnabled(false);
  Paint();
  ASSERT_EQ(text.Calls.size(), 1u);
  EXPECT_EQ(text.Calls[0].TextColor, FakeTextRenderer::kGray);
}

// The window design sets the style of each button: it is kept and repaints the button, and the
// repaint draws exactly what the default style draws, the pictures being the whole look.
TEST_F(ImageButtonTest, StyleIsKeptAndRepaintsButDrawsAsDefault) {
  GivePictures();
  button->SetImageNormal(Coordinates(30, 20));
  Paint();
  // A copy, because the next Paint overwrites the surface.
  const Image asDefault = surface;
  // Drops the repaint requests of the setup, so what is taken below comes from SetStyle alone.
  host.Invalidated.clear();

  button->SetStyle(ImageButtonStyle::Flat);

  EXPECT_EQ(button->Style(), ImageButtonStyle::Flat);
  EXPECT_EQ(host.TakeInvalidated(), (Rect{20, 10, 30, 20}));
  Paint();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(surface.At(x, y), asDefault.At(x, y));
  }
}

TEST_F(ImageButtonTest, ScalingMovesTheButtonButPicturesKeepTheirSize) {
  button->SetImageNormal(Coordinates(30, 20));
  form.ScaleToPixelsPerInch(144);
  // Each number is 1.5 times the old one: 20, 10, 30, 20 become 30, 15, 45, 30.
  EXPECT_EQ(button->Bounds(), (Rect{30, 15, 45, 30}));
  EXPECT_EQ(button->CurrentPicture().Width(), 30);
  Paint();
  // Centred in the larger button: at (7, 5) of it.
  EXPECT_EQ(surface.At(30 + 7, 15 + 5), Rgb(0, 0, 128));
}

}  // namespace
}  // namespace setup
