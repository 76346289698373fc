// The window of the Win32 layer as its description builds it: its controls,
// their settings and font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Form1Table.h"
#include "FormFont.h"
#include "WideText.h"
#include "Win32TestSupport.h"

namespace {

TEST_F(Win32Form1Window, ControlsSitWhereTheTableHasThemInTheirSystemClasses) {
  const TControl* const controls[] = {Form1->Label1, Form1->Edit1, Form1->Button1, Form1->ProgressBar1};
  const char* const windowClasses[] = {"Static", "Edit", "Button", "msctls_progress32"};
  static_assert(std::size(controls) == std::size(kForm1Controls));
  const int labelWidth = TextWidth(Form1->Toolkit().Font(), u"Generate Bitmaps:");
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    const TForm1Control& row = kForm1Controls[i];
    TBounds bounds = row.bounds;
    if (i == 0) bounds.Width = labelWidth;  // the label fits its text as this system draws it
    SCOPED_TRACE(row.name);
    ASSERT_NE(controls[i], nullptr);
    EXPECT_EQ(controls[i]->Name, row.name);
    EXPECT_EQ(GetParent(controls[i]->Toolkit().Handle()), Form1->Toolkit().Handle());
    EXPECT_EQ(ClassOf(controls[i]->Toolkit().Handle()), windowClasses[i]);
    EXPECT_EQ(ClientBoundsOf(controls[i]->Toolkit().Handle()), bounds);
    // The bar draws no text: its window text is its accessible name.
    EXPECT_EQ(TextOf(controls[i]->Toolkit().Handle()), i == 3 ? "Progress" : row.text);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(controls[i]->Toolkit().Handle(), WM_GETFONT, 0, 0)),
              Form1->Toolkit().Font());
  }
  // The label keeps its left edge and takes its text's width: 89 with
  // Windows' Tahoma, 97 with wine's, which is wider.
  EXPECT_GE(labelWidth, 80);
}

// The pixels of a label of text, width pixels wide, as it paints itself into
// a bitmap columns wide (the rest left blank).
std::vector<COLORREF> LabelPixels(HWND parent, HFONT font, const std::u16string& text, int width, int height,
                                  int columns) {
  const HWND label = CreateWindowExW(0, L"STATIC", WidePointer(text), WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0,
                                     width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, columns, height);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, columns, height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < columns; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DestroyWindow(label);
  return pixels;
}

// A label as wide as TextWidth says shows all that a wider one shows, and a
// wider one shows nothing past that width, at the sizes the window's font
// takes at 96, 120, 144 and 192 dpi (wine draws its Tahoma at 120 dpi wider
// than its advances add up to).
TEST_F(Win32Form1Window, LabelAsWideAsTextWidthShowsItsWholeText) {
  for (const int fontHeight : {-11, -14, -17, -22}) {
    const HFONT font = CreateFormFont(u"Tahoma", fontHeight);
    ASSERT_NE(font, nullptr);
    for (const std::u16string text : {u"Generate Bitmaps:", u"f", u"W:", u"Tintarama"}) {
      SCOPED_TRACE(::testing::Message() << "height " << fontHeight << ", " << NarrowFromWide(text));
      const int width = TextWidth(font, text), height = TextHeight(font), columns = 2 * width + 16;
      const std::vector<COLORREF> fitted = LabelPixels(Form1->Toolkit().Handle(), font, text, width, height, columns);
      const std::vector<COLORREF> wide = LabelPixels(Form1->Toolkit().Handle(), font, text, columns, height, columns);
      const COLORREF background = GetSysColor(COLOR_BTNFACE);
      int differing = 0, pastTheWidth = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < columns; ++x) {
          const std::size_t at = std::size_t(y) * std::size_t(columns) + std::size_t(x);
          if (x < width && fitted[at] != wide[at]) ++differing;
          if (x >= width && wide[at] != background) ++pastTheWidth;
        }
      EXPECT_EQ(differing, 0) << "pixels the fitted label cuts off";
      EXPECT_EQ(pastTheWidth, 0) << "pixels a wider label draws past the width";
      EXPECT_GT(std::count(wide.begin(), wide.end(), background), 0);
      EXPECT_LT(std::count(wide.begin(), wide.end(), background), std::ptrdiff_t(wide.size()));
    }
    DeleteObject(font);
  }
}

