// Fonts of forms: which font stands in for a missing one, and how high a line
// of text is in it.
#pragma once

#include <QFont>
#include <QString>

// The font of a form: family at a character height of pixelSize. Makes the
// Tahoma that Wine ships known first. Where the family is missing, DejaVu
// Sans semi-condensed takes its place: its "0" is as high as Tahoma's and its
// text about as wide, so a layout made for Tahoma keeps its text in place.
QFont FormFont(const QString& family, int pixelSize);

// Whether the font actually used is the family asked for.
bool HasFamily(const QString& family);

// The height of a line of text (of "0") as the font's own Windows metrics
// give it: usWinAscent + usWinDescent at the font's size, each rounded.
// Qt's own figure follows the typographic metrics instead where a font asks
// for them, which for Wine's Tahoma says 11 where the layout means 13.
int TextHeight(const QFont& font);

// The part of TextHeight above the baseline (usWinAscent).
int TextAscent(const QFont& font);
