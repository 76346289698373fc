// The window's stored description, run in both builds from this one source:
// the settings and controls it holds, the layout it gives at each text
// height, and the faults of a description, each named.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Errors.h"
#include "Form1Table.h"
#include "FormDescription.h"
#include "FormLayout.h"
#include "StoredDescription.h"

namespace {

// Reads the stored description afresh for each test and takes the window's settings from it, so
// description must stay declared before settings. LayOut then runs the layout with a made-up font,
// which keeps the expected pixels independent of the fonts installed.
class AppForm1Description : public ::testing::Test {
 protected:
  const TFormDescription description = ReadFormDescription(kStoredForm1Description);
  const TWindowSettings settings = WindowSettings(description.Form);

  TFormLayout LayOut(int textHeight, bool sizeToText) const {
    TFontMeasure measure;
    measure.TextHeight = textHeight;
    measure.SizeToText = sizeToText;
    // Every character counts as 6 pixels wide, so the label's 17 characters measure 102, clearly
    // apart from the 89 stored in the table.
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
  // Negative as in a Windows LOGFONT, where it means the height of the characters without internal
  // leading: 8 points at 96 dpi are 8 * 96 / 72 = 10.67, rounded to 11.
  EXPECT_EQ(settings.FontHeight, -11);
  EXPECT_EQ(settings.PixelsPerInch, 96);
  EXPECT_EQ(settings.TextHeight, 13);
  // The label is created first but has no place in the tab order.
  EXPECT_EQ(description.TabOrder, (std::vector<std::string>{"Edit1", "Button1", "ProgressBar1"}));
}

TEST_F(AppForm1Description, HoldsTheControlsInTheOrderOfCreation) {
  const auto& controls = description.Form.Controls;
  // Must stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(controls.size(), std::size(kForm1Controls));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(kForm1Controls[i].name);
    EXPECT_EQ(controls[i].ClassName, kForm1Controls[i].className);
    EXPECT_EQ(controls[i].Name, kForm1Controls[i].name);
    EXPECT_EQ(controls[i].Bounds(), kForm1Controls[i].bounds);
    EXPECT_EQ(controls[i].Text("text"), kForm1Controls[i].text);
  }
  // Index 2 is Button1. Its event is stored as the handler's name and read like any other text
  // property.
  EXPECT_EQ(controls[2].Text("OnClick"), "Button1Click");
}

// 13 is the text height the description was stored with, so nothing is scaled, and without
// sizeToText even the label keeps its stored width.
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

// Edges are scaled and rounded, and sizes are the differences between them. The button's left edge
// 8 becomes 9.85, so 10, and its right edge 226 becomes 278.15, so 278, which leaves a width of
// 268. The label is fitted to its text although sizeToText is false, because the text height has
// changed.
TEST_F(AppForm1Description, TextSixteenHighScalesEveryEdgeBySixteenThirteenths) {
  const TFormLayout layout = LayOut(16, false);
  EXPECT_EQ(layout.ClientSize, (TSize{290, 132}));
  EXPECT_EQ(layout.Controls[0], (TBounds{10, 30, 17 * 6, 16}));  // the label fits its text
  EXPECT_EQ(layout.Controls[1], (TBounds{127, 26, 149, 24}));    // 16 + 8 high
  EXPECT_EQ(layout.Controls[2], (TBounds{10, 86, 268, 31}));
  EXPECT_EQ(layout.Controls[3], (TBounds{10, 59, 266, 20}));
}

// Here rounding edges and rounding sizes part ways: the button runs from 10 to 296 and from 92 to
// 124, so 286 by 32, while scaling its 218 by 25 directly would give 285 by 33.
TEST_F(AppForm1Description, TextSeventeenHighAt120Dpi) {
  const TFormLayout layout = LayOut(17, false);
  EXPECT_EQ(layout.ClientSize, kForm1ClientSizeAt120Dpi);
  EXPECT_EQ(layout.Controls[1], kForm1Edit1At120Dpi);
  EXPECT_EQ(layout.Controls[2], kForm1Button1At120Dpi);
  EXPECT_EQ(layout.Controls[3], kForm1ProgressBar1At120Dpi);
}

TEST(AppFormDescription, FaultsAreNamed) {
  const std::vector<TPublishedField> fields{{"Edit1", "TEdit"}};
  // Runs the loader on a text of the row's own, with one published field, Edit1, and one known
  // handler, Button1Click.
  const auto load = [&](const std::string& text) {
    return LoadFormDescription("TProbeForm",
                               [&](const std::string& name) -> std::optional<std::string> {
                                 // The loader must ask for the class name in capitals; any other
                                 // name counts as a missing resource, and every row would then
                                 // fail with the wrong error.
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
  // The first row is sound and has an empty message; the others each depart from it in one way, so
  // the message can be traced to that fault.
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
      // Reached only when loading raised nothing, which is right for the row with the empty
      // message and a failure for all others.
      EXPECT_EQ(row.message, "");
    } catch (const Exception& error) {
      EXPECT_STREQ(error.ClassName(), "Exception");
      EXPECT_EQ(error.Message(), row.message);
    }
  }
  try {
    // A lookup that finds nothing is a different error from a faulty description: it has its own
    // class, and its message lacks the "Error reading" start.
    LoadFormDescription("TNoForm", [](const std::string&) { return std::nullopt; }, fields, {});
    ADD_FAILURE() << "no error";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.ClassName(), "EResNotFound");
    EXPECT_EQ(error.Message(), "Resource TNOFORM not found");
  }
}

}  // namespace