// The pixels of a window with its frame, in rows, as they stand.
std::vector<COLORREF> WindowPixels(HWND window, const RECT& part) {
  const HDC dc = GetWindowDC(window);
  std::vector<COLORREF> pixels;
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

// The label lies beneath the controls made after it: where the field
// overlaps it (here moved over its text), what shows is the field's, even
// when the label is painted last.
TEST_F(Win32Form1Window, LabelPaintsNothingWhereALaterControlOverlapsIt) {
  ShowAndActivate(Form1);
  Form1->Button1->SetFocus();  // no caret in the field
  const HWND label = Form1->Label1->Toolkit().Handle(), field = Form1->Edit1->Toolkit().Handle();
  const TBounds text = ClientBoundsOf(label);
  SetWindowPos(field, nullptr, text.Left + 20, text.Top - 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW;
  RedrawWindow(Form1->Toolkit().Handle(), nullptr, nullptr, redraw | RDW_ALLCHILDREN);
  RedrawWindow(field, nullptr, nullptr, redraw);
  const RECT overlap{0, 3, text.Width - 20, 3 + text.Height};  // in the field's window
  const std::vector<COLORREF> shown = WindowPixels(field, overlap);
  RedrawWindow(label, nullptr, nullptr, redraw);
  EXPECT_EQ(WindowPixels(field, overlap), shown);
}

// Each control's messages pass its own procedure first; it finds its object
// in the window's own data, not in a window property, which costs a round
// trip to the window server under wine for every message (several per
// picture of a run: the count read, the bar set). So a control's window has
// no more properties than a plain window of its class.
TEST_F(Win32Form1Window, ControlsHandleTheirMessagesWithoutWindowProperties) {
  const auto propertyCount = [](HWND window) {
    int count = 0;
    EnumPropsExW(
        window,
        [](HWND, LPWSTR, HANDLE, ULONG_PTR counter) -> BOOL {
          ++*reinterpret_cast<int*>(counter);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  };
  const TControl* const controls[] = {Form1->Label1, Form1->Edit1, Form1->Button1, Form1->ProgressBar1};
  for (const TControl* control : controls) {
    SCOPED_TRACE(control->Name);
    const HWND window = control->Toolkit().Handle();
    EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrW(window, GCLP_WNDPROC)));
    wchar_t windowClass[64] = {};
    GetClassNameW(window, windowClass, 64);
    const HWND plain = CreateWindowExW(0, windowClass, L"", WS_CHILD, 0, 0, 10, 10, Form1->Toolkit().Handle(), nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(propertyCount(window), propertyCount(plain));
    DestroyWindow(plain);
  }
}

TEST_F(Win32Form1Window, ClientAreaFixedBorderAndOnlyTheCloseButton) {
  EXPECT_EQ(Form1->Toolkit().ClientSize(), kForm1ClientSize);
  const LONG_PTR style = GetWindowLongPtrW(Form1->Toolkit().Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(GetWindowLongPtrW(Form1->Toolkit().Handle(), GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
  EXPECT_EQ(GetWindow(Form1->Toolkit().Handle(), GW_OWNER), nullptr);
  EXPECT_EQ(TextOf(Form1->Toolkit().Handle()), "tintarama.example - Tintarama");
  // The outer size is the client area plus the system's frame and title bar.
  RECT frame{};
  GetWindowRect(Form1->Toolkit().Handle(), &frame);
  RECT expected{0, 0, kForm1ClientSize.Width, kForm1ClientSize.Height};
  AdjustWindowRectEx(&expected, DWORD(style), FALSE, DWORD(GetWindowLongPtrW(Form1->Toolkit().Handle(), GWL_EXSTYLE)));
  EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
  EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
}

TEST_F(Win32Form1Window, FontIsTahomaElevenHighAndItsZeroThirteen) {
  LOGFONTW font{};
  ASSERT_NE(GetObjectW(Form1->Toolkit().Font(), sizeof font, &font), 0);
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(NarrowFromWide(FromWide(font.lfFaceName, wcslen(font.lfFaceName))), "Tahoma");
  ASSERT_TRUE(HasFamily(Form1->Toolkit().Font(), u"Tahoma")) << "Tahoma is not installed in this wine prefix";
  EXPECT_EQ(TextHeight(Form1->Toolkit().Font()), 13);
  EXPECT_EQ(Form1->Toolkit().TextHeight(), 13);
}

TEST_F(Win32Form1Window, ControlSettings) {
  const LONG_PTR edit = GetWindowLongPtrW(Form1->Edit1->Toolkit().Handle(), GWL_STYLE);
  EXPECT_TRUE(edit & ES_AUTOHSCROLL);
  EXPECT_FALSE(edit & (ES_NUMBER | ES_UPPERCASE | ES_LOWERCASE | ES_PASSWORD | ES_NOHIDESEL | ES_MULTILINE));
  EXPECT_TRUE(GetWindowLongPtrW(Form1->Edit1->Toolkit().Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_GE(SendMessageW(Form1->Edit1->Toolkit().Handle(), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  const LONG_PTR button = GetWindowLongPtrW(Form1->Button1->Toolkit().Handle(), GWL_STYLE);
  EXPECT_EQ(button & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_FALSE(SendMessageW(Form1->Button1->Toolkit().Handle(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  const LONG_PTR label = GetWindowLongPtrW(Form1->Label1->Toolkit().Handle(), GWL_STYLE);
  EXPECT_TRUE(label & SS_NOPREFIX);
  EXPECT_EQ(label & SS_TYPEMASK, SS_LEFTNOWORDWRAP);  // one line, never wrapped
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
  EXPECT_EQ(SendMessageW(Form1->ProgressBar1->Toolkit().Handle(), PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageW(Form1->ProgressBar1->Toolkit().Handle(), PBM_GETRANGE, FALSE, 0), 100);
}

TEST_F(Win32Form1Window, EditTakesAnyTextOfAnyLength) {
  const std::string texts[] = {"abc", "-12 ", "$FF", std::string(100000, '7'), "caf\xC3\xA9 \xF0\x9F\x8C\x88"};
  for (const std::string& text : texts) {
    Form1->Edit1->SetText(WideFromNarrow(text));
    EXPECT_EQ(Form1->Edit1->Text(), text);
  }
}

TEST_F(Win32Form1Window, ProgressBarTakesAnyPositionAndHoldsItToItsRange) {
  struct Row {
    std::int64_t position;
    int shown;
  };
  for (const Row row :
       {Row{150, 100}, Row{-20, 0}, Row{57, 57}, Row{std::int64_t(1) << 40, 100}, Row{-(std::int64_t(1) << 40), 0}}) {
    Form1->ProgressBar1->SetPosition(row.position);
    EXPECT_EQ(Form1->ProgressBar1->Position(), row.shown) << row.position;
  }
}

}  // namespace
