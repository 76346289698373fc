#include "FormFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// A screen device context with the font selected, for measuring.
class TMeasuringContext {
 public:
  explicit TMeasuringContext(HFONT font) : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font)) {}
  ~TMeasuringContext() {
    SelectObject(dc_, previous_);
    ReleaseDC(nullptr, dc_);
  }
  TMeasuringContext(const TMeasuringContext&) = delete;
  TMeasuringContext& operator=(const TMeasuringContext&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

HFONT CreateFormFont(const std::u16string& family, int height) {
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynW(description.lfFaceName, WidePointer(family), LF_FACESIZE);
  return CreateFontIndirectW(&description);
}

bool HasFamily(HFONT font, const std::u16string& family) {
  const TMeasuringContext context(font);
  wchar_t face[LF_FACESIZE] = {};
  const int length = GetTextFaceW(context.Dc(), LF_FACESIZE, face);
  return length > 0 && CompareStringOrdinal(face, -1, WidePointer(family), -1, TRUE) == CSTR_EQUAL;
}

int TextHeight(HFONT font) {
  const TMeasuringContext context(font);
  SIZE size{};
  GetTextExtentPoint32W(context.Dc(), L"0", 1, &size);
  return int(size.cy);
}

namespace {

// One past the rightmost column that drawing text at the left edge of a
// blank bitmap marks, or 0 where it marks none.
int InkRight(HDC screen, HFONT font, const wchar_t* text, int length, SIZE extent) {
  // Room for glyphs that reach well past their advance.
  const int width = 2 * int(extent.cx) + 4 * int(extent.cy) + 8, height = int(extent.cy) + 2;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // top-down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC dc = bitmap ? CreateCompatibleDC(screen) : nullptr;
  if (!dc) {
    if (bitmap) DeleteObject(bitmap);
    return 0;
  }
  const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  const HGDIOBJ previousFont = SelectObject(dc, font);
  RECT area{0, 0, width, height};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, length, &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  int right = 0;
  for (int y = 0; y < height; ++y)
    for (int x = width - 1; x >= right; --x)
      if ((pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF) != 0xFFFFFF) {
        right = x + 1;
        break;
      }
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return right;
}

}  // namespace

int TextWidth(HFONT font, std::u16string_view text) {
  const TMeasuringContext context(font);
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  SIZE size{};
  GetTextExtentPoint32W(context.Dc(), wide, int(text.size()), &size);
  // Some fonts at some sizes draw wider than their advances add up to (wine's
  // Tahoma at 120 dpi, by about four pixels): what is drawn must fit too.
  return std::max(int(size.cx), InkRight(context.Dc(), font, wide, int(text.size()), size));
}

int ScreenPixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}
