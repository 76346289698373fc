/*
 * Checks the conversion between UTF-16 and WTF-8, the variant of UTF-8 that can also carry an
 * unpaired surrogate. One table is run in both directions and has to come back exactly. Malformed
 * bytes are tried only from narrow to wide, because a replacement character no longer tells which
 * bytes it stood for. The other tests cover the steps beneath: appending one code point, telling
 * surrogates apart and measuring the first character.
 */
#include <gtest/gtest.h>

#include "WideText.h"

namespace {

struct RoundTrip {
  const char* what;
  std::string narrow;
  std::u16string wide;
};

// GoogleTest prints a failing row through this operator, which it finds only because it shares a
// namespace with RoundTrip.
std::ostream& operator<<(std::ostream& out, const RoundTrip& c) { return out << c.what; }

class GenWideTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GenWideTextRoundTrip, BothWaysExactly) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(WideFromNarrow(c.narrow), c.wide);
  EXPECT_EQ(NarrowFromWide(c.wide), c.narrow);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GenWideTextRoundTrip,
    ::testing::Values(RoundTrip{"ascii", "C:\\Tools\\794365902output\\", u"C:\\Tools\\794365902output\\"},
                      RoundTrip{"two and three bytes", "\xc3\xbc\xe6\x97\xa5", u"\u00fc\u65e5"},
                      RoundTrip{"a pair", "\xf0\x9f\x98\x80", u"\U0001F600"},
                      RoundTrip{"unpaired high surrogate", "x\xed\xa0\x80y", std::u16string{u'x', 0xD800, u'y'}},
                      RoundTrip{"unpaired low surrogate", "\xed\xb0\x80", std::u16string{0xDC00}},
                      RoundTrip{"low before high", "\xed\xb0\x80\xed\xa0\x80", std::u16string{0xDC00, 0xD800}},
                      RoundTrip{"highest", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
                      RoundTrip{"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}));

TEST(GenWideText, BytesThatAreNoWtf8BecomeReplacementCharacters) {
  // Each byte that fits no sequence gives its own U+FFFD. The literal is split because "\xffb"
  // would be read as one hex escape.
  EXPECT_EQ(WideFromNarrow("a\xff"
                           "b"),
            u"a\uFFFDb");
  EXPECT_EQ(WideFromNarrow("\xc0\xaf"), u"\uFFFD\uFFFD");                      // overlong '/'
  EXPECT_EQ(WideFromNarrow("\xe0\x80\xaf"), u"\uFFFD\uFFFD\uFFFD");            // overlong '/'
  EXPECT_EQ(WideFromNarrow("\xf4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // above U+10FFFF
  EXPECT_EQ(WideFromNarrow("\xe6\x97"), u"\uFFFD\uFFFD");                      // cut short
}

TEST(GenWideText, SurrogatesWrittenSeparatelyJoinIntoTheirCharacter) {
  // The bytes spell D83D and DE00, which is how UTF-16 writes U+1F600, so the result equals that
  // of the four-byte form.
  EXPECT_EQ(WideFromNarrow("\xed\xa0\xbd\xed\xb8\x80"), u"\U0001F600");
}

}  // namespace

namespace {

TEST(GenWideText, CodePointsAppendAsOneUnitOrAPair) {
  struct Row {
    char32_t code;
    std::u16string wide;
    std::string narrow;
  };
  const Row rows[] = {
      {U'a', u"a", "a"},
      {0xFC, u"\u00fc", "\xc3\xbc"},
      {0xFFFF, u"\uFFFF", "\xef\xbf\xbf"},
      {0x10000, u"\U00010000", "\xf0\x90\x80\x80"},
      {0x1F600, u"\U0001F600", "\xf0\x9f\x98\x80"},
      {0x10FFFF, u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
      {0xD800, std::u16string{0xD800}, "\xed\xa0\x80"},  // a lone surrogate, as WTF-8 keeps it
  };
  for (const Row& row : rows) {
    // The leading "<" shows that text already in the string is kept.
    std::u16string wide = u"<";
    std::string narrow = "<";
    AppendWide(wide, row.code);
    AppendNarrow(narrow, row.code);
    EXPECT_EQ(wide, u"<" + row.wide) << static_cast<unsigned>(row.code);
    EXPECT_EQ(narrow, "<" + row.narrow) << static_cast<unsigned>(row.code);
  }
}

TEST(GenWideText, SurrogateRanges) {
  EXPECT_FALSE(IsSurrogate(0xD7FF));
  EXPECT_TRUE(IsSurrogate(0xD800) && IsHighSurrogate(0xD800) && !IsLowSurrogate(0xD800));
  EXPECT_TRUE(IsSurrogate(0xDBFF) && IsHighSurrogate(0xDBFF));
  EXPECT_TRUE(IsSurrogate(0xDC00) && IsLowSurrogate(0xDC00) && !IsHighSurrogate(0xDC00));
  EXPECT_TRUE(IsSurrogate(0xDFFF) && IsLowSurrogate(0xDFFF));
  EXPECT_FALSE(IsSurrogate(0xE000) || IsLowSurrogate(0xE000));
}

TEST(GenWideText, FirstCharacterIsAPairOnlyWhenBothHalvesAreThere) {
  EXPECT_EQ(FirstCharacterLength(u""), 0u);
  EXPECT_EQ(FirstCharacterLength(u"ab"), 1u);
  // U+1D400 is the pair D835 DC00, whose halves the rows below use alone or swapped.
  EXPECT_EQ(FirstCharacterLength(u"\U0001D400b"), 2u);
  EXPECT_EQ(FirstCharacterLength(std::u16string{0xD835}), 1u);          // high half alone
  EXPECT_EQ(FirstCharacterLength(std::u16string{0xD835, u'b'}), 1u);    // high half, then no low half
  EXPECT_EQ(FirstCharacterLength(std::u16string{0xDC00, 0xD835}), 1u);  // low before high
}

}  // namespace
