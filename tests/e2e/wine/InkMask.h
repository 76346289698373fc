// How the window probe (WindowProbe.cpp) reads pixels: what the screen
// shows, and what a text drawn as a plain label draws it would show.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Pixels of a part of the screen, or of a bitmap, as "ink or not" row by row.
struct InkMask {
  int width = 0, height = 0;
  std::vector<bool> ink;
  int right() const {  // one past the rightmost inked column
    int last = 0;
    for (int y = 0; y < height; ++y)
      for (int x = last; x < width; ++x)
        if (ink[static_cast<std::size_t>(y * width + x)]) last = x + 1;
    return last;
  }
};

// Ink is every pixel that differs from the top-left one (the background).
inline InkMask maskOf(HDC dc, int width, int height) {
  InkMask mask{width, height, std::vector<bool>(static_cast<std::size_t>(width * height))};
  const COLORREF background = GetPixel(dc, 0, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      mask.ink[static_cast<std::size_t>(y * width + x)] = GetPixel(dc, x, y) != background;
  return mask;
}

// The screen's pixels of rect, as they stand.
inline InkMask screenMask(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  InkMask mask = maskOf(copy, width, height);
  SelectObject(copy, previous);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return mask;
}

// text drawn as a plain label draws it, on one line at the top left of an
// area of width x height in font.
inline InkMask drawnMask(const std::wstring& text, HFONT font, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  HGDIOBJ previousFont = SelectObject(dc, font);
  RECT area{0, 0, width, height};
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  InkMask mask = maskOf(dc, width, height);
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return mask;
}
