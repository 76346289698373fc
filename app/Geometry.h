// Points, sizes and rectangles in pixels, the same for every front end.
#pragma once

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TSize&) const = default;
};

// A window's outer size, frame and title bar included, and where its client
// area lies within it.
struct TWindowFrame {
  TSize OuterSize;
  TPoint ClientOffset;
};

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TBounds&) const = default;
};
