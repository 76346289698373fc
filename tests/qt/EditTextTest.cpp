// The count field hands out its text as UTF-8 after every change, however
// the text was changed.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>

#include "StdCtrlsToolkit.h"

namespace {

// Puts a single TEdit through a chain of changes and after each one compares Text() with Qt's own
// text() converted afresh. The rows share the field, so each change starts from what the one
// before it left, and their order matters.
TEST(QtEditText, ReadsTheTextAfterEveryKindOfChange) {
  struct Row {
    const char* change;
    std::function<void(widgets::TEdit&)> make;
  };
  // The text goes from 200 to 2007 by typing and back to 200 by erasing. Undo brings 2007 again
  // and redo 200, then the insertion gives 200é1. Typing over the selection leaves -5, and the
  // limit of one character cuts that to a lone minus sign.
  const Row rows[] = {
      {"set", [](widgets::TEdit& edit) { edit.setText(QStringLiteral("200")); }},
      {"typed", [](widgets::TEdit& edit) { QTest::keyClicks(&edit, QStringLiteral("7")); }},
      {"erased", [](widgets::TEdit& edit) { QTest::keyClick(&edit, Qt::Key_Backspace); }},
      {"undone", [](widgets::TEdit& edit) { edit.undo(); }},
      {"redone", [](widgets::TEdit& edit) { edit.redo(); }},
      {"inserted", [](widgets::TEdit& edit) { edit.insert(QStringLiteral("é1")); }},
      {"selected and typed over",
       [](widgets::TEdit& edit) {
         edit.selectAll();
         QTest::keyClicks(&edit, QStringLiteral("-5"));
       }},
      {"cut short", [](widgets::TEdit& edit) { edit.setMaxLength(1); }},
      {"cleared", [](widgets::TEdit& edit) { edit.clear(); }},
      {"set to the same", [](widgets::TEdit& edit) { edit.setText(QString()); }},
      {"set with a NUL",
       [](widgets::TEdit& edit) { edit.setText(QStringLiteral("1") + QChar(0) + QStringLiteral("2")); }},
  };
  widgets::TEdit edit;
  for (const Row& row : rows) {
    row.make(edit);
    EXPECT_EQ(edit.Text(), edit.text().toStdString()) << row.change;
    // Nothing changes between the two reads, so the second must give the same text as the first.
    EXPECT_EQ(edit.Text(), edit.text().toStdString()) << row.change << ", read again";
  }
}

}  // namespace
