/*
 * Checks the conversions between text and 32-bit integers: StrToInt for signed values,
 * StrToCardinal for unsigned ones and IntToStr for the way back. The two parsers are driven by
 * tables whose rows pair a text with the value it gives or with nullopt, and one parameterised
 * test per table turns each row into a success check or an error check. A refused text must raise
 * EConvertError with a message that quotes it unchanged. Texts that a C string in a table cannot
 * carry, and the exact quoting, have a test of their own.
 */
#include <climits>
#include <optional>

#include "Conversions.h"
#include "TestSupport.h"

namespace {

struct CountTextCase {
  const char* text;
  std::optional<std::int32_t> value;  // nullopt: no integer
};

// GoogleTest prints a failing row through this operator; the quotes make leading and trailing
// blanks visible.
std::ostream& operator<<(std::ostream& out, const CountTextCase& c) { return out << '"' << c.text << '"'; }

class GenCountText : public ::testing::TestWithParam<CountTextCase> {};

TEST_P(GenCountText, ParsesOrNamesTheTextExactly) {
  const CountTextCase& c = GetParam();
  // Tests whether a value is present, not whether it is nonzero: the row "0" holds 0 and still
  // takes the success branch.
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value) << '"' << c.text << '"';
  } else {
    EXPECT_ERROR(StrToInt(c.text), EConvertError, "''" + std::string(c.text) + "'' is not a valid integer value");
  }
}

// Hexadecimal is limited by value, not by digit count: "$000000000000FFFFFFFF" gives -1, while
// "$100000000" needs a 33rd bit and is refused. "-$80000000" stays INT32_MIN because 2^32 -
// 0x80000000 is 0x80000000 again.
const CountTextCase kCountTexts[] = {
    // Decimal, with sign, leading blanks and leading zeros.
    {"200", 200},
    {"0", 0},
    {"007", 7},
    {"+5", 5},
    {"-5", -5},
    {"-0", 0},
    {"   12", 12},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"0000000000002147483647", INT32_MAX},
    // Hexadecimal prefixes; the 32-bit pattern read as signed, "-" negates modulo 2^32.
    {"$1F", 31},
    {"x1F", 31},
    {"X1f", 31},
    {"0x1f", 31},
    {"0X1F", 31},
    {"$FFFFFFFF", -1},
    {"$80000000", INT32_MIN},
    {"-$80000000", INT32_MIN},
    {"-$1", -1},
    {"-x10", -16},
    {" +$7fffffff", INT32_MAX},
    {"$000000000000FFFFFFFF", -1},
    // Errors: empty, blanks other than leading spaces, signs and prefixes alone.
    {"", std::nullopt},
    {" ", std::nullopt},
    {"12 ", std::nullopt},
    {"\t12", std::nullopt},
    {"1 2", std::nullopt},
    {"- 5", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"$-1", std::nullopt},
    {"$ 1", std::nullopt},
    // Out of range, other number forms, letters and other scripts.
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"1.0", std::nullopt},
    {"1e3", std::nullopt},
    {"abc", std::nullopt},
    {"12a", std::nullopt},
    {"0b101", std::nullopt},
    {"$12G", std::nullopt},
    {"\xd9\xa3", std::nullopt} /* Arabic-Indic 3 */,
    {"\xef\xbc\x95", std::nullopt} /* fullwidth 5 */,
    {"''", std::nullopt},
    {"\xc2\xa0"
     "5",
     std::nullopt} /* no-break space */,
};

// Cases are numbered by their place in the array, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Table, GenCountText, ::testing::ValuesIn(kCountTexts));

// A seed: the same forms, the whole unsigned 32-bit range, nothing negative.
struct SeedTextCase {
  const char* text;
  std::optional<std::uint32_t> value;  // nullopt: refused
};

std::ostream& operator<<(std::ostream& out, const SeedTextCase& c) { return out << '"' << c.text << '"'; }

class GenSeedText : public ::testing::TestWithParam<SeedTextCase> {};

// "$FFFFFFFF" is 4294967295 here but -1 for StrToInt. A minus sign alone is no error: "-0" gives
// 0, "-1" is refused.
TEST_P(GenSeedText, ParsesTheUnsignedRangeOrNamesTheText) {
  const SeedTextCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(StrToCardinal(c.text), *c.value);
  } else {
    EXPECT_ERROR(StrToCardinal(c.text), EConvertError, "''" + std::string(c.text) + "'' is not a valid integer value");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GenSeedText,
                         ::testing::Values(SeedTextCase{"0", 0u}, SeedTextCase{"-0", 0u},
                                           SeedTextCase{"4294967295", UINT32_MAX},
                                           SeedTextCase{"2147483648", 2147483648u},
                                           SeedTextCase{" +0x12345678", 0x12345678u},
                                           SeedTextCase{"$FFFFFFFF", UINT32_MAX}, SeedTextCase{"x0", 0u},
                                           SeedTextCase{"4294967296", std::nullopt},
                                           SeedTextCase{"$100000000", std::nullopt}, SeedTextCase{"-1", std::nullopt},
                                           SeedTextCase{"-$1", std::nullopt}, SeedTextCase{"", std::nullopt},
                                           SeedTextCase{"12 ", std::nullopt}, SeedTextCase{"1.5", std::nullopt}));

TEST(GenCountTextError, KeepsTheTextAndBothPairsOfApostrophes) {
  EXPECT_ERROR(StrToInt(""), EConvertError, "'''' is not a valid integer value");
  EXPECT_ERROR(StrToInt(" abc "), EConvertError, "'' abc '' is not a valid integer value");
  // The explicit length 3 keeps the text from ending at the NUL, which would leave the valid "1".
  // The literal is split because "\02" would be read as a single octal escape.
  const std::string text(
      "1\0"
      "2",
      3);  // an embedded NUL is part of the text
  EXPECT_ERROR(StrToInt(text), EConvertError, "''" + text + "'' is not a valid integer value");
}

TEST(GenIntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(794365902), "794365902");
  EXPECT_EQ(IntToStr(-17), "-17");
  EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

}  // namespace
