// The reader of the XML subset the window's descriptions use, run in both
// builds from this one source.
#include <gtest/gtest.h>

#include <string>

#include "Errors.h"
#include "XmlReader.h"

namespace {

TEST(AppXmlReader, ReadsTheSubsetDescriptionsUse) {
  const TXmlElement root = ReadXml(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment -->\n"
      "<a x='1' y=\"&lt;&amp;&gt;\">t&#233;&#x1F308;&quot;&apos;<!-- inside --><b/><![CDATA[<raw>]]><c z=\"2\">"
      "in c</c></a>\n");
  EXPECT_EQ(root.Name, "a");
  EXPECT_EQ(root.Attribute("x"), "1");
  EXPECT_EQ(root.Attribute("y"), "<&>");
  EXPECT_EQ(root.Text, "t\xC3\xA9\xF0\x9F\x8C\x88\"'<raw>");
  ASSERT_EQ(root.Children.size(), 2u);
  EXPECT_EQ(root.Children[0].Name, "b");
  ASSERT_NE(root.Child("c"), nullptr);
  EXPECT_EQ(root.Child("c")->Attribute("z"), "2");
  EXPECT_EQ(root.Child("c")->Text, "in c");
  EXPECT_EQ(root.Child("d"), nullptr);
}

// Elements nested `depth` deep, the innermost empty.
std::string Nested(int depth) {
  std::string text;
  for (int level = 0; level < depth; ++level) text += "<a>";
  text += "<a/>";
  for (int level = 0; level < depth; ++level) text += "</a>";
  return text;
}

TEST(AppXmlReader, ReadsElementsNestedAsDeepAsItAllows) {
  const TXmlElement root = ReadXml(Nested(255));
  const TXmlElement* innermost = &root;
  int depth = 0;
  for (; !innermost->Children.empty(); ++depth) innermost = &innermost->Children.front();
  EXPECT_EQ(depth, 255);
}

TEST(AppXmlReader, RefusesWhatIsNotWellFormed) {
  const std::string texts[] = {
      "",
      "<a>",
      "<a></b>",
      "<a x=1/>",
      "<a x='1' x='2'/>",
      "<a>&nbsp;</a>",
      "<a/><b/>",
      "<a>&#0;</a>",
      "<a x='<'/>",
      "<?pi x?><a/>",
      "<a><!-- open</a>",
      "text",
      // Deeper than the reader follows: once overflowed its stack (found by fuzzing).
      Nested(256),
      Nested(100000).substr(0, 300000),
  };
  for (const std::string& text : texts) EXPECT_THROW(ReadXml(text), Exception) << text.substr(0, 40);
}

}  // namespace
