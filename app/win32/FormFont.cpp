#include "FormFont.h"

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

int TextWidth(HFONT font, std::u16string_view text) {
  const TMeasuringContext context(font);
  SIZE size{};
  GetTextExtentPoint32W(context.Dc(), reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &size);
  return int(size.cx);
}

int ScreenPixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}
