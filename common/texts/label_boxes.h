#pragma once
// The boxes of the installer window's labels that show the texts a vendor may replace, at the
// window's design size (96 pixels per inch), with the height of their font: the window is laid
// out from these, and the builder checks a vendor's text against the same numbers.

namespace common {

enum class LabelLines {
  One,       // one line; the text holds no line end
  WordWrap,  // lines broken between words to fit the box's width
  LineEnds,  // lines broken only at the text's CR LF pairs; a longer line is cut off
};

struct LabelBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int FontHeight = 0;  // the character height of MS Sans Serif, in pixels
  LabelLines Lines = LabelLines::One;
};

// The first page.
inline constexpr LabelBox kLicenceAgreementBox{40, 334, 243, 19, 13};     // Label4
inline constexpr LabelBox kLicenceLinkBox{40, 353, 239, 19, 13};          // lnReadme
inline constexpr LabelBox kCustomInstallationBox{283, 346, 125, 19, 13};  // lbSelf
// The custom page.
inline constexpr LabelBox kInstallationDirectoryBox{16, 97, 70,
                                                    52, 15, LabelLines::WordWrap};  // Label2
inline constexpr LabelBox kDesktopShortcutBox{117, 172, 237, 19, 13};               // Label1
inline constexpr LabelBox kStartMenuBox{118, 206, 229, 19, 13};                     // Label3
// The success page.
inline constexpr LabelBox kInstallationSucceededBox{191, 255, 278, 16, 13};  // Label9
// The message page.
inline constexpr LabelBox kHintBox{72, 70, 89, 38, 24};                              // Label5
inline constexpr LabelBox kMessageBox{16, 113, 497, 208, 15, LabelLines::LineEnds};  // Label_msg

}  // namespace common
