// Form1 as designed, at 96 dpi with text 13 pixels high: its client area and
// each control's class, name, place and text, in the order of creation, and
// the size of each picture a run writes. What every front end's window must
// show (the end-to-end scripts read the client area here too, see
// tests/e2e/lib.sh).
#pragma once

#include "Geometry.h"
#include "PictureFile.h"

struct TForm1Control {
  const char* className;
  const char* name;
  TBounds bounds;
  const char* text;
};

inline constexpr TSize kForm1ClientSize{236, 107};

inline constexpr TForm1Control kForm1Controls[] = {
    {"TLabel", "Label1", {8, 24, 89, 13}, "Generate Bitmaps:"},
    {"TEdit", "Edit1", {103, 21, 121, 21}, "200"},
    {"TButton", "Button1", {8, 70, 218, 25}, "Generate"},
    {"TProgressBar", "ProgressBar1", {8, 48, 216, 16}, ""},
};
