// Text and number conversions with the exact rules the count field follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string IntToStr(std::int64_t value);

// Parses a count text (UTF-8); raises EConvertError
// "''<text>'' is not a valid integer value" for anything that is no integer.
std::int32_t StrToInt(std::string_view text);
