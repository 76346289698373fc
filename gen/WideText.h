// Narrow and wide (UTF-16) text for systems whose names are UTF-16, as
// Windows file names are. Narrow text is WTF-8: UTF-8 that also carries an
// unpaired surrogate, which such names may hold, as its three-byte form, so
// that every name survives the way there and back.
#pragma once

#include <string>
#include <string_view>

std::u16string WideFromNarrow(std::string_view text);  // a byte that is no WTF-8 becomes U+FFFD
std::string NarrowFromWide(std::u16string_view text);
