// Narrow and wide (UTF-16) text for systems whose names are UTF-16, as
// Windows file names are. Narrow text is WTF-8: UTF-8 that also carries an
// unpaired surrogate, which such names may hold, as its three-byte form, so
// that every name survives the way there and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::u16string WideFromNarrow(std::string_view text);  // a byte that is no WTF-8 becomes U+FFFD
std::string NarrowFromWide(std::u16string_view text);

// The two halves of a surrogate pair, high first, and the code points set
// aside for them.
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// One code point (up to U+10FFFF) appended as one unit or, above U+FFFF, as a
// surrogate pair.
void AppendWide(std::u16string& out, char32_t code);
// One code point appended as WTF-8: a lone surrogate as its three bytes.
void AppendNarrow(std::string& out, char32_t code);

// The units the text's first character takes: 2 for a surrogate pair, 1 for
// any other unit, 0 for no text.
std::size_t FirstCharacterLength(std::u16string_view text);
