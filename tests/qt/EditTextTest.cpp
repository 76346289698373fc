// The count field hands out its text as UTF-8 after every change, however
// the text was changed.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>

#include "StdCtrlsToolkit.h"

namespace {

// The rows share one widget and run in order, so each change starts from the text the row before
// it left: "200" is set, typing makes it "2007", Backspace "200" again. Moving a row changes what
// the later ones test.
TEST(QtEditText, ReadsTheTextAfterEveryKindOfChange) {
  struct Row {
    const char* change;
    std::function<void(QtEditWidget&)> make;
  };
  const Row rows[] = {
      {"set", [](QtEditWidget& edit) { edit.setText(QStringLiteral("200")); }},
      {"typed", [](QtEditWidget& edit) { QTest::keyClicks(&edit, QStringLiteral("7")); }},
      {"erased", [](QtEditWidget& edit) { QTest::keyClick(&edit, Qt::Key_Backspace); }},
      {"undone", [](QtEditWidget& edit) { edit.undo(); }},
      {"redone", [](QtEditWidget& edit) { edit.redo(); }},
      {"inserted", [](QtEditWidget& edit) { edit.insert(QStringLiteral("é1")); }},
      {"selected and typed over",
       [](QtEditWidget& edit) {
         edit.selectAll();
         QTest::keyClicks(&edit, QStringLiteral("-5"));
       }},
      {"cut short", [](QtEditWidget& edit) { edit.setMaxLength(1); }},
      {"cleared", [](QtEditWidget& edit) { edit.clear(); }},
      {"set to the same", [](QtEditWidget& edit) { edit.setText(QString()); }},
      {"set with a NUL",
       [](QtEditWidget& edit) { edit.setText(QStringLiteral("1") + QChar(0) + QStringLiteral("2")); }},
  };
  QtEditWidget edit;
  for (const Row& row : rows) {
    row.make(edit);
    // The expected value is Qt's own UTF-8 conversion of the text, in which "é" takes two bytes.
    EXPECT_EQ(edit.Text(), edit.text().toStdString()) << row.change;
    // Nothing changes between the two reads, so this one shows that reading does not use up or
    // alter the text.
    EXPECT_EQ(edit.Text(), edit.text().toStdString()) << row.change << ", read again";
  }
}

}  // namespace
