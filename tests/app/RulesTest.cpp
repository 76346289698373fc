// The shell's rules that are no toolkit work, run in both builds (Qt and
// Win32) from this one source: the title (with the lower-casing its front
// end hands in), the box texts, first placement, scaling, and the window's
// stored description.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Application.h"
#include "ErrorText.h"
#include "Errors.h"
#include "Form1Table.h"
#include "FormDescription.h"
#include "FormLayout.h"
#include "Paths.h"
#include "Placement.h"
#include "StoredDescription.h"
#include "Title.h"
#include "WideText.h"
#include "XmlReader.h"

namespace {

std::string Printable(std::u16string_view text) { return NarrowFromWide(text); }

// A path written with '/' in the system's own separators.
std::u16string NativePath(std::u16string path) {
  const char16_t separator = IsPathSeparator(u'\\') ? u'\\' : u'/';
  for (char16_t& c : path)
    if (c == u'/') c = separator;
  return path;
}

TEST(AppTitle, FromTheExecutablesFileName) {
  struct Row {
    std::u16string path;
    std::u16string title;
  };
  const Row rows[] = {
      {u"/opt/tools/DuvOduza.exe", u"Duvoduza"},
      {u"/home/u/pic.maker.new.exe", u"pic"},
      {u"/X.EXE", u"X"},
      {u"/usr/bin/.hidden", u""},
      {u"/usr/local/bin/TINTARAMA", u"Tintarama"},
      {u"/usr/bin/tintarama", u"tintarama"},
      {u"/a.b/NoDot", u"Nodot"},
      {u"Relative.Name", u"Relative"},
      {u"/dir/\u00C4PFEL.bin", u"\u00C4pfel"},
      {u"/dir/\U0001D400ABC", u"\U0001D400abc"},
      {u"/dir/trailing/", u""},
  };
  for (const Row& row : rows) {
    const std::u16string path = NativePath(row.path);
    EXPECT_EQ(TitleFromExeName(path, TApplication::LowerCase), row.title) << Printable(path);
  }
}

TEST(AppErrorBoxText, FullStopAfterAnythingAboveTheFullStop) {
  struct Row {
    std::u16string message;
    std::u16string text;
  };
  const Row rows[] = {
      {u"abc", u"abc."},
      {u"I/O error 17", u"I/O error 17."},
      {u"path/", u"path/."},
      {u"a:", u"a:."},
      {u"a;", u"a;."},
      {u"why?", u"why?."},
      {u"[a]", u"[a]."},
      {u"caf\u00e9", u"caf\u00e9."},
      {u"\U0001F308", u"\U0001F308."},
      {u"done.", u"done."},
      {u"(a)", u"(a)"},
      {u"''abc''", u"''abc''"},
      {u"a,", u"a,"},
      {u"a-", u"a-"},
      {u"a!", u"a!"},
      {u"\"a\"", u"\"a\""},
      {u"a ", u"a "},
      {u"a\n", u"a\n"},
      {u"", u""},
  };
  for (const Row& row : rows) EXPECT_EQ(ErrorBoxText(row.message), row.text) << Printable(row.message);
}

TEST(AppStartupFailureText, TwoLinesEachEndedByCrLf) {
  struct Row {
    std::u16string className;
    TCodeLocation where;
    std::u16string message;
    std::u16string text;
  };
  const std::u16string module = u"Tintarama.exe";
  const Row rows[] = {
      {u"EResNotFound",
       {module, 0x1A2B},
       u"Resource TFORM1 not found",
       u"Exception EResNotFound in module Tintarama.exe at 00001A2B.\r\nResource TFORM1 not found.\r\n"},
      {u"Exception",
       {module, 0xDEADBEEF},
       u"Ends in a full stop.",
       u"Exception Exception in module Tintarama.exe at DEADBEEF.\r\nEnds in a full stop.\r\n"},
      // Only a final full stop keeps another one away here.
      {u"EConvertError",
       {module, 0},
       u"''x'' (quoted)",
       u"Exception EConvertError in module Tintarama.exe at 00000000.\r\n''x'' (quoted).\r\n"},
      {u"EInOutError",
       {module, 16},
       u"Which one?",
       u"Exception EInOutError in module Tintarama.exe at 00000010.\r\nWhich one?.\r\n"},
      {u"Exception",
       {u"libQt6Core.so.6", 0x123456789},
       u"",
       u"Exception Exception in module libQt6Core.so.6 at 123456789.\r\n\r\n"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(StartupFailureText(row.className, row.where, row.message), row.text) << Printable(row.text);
}

TEST(AppCurrentFailure, ClassMessageAndWhereOurErrorsWereRaised) {
  try {
    throw EResNotFound("Resource TFORM1 not found");
  } catch (...) {
    const TFailure failure = CurrentFailure();
    EXPECT_EQ(failure.ClassName, "EResNotFound");
    EXPECT_EQ(failure.Message, "Resource TFORM1 not found");
    EXPECT_NE(failure.Address, nullptr);
  }
  try {
    throw std::runtime_error("out of order");
  } catch (...) {
    const TFailure failure = CurrentFailure();
    EXPECT_EQ(failure.ClassName, "runtime_error");
    EXPECT_EQ(failure.Message, "out of order");
    EXPECT_EQ(failure.Address, nullptr);
  }
  try {
    throw 42;
  } catch (...) {
    EXPECT_EQ(CurrentFailure().ClassName, "int");
  }
}

TEST(AppCentredPosition, CentresByOuterSizeCutsHalvesAndStaysOnTheDesktop) {
  const TSize outer{246, 136};
  struct Row {
    const char* situation;
    TBounds workArea;
    TPoint desktopTopLeft;
    TPoint expected;
  };
  const Row rows[] = {
      {"taskbar at the bottom", {0, 0, 1024, 742}, {0, 0}, {389, 303}},
      {"taskbar at the left", {40, 0, 984, 768}, {0, 0}, {409, 316}},
      {"taskbar at the top", {0, 30, 1024, 738}, {0, 0}, {389, 331}},
      {"odd free space: halves cut", {0, 0, 1025, 743}, {0, 0}, {389, 303}},
      {"work area smaller than the window", {0, 0, 200, 100}, {0, 0}, {0, 0}},
      {"another monitor left of the primary", {0, 0, 200, 100}, {-1280, 0}, {-23, 0}},
  };
  for (const Row& row : rows) {
    const TPoint at = CentredPosition(row.workArea, outer, row.desktopTopLeft);
    EXPECT_EQ(at.X, row.expected.X) << row.situation;
    EXPECT_EQ(at.Y, row.expected.Y) << row.situation;
  }
}

TEST(AppScaling, MulDivRoundsHalvesAwayFromZero) {
  struct Row {
    int value, numerator, denominator, expected;
  };
  const Row rows[] = {
      {-11, 120, 96, -14}, {-11, 144, 96, -17}, {-11, 192, 96, -22}, {11, 144, 96, 17},
      {5, 1, 2, 3},        {-5, 1, 2, -3},      {103, 16, 13, 127},  {24, 17, 13, 31},
  };
  for (const Row& row : rows)
    EXPECT_EQ(MulDivRounded(row.value, row.numerator, row.denominator), row.expected)
        << row.value << " * " << row.numerator << " / " << row.denominator;
}

TEST(AppScaling, FontKeepsItsPointSizeOnOtherScreens) {
  const TWindowSettings settings;  // Tahoma -11 at 96 dpi
  struct Row {
    int dpi, fontHeight;
  };
  for (const Row row : {Row{96, -11}, Row{120, -14}, Row{144, -17}, Row{192, -22}})
    EXPECT_EQ(ScaledFontHeight(settings, row.dpi), row.fontHeight) << row.dpi << " dpi";
}

class AppForm1Description : public ::testing::Test {
 protected:
  const TFormDescription description = ReadFormDescription(kStoredForm1Description);
  const TWindowSettings settings = WindowSettings(description.Form);

  TFormLayout LayOut(int textHeight, bool sizeToText) const {
    TFontMeasure measure;
    measure.TextHeight = textHeight;
    measure.SizeToText = sizeToText;
    measure.TextWidth = [](std::u16string_view text) { return int(text.size()) * 6; };
    return LayOutForm(description, settings, measure);
  }
};

TEST_F(AppForm1Description, HoldsTheWindowSettings) {
  EXPECT_EQ(description.Form.ClassName, "TForm1");
  EXPECT_EQ(description.Form.Name, "Form1");
  EXPECT_EQ(settings.Caption, u"tintarama.example - Tintarama");
  EXPECT_EQ(settings.ClientSize, kForm1ClientSize);
  EXPECT_FALSE(settings.Sizeable);
  EXPECT_TRUE(settings.SystemMenu);
  EXPECT_FALSE(settings.MinimizeButton);
  EXPECT_FALSE(settings.MaximizeButton);
  EXPECT_TRUE(settings.CentreWhenShown);
  EXPECT_TRUE(settings.ButtonFaceBackground);
  EXPECT_EQ(settings.FontName, u"Tahoma");
  EXPECT_EQ(settings.FontHeight, -11);
  EXPECT_EQ(settings.PixelsPerInch, 96);
  EXPECT_EQ(settings.TextHeight, 13);
  EXPECT_EQ(description.TabOrder, (std::vector<std::string>{"Edit1", "Button1", "ProgressBar1"}));
}

TEST_F(AppForm1Description, HoldsTheControlsInTheOrderOfCreation) {
  const auto& controls = description.Form.Controls;
  ASSERT_EQ(controls.size(), std::size(kForm1Controls));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(kForm1Controls[i].name);
    EXPECT_EQ(controls[i].ClassName, kForm1Controls[i].className);
    EXPECT_EQ(controls[i].Name, kForm1Controls[i].name);
    EXPECT_EQ(controls[i].Bounds(), kForm1Controls[i].bounds);
    EXPECT_EQ(controls[i].Text("text"), kForm1Controls[i].text);
  }
  EXPECT_EQ(controls[2].Text("OnClick"), "Button1Click");
}

TEST_F(AppForm1Description, TextThirteenHighKeepsTheTable) {
  const TFormLayout layout = LayOut(13, false);
  EXPECT_EQ(layout.ClientSize, kForm1ClientSize);
  ASSERT_EQ(layout.Controls.size(), std::size(kForm1Controls));
  for (std::size_t i = 0; i < layout.Controls.size(); ++i)
    EXPECT_EQ(layout.Controls[i], kForm1Controls[i].bounds) << kForm1Controls[i].name;
  // Measured anew, the label takes its text's width and the field its font's height.
  const TFormLayout measured = LayOut(13, true);
  EXPECT_EQ(measured.Controls[0], (TBounds{8, 24, 17 * 6, 13}));
  EXPECT_EQ(measured.Controls[1], (TBounds{103, 21, 121, 21}));
}

TEST_F(AppForm1Description, TextSixteenHighScalesEveryEdgeBySixteenThirteenths) {
  const TFormLayout layout = LayOut(16, false);
  EXPECT_EQ(layout.ClientSize, (TSize{290, 132}));
  EXPECT_EQ(layout.Controls[0], (TBounds{10, 30, 17 * 6, 16}));  // the label fits its text
  EXPECT_EQ(layout.Controls[1], (TBounds{127, 26, 149, 24}));    // 16 + 8 high
  EXPECT_EQ(layout.Controls[2], (TBounds{10, 86, 268, 31}));
  EXPECT_EQ(layout.Controls[3], (TBounds{10, 59, 266, 20}));
}

TEST_F(AppForm1Description, TextSeventeenHighAt120Dpi) {
  const TFormLayout layout = LayOut(17, false);
  EXPECT_EQ(layout.ClientSize, (TSize{309, 140}));
  EXPECT_EQ(layout.Controls[1], (TBounds{135, 27, 158, 25}));
  EXPECT_EQ(layout.Controls[2], (TBounds{10, 92, 286, 32}));
  EXPECT_EQ(layout.Controls[3], (TBounds{10, 63, 283, 21}));
}

TEST(AppFormDescription, FaultsAreNamed) {
  const std::vector<TPublishedField> fields{{"Edit1", "TEdit"}};
  const auto load = [&](const std::string& text) {
    return LoadFormDescription("TProbeForm",
                               [&](const std::string& name) -> std::optional<std::string> {
                                 if (name != "TPROBEFORM") return std::nullopt;
                                 return text;
                               },
                               fields, {"Button1Click"});
  };
  const std::string head = "<ui version=\"4.0\"><widget class=\"TProbeForm\" name=\"ProbeForm\">";
  const std::string tail = "</widget></ui>";
  const std::string edit = "<widget class=\"TEdit\" name=\"Edit1\"/>";
  struct Row {
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {head + edit + tail, ""},
      {head + edit, "Error reading TPROBEFORM: line 1: <widget> is not closed"},
      {"<ui><widget class=\"TForm1\" name=\"Form1\">" + edit + tail,
       "Error reading TPROBEFORM: The description is of TForm1, not of TProbeForm"},
      {head + "<widget class=\"TLabel\" name=\"Edit1\"/>" + tail,
       "Error reading TPROBEFORM: Edit1 is a TLabel, not a TEdit"},
      {head + tail, "Error reading TPROBEFORM: The description has no control Edit1"},
      {head + edit + "<widget class=\"TButton\" name=\"Button1\"/>" + tail,
       "Error reading TPROBEFORM: The form publishes no control Button1"},
      {head +
           "<widget class=\"TEdit\" name=\"Edit1\"><property name=\"OnClick\"><string>Edit1Click</string>"
           "</property></widget>" +
           tail,
       "Error reading Edit1.OnClick: no handler Edit1Click"},
      {head + "<property name=\"geometry\"><rect><x>1</x><y>2</y></rect></property>" + edit + tail,
       "Error reading TPROBEFORM: ProbeForm.geometry: the rectangle has no width"},
      {"<!DOCTYPE ui><ui/>",
       "Error reading TPROBEFORM: line 1: document type declarations and processing instructions are not supported"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      load(row.text);
      EXPECT_EQ(row.message, "");
    } catch (const Exception& error) {
      EXPECT_STREQ(error.ClassName(), "Exception");
      EXPECT_EQ(error.Message(), row.message);
    }
  }
  try {
    LoadFormDescription("TNoForm", [](const std::string&) { return std::nullopt; }, fields, {});
    ADD_FAILURE() << "no error";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.ClassName(), "EResNotFound");
    EXPECT_EQ(error.Message(), "Resource TNOFORM not found");
  }
}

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
