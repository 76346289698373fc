// Text and number conversions with the exact rules the count field follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string IntToStr(std::int64_t value);

// Parses a count text (UTF-8); raises EConvertError
// "''<text>'' is not a valid integer value" for anything that is no integer.
std::int32_t StrToInt(std::string_view text);

// A whole number from 0 to 2^32 - 1 in the same forms (blanks, sign,
// hexadecimal); raises the same EConvertError for anything else, a negative
// number included.
std::uint32_t StrToCardinal(std::string_view text);
