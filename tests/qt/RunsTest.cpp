// Runs started from the window inside the real event loop: errors in boxes,
// nested runs, and closing while a run is in progress.
#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <functional>

#include "Errors.h"
#include "Random.h"
#include "ShellTestSupport.h"

namespace {

class QtRuns : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeForm1();
    ShowAndActivate(WidgetOf(Form1));
  }

  // Queued now, taken by the next ProcessMessages: that of the run after its first picture.
  static void DuringTheRun(const std::function<void()>& action) {
    QMetaObject::invokeMethod(WidgetOf(Form1), action, Qt::QueuedConnection);
  }

  // Clicks Generate from the event loop, then lets the loop end.
  static void ClickThenTerminate(const std::function<void()>& beforeClick = {}) {
    QTimer::singleShot(0, [beforeClick] {
      if (beforeClick) beforeClick();
      WidgetOf(Form1->Button1)->click();
      Application->Terminate();
    });
  }

  static QString FolderName(std::int32_t number) { return QString::number(number) + QStringLiteral("output"); }

  // Every picture 0..count of the folder is whole and of the predicted colour.
  void ExpectPictures(const QString& folder, const std::vector<std::vector<std::uint8_t>>& colours) {
    const QString path = FolderPath(folder);
    QStringList expectedNames;
    for (std::size_t i = 0; i < colours.size(); ++i) expectedNames << QString::number(i) + QStringLiteral(".bmp");
    ASSERT_EQ(Pictures(path), expectedNames) << folder.toStdString();
    for (std::size_t i = 0; i < colours.size(); ++i)
      EXPECT_EQ(FirstPixel(path + u'/' + expectedNames[int(i)]), colours[i])
          << folder.toStdString() << " picture " << i;
  }
};

TEST_F(QtRuns, ErrorShowsOneBoxAndTheLoopGoesOn) {
  WidgetOf(Form1->Edit1)->setText(QStringLiteral("abc"));
  Form1->ProgressBar1->SetPosition(40);
  ClickThenTerminate();  // the click returns to the loop, which then takes the quit
  Application->Run();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Caption, Application->Title);
  EXPECT_EQ(boxes_[0].Text, u"''abc'' is not a valid integer value.");
  EXPECT_EQ(boxes_[0].Flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(boxes_[0].Owner, WidgetOf(Form1));
  // The run made its folder and set the bar to 0 before it read the count.
  ASSERT_EQ(OutputFolders().size(), 1);
  EXPECT_TRUE(Pictures(FolderPath(OutputFolders()[0])).isEmpty());
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
  EXPECT_TRUE(WidgetOf(Form1)->isVisible());
  EXPECT_TRUE(WidgetOf(Form1->Button1)->isEnabled());
}

TEST_F(QtRuns, CountEditedDuringTheRunEndsItWithOneBox) {
  WidgetOf(Form1->Edit1)->setText(QStringLiteral("10"));
  ClickThenTerminate([] { DuringTheRun([] { WidgetOf(Form1->Edit1)->setText(QStringLiteral("0")); }); });
  Application->Run();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, u"Floating point division by zero.");
  ASSERT_EQ(OutputFolders().size(), 1);
  EXPECT_EQ(Pictures(FolderPath(OutputFolders()[0])).size(), 2);  // 0 and 1: the error came after picture 1
}

TEST_F(QtRuns, NestedRunCompletesBeforeTheOuterRunsNextPicture) {
  RandSeed = 0x12345678;
  RandomSequence draws(RandSeed);
  const std::int32_t outer = draws.NextFolder();
  std::vector<std::vector<std::uint8_t>> outerColours{draws.NextColourBytes()};
  const std::int32_t nested = draws.NextFolder();
  std::vector<std::vector<std::uint8_t>> nestedColours;
  for (int i = 0; i <= 3; ++i) nestedColours.push_back(draws.NextColourBytes());
  for (int i = 1; i <= 3; ++i) outerColours.push_back(draws.NextColourBytes());
  ASSERT_EQ(outer, 794365902);

  WidgetOf(Form1->Edit1)->setText(QStringLiteral("3"));
  ClickThenTerminate([] { DuringTheRun([] { WidgetOf(Form1->Button1)->click(); }); });
  Application->Run();

  EXPECT_TRUE(boxes_.empty());
  QStringList expectedFolders{FolderName(outer), FolderName(nested)};
  expectedFolders.sort();
  EXPECT_EQ(OutputFolders(), expectedFolders);
  ExpectPictures(FolderName(outer), outerColours);
  ExpectPictures(FolderName(nested), nestedColours);
  EXPECT_EQ(Form1->ProgressBar1->Position(), 100);
}

TEST_F(QtRuns, ErrorInANestedRunThenTheOuterRunCompletes) {
  RandSeed = 0x0BADF00D;
  RandomSequence draws(RandSeed);
  const std::int32_t outer = draws.NextFolder();
  std::vector<std::vector<std::uint8_t>> outerColours{draws.NextColourBytes()};
  const std::int32_t nested = draws.NextFolder();  // taken, then the nested run fails
  for (int i = 1; i <= 3; ++i) outerColours.push_back(draws.NextColourBytes());
  ASSERT_TRUE(QDir(Dir().path()).mkdir(FolderName(nested)));

  WidgetOf(Form1->Edit1)->setText(QStringLiteral("3"));
  qsizetype outerPicturesAtTheBox = -1;
  onBox_ = [&](const TMessageBoxRequest&) { outerPicturesAtTheBox = Pictures(FolderPath(FolderName(outer))).size(); };
  ClickThenTerminate([] { DuringTheRun([] { WidgetOf(Form1->Button1)->click(); }); });
  Application->Run();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Caption, Application->Title);
  const QString message = QString::fromStdString(EInOutError(EEXIST, "").Message());
  EXPECT_EQ(QString::fromStdU16String(boxes_[0].Text), message + u'.');
  EXPECT_EQ(outerPicturesAtTheBox, 1);
  ExpectPictures(FolderName(outer), outerColours);
  EXPECT_TRUE(Pictures(FolderPath(FolderName(nested))).isEmpty());
}

TEST_F(QtRuns, CloseDuringARunLetsEveryRunFinishThenEndsTheLoop) {
  RandSeed = 7;
  WidgetOf(Form1->Edit1)->setText(QStringLiteral("5"));
  QString outerFolder;
  qsizetype picturesAtClose = -1;
  QTimer::singleShot(0, [&] {
    DuringTheRun([&] {
      outerFolder = OutputFolders().value(0);
      picturesAtClose = Pictures(FolderPath(outerFolder)).size();
      WidgetOf(Form1)->windowHandle()->close();  // as the window manager's close button
      EXPECT_TRUE(WidgetOf(Form1)->isVisible());
      // A run started after the close request runs to its end as well.
      DuringTheRun([] { WidgetOf(Form1->Button1)->click(); });
    });
    WidgetOf(Form1->Button1)->click();
  });
  Application->Run();  // ends without anyone but the close calling Terminate

  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(WidgetOf(Form1)->isVisible());
  EXPECT_EQ(picturesAtClose, 1);
  const QStringList folders = OutputFolders();
  ASSERT_EQ(folders.size(), 2);
  for (const QString& folder : folders) EXPECT_EQ(Pictures(FolderPath(folder)).size(), 6) << folder.toStdString();
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
