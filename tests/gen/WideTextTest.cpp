#include <gtest/gtest.h>

#include "WideText.h"

namespace {

struct RoundTrip {
  const char* what;
  std::string narrow;
  std::u16string wide;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& c) { return out << c.what; }

class WideTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WideTextRoundTrip, BothWaysExactly) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(WideFromNarrow(c.narrow), c.wide);
  EXPECT_EQ(NarrowFromWide(c.wide), c.narrow);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WideTextRoundTrip,
    ::testing::Values(RoundTrip{"ascii", "C:\\Tools\\794365902output\\", u"C:\\Tools\\794365902output\\"},
                      RoundTrip{"two and three bytes", "\xc3\xbc\xe6\x97\xa5", u"\u00fc\u65e5"},
                      RoundTrip{"a pair", "\xf0\x9f\x98\x80", u"\U0001F600"},
                      RoundTrip{"unpaired high surrogate", "x\xed\xa0\x80y", std::u16string{u'x', 0xD800, u'y'}},
                      RoundTrip{"unpaired low surrogate", "\xed\xb0\x80", std::u16string{0xDC00}},
                      RoundTrip{"low before high", "\xed\xb0\x80\xed\xa0\x80", std::u16string{0xDC00, 0xD800}},
                      RoundTrip{"highest", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
                      RoundTrip{"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}));

TEST(WideText, BytesThatAreNoWtf8BecomeReplacementCharacters) {
  EXPECT_EQ(WideFromNarrow("a\xff" "b"), u"a\uFFFDb");
  EXPECT_EQ(WideFromNarrow("\xc0\xaf"), u"\uFFFD\uFFFD");           // overlong '/'
  EXPECT_EQ(WideFromNarrow("\xe0\x80\xaf"), u"\uFFFD\uFFFD\uFFFD");  // overlong '/'
  EXPECT_EQ(WideFromNarrow("\xf4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // above U+10FFFF
  EXPECT_EQ(WideFromNarrow("\xe6\x97"), u"\uFFFD\uFFFD");                      // cut short
}

TEST(WideText, SurrogatesWrittenSeparatelyJoinIntoTheirCharacter) {
  EXPECT_EQ(WideFromNarrow("\xed\xa0\xbd\xed\xb8\x80"), u"\U0001F600");
}

}  // namespace
