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

// A count text read by the rules: its sign, whether it is hexadecimal (at
// most 8 significant digits) and its magnitude; a decimal magnitude above
// decimalLimit is refused, as is anything else the rules refuse.
struct IntegerText {
  bool negative = false;
  bool hexadecimal = false;
  std::uint64_t magnitude = 0;
};

IntegerText ReadIntegerText(std::string_view text, std::uint64_t decimalLimit) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;  // only U+0020, nothing else

  IntegerText read;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    read.negative = text[at] == '-';
    ++at;
  }

  std::string_view rest = text.substr(at);
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    read.hexadecimal = true;
    rest.remove_prefix(1);
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    read.hexadecimal = true;
    rest.remove_prefix(2);
  }
  if (rest.empty()) NotAnInteger(text);

  if (read.hexadecimal) {
    int significantDigits = 0;
    for (char c : rest) {
      const int digit = HexDigitValue(c);
      if (digit < 0) NotAnInteger(text);
      if (read.magnitude != 0 || digit != 0) ++significantDigits;
      if (significantDigits > 8) NotAnInteger(text);
      read.magnitude = read.magnitude * 16 + static_cast<std::uint64_t>(digit);
    }
    return read;
  }
  for (char c : rest) {
    if (c < '0' || c > '9') NotAnInteger(text);
    read.magnitude = read.magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (read.magnitude > decimalLimit) NotAnInteger(text);
  }
  return read;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  // A negative decimal may reach one further than a positive one.
  const IntegerText read = ReadIntegerText(text, 2147483648u);
  if (read.hexadecimal) {
    // The 32-bit pattern is read as signed; a sign negates it modulo 2^32.
    std::uint32_t pattern = static_cast<std::uint32_t>(read.magnitude);
    if (read.negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }
  if (!read.negative && read.magnitude > 2147483647u) NotAnInteger(text);
  return static_cast<std::int32_t>(read.negative ? -static_cast<std::int64_t>(read.magnitude)
                                                 : static_cast<std::int64_t>(read.magnitude));
}

std::uint32_t StrToCardinal(std::string_view text) {
  const IntegerText read = ReadIntegerText(text, 4294967295u);
  if (read.negative && read.magnitude != 0) NotAnInteger(text);
  return static_cast<std::uint32_t>(read.magnitude);
}
