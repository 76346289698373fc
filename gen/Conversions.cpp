/*
 * Turns integers into decimal text, and decimal or hexadecimal text into 32-bit integers. StrToInt
 * strips leading spaces, one sign and a hexadecimal prefix in that order, then gathers the digits
 * in 64 bits so that range checks come before narrowing. Rejections go through NotAnInteger, which
 * quotes the whole text as it was given.
 */
#include "Conversions.h"

#include <charconv>

#include "Errors.h"

std::string IntToStr(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw EConvertError("''" + std::string(text) + "'' is not a valid integer value");
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;  // only U+0020, nothing else

  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }

  std::string_view rest = text.substr(at);
  bool hexadecimal = false;
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    hexadecimal = true;
    rest.remove_prefix(1);
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    hexadecimal = true;
    rest.remove_prefix(2);
  }
  // Catches empty text, spaces alone, a lone sign and a bare prefix such as "0x".
  if (rest.empty()) NotAnInteger(text);

  std::uint64_t magnitude = 0;
  if (hexadecimal) {
    // Up to 8 significant digits; the 32-bit pattern is read as signed.
    int significantDigits = 0;
    for (char c : rest) {
      const int digit = HexDigitValue(c);
      if (digit < 0) NotAnInteger(text);
      // Leading zeros are free: "$00000000FF" is 255, while nine digits starting with a nonzero
      // one fail.
      if (magnitude != 0 || digit != 0) ++significantDigits;
      if (significantDigits > 8) NotAnInteger(text);
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
    }
    std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps, so "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  // The negative side reaches one further. Checking after each digit also keeps the 64-bit
  // magnitude from overflowing on long input.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  for (char c : rest) {
    if (c < '0' || c > '9') NotAnInteger(text);
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) NotAnInteger(text);
  }
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}
