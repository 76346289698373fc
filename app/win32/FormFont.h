// Fonts of forms on Windows: the window's font, and text measured in it.
#pragma once

#include <string>
#include <string_view>

#include "Win32.h"

// The font of a form: family at a character height of -height pixels, in the
// default character set. Where the family is missing the system's font
// mapper puts another in its place.
HFONT CreateFormFont(const std::u16string& family, int height);

// Whether the font the system actually chose is of that family.
bool HasFamily(HFONT font, const std::u16string& family);

// The height of "0" in the font (the font's full line height).
int TextHeight(HFONT font);

// The width of a line of text in the font as the system draws it: its
// advance, or further where its drawn pixels reach further.
int TextWidth(HFONT font, std::u16string_view text);

// Pixels per inch of the screen, as the system reports them to the program.
int ScreenPixelsPerInch();
