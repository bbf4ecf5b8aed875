#pragma once
// The five pages of TForm1 and their controls, by the names of the window design. The form's
// model owns every control; a page only points at its own.

#include "setup/controls/image_button.h"
#include "setup/window/control_ptr.h"
#include "ui/label.h"
#include "ui/page.h"
#include "ui/picture.h"
#include "ui/win32/check_box.h"
#include "ui/win32/edit_box.h"

namespace setup {

// The licence gate, the licence link and the ways on (custom page, quick installation).
struct FirstPage {
  ControlPtr<ui::Page> Panel1;
  ControlPtr<ui::Picture> Image1;
  ControlPtr<ui::Label> Label4;
  ControlPtr<ui::win32::CheckBox> ckReadme;
  ControlPtr<ui::Label> lnReadme;
  ControlPtr<ui::Label> lbSelf;
  ControlPtr<ImageButton> ImgBtn_Quick_en;
  ControlPtr<ImageButton> ImgBtn_Quick_gb;
  ControlPtr<ImageButton> ImgBtn_Quick_big5;
  ControlPtr<ImageButton> ImgBtn_close1;
  // The language choice, kept hidden.
  ControlPtr<ui::win32::RadioButton> RadioButton1;
  ControlPtr<ui::win32::RadioButton> RadioButton2;
  ControlPtr<ui::win32::RadioButton> RadioButton3;
  ControlPtr<ui::Label> Label6;
  ControlPtr<ui::Label> Label7;
  ControlPtr<ui::Label> Label8;
};

// The destination, the space figures, the shortcut boxes and the install button.
struct CustomPage {
  ControlPtr<ui::Page> Panel2;
  ControlPtr<ui::Picture> Image2;
  ControlPtr<ui::Label> Label2;
  ControlPtr<ui::win32::EditBox> eOutDir;
  ControlPtr<ImageButton> ImgBtn_OutDir_en;
  ControlPtr<ImageButton> ImgBtn_OutDir_gb;
  ControlPtr<ImageButton> ImgBtn_OutDir_big5;
  ControlPtr<ui::Label> lbDisk;
  ControlPtr<ui::win32::CheckBox> ckShortCut;
  ControlPtr<ui::Label> Label1;
  ControlPtr<ui::win32::CheckBox> ckMenu;
  ControlPtr<ui::Label> Label3;
  ControlPtr<ImageButton> ImgBtn_DoIt_en;
  ControlPtr<ImageButton> ImgBtn_DoIt_gb;
  ControlPtr<ImageButton> ImgBtn_close2;
};

// The bar and its percentage label.
struct ProgressPage {
  ControlPtr<ui::Page> Panel3;
  ControlPtr<ui::Picture> Image3;
  ControlPtr<ImageButton> ImgBtn_gauge;
  ControlPtr<ui::Label> lbGauge;
  ControlPtr<ImageButton> ImgBtn_close3;
};

// The launch button and the success line.
struct SuccessPage {
  ControlPtr<ui::Page> Panel4;
  ControlPtr<ui::Picture> Image4;
  ControlPtr<ImageButton> ImgBtn_Start_en;
  ControlPtr<ImageButton> ImgBtn_Start_gb;
  ControlPtr<ImageButton> ImgBtn_Start_big5;
  ControlPtr<ImageButton> ImgBtn1;
  ControlPtr<ui::Label> Label9;
  ControlPtr<ImageButton> ImgBtn_close4;
};

// A refused destination's message, with the ways back and out.
struct MessagePage {
  ControlPtr<ui::Page> Panel_msg;
  ControlPtr<ui::Picture> Image5;
  ControlPtr<ui::Label> Label5;
  ControlPtr<ui::Label> Label_msg;
  ControlPtr<ImageButton> ImgBtn_back_en;
  ControlPtr<ImageButton> ImgBtn_back_gb;
  ControlPtr<ImageButton> ImgBtn_back_big5;
  ControlPtr<ImageButton> ImgBtn_exit_en;
  ControlPtr<ImageButton> ImgBtn_exit_gb;
  ControlPtr<ImageButton> ImgBtn_close5;
};

}  // namespace setup
