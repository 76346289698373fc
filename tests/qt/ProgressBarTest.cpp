// The progress bar takes any position and shows it held to 0..100.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QProgressBar>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <memory>

#include "StdCtrlsToolkit.h"

namespace {

TEST(QtProgressBar, AnyPositionIsHeldToTheRange) {
  struct Row {
    std::int64_t set;
    int shown;
  };
  const Row rows[] = {
      {57, 57},
      {150, 100},
      {-20, 0},
      {101, 100},
      {-1, 0},
      {100, 100},
      {0, 0},
      {std::numeric_limits<std::int64_t>::max(), 100},
      {std::numeric_limits<std::int64_t>::min(), 0},
      {std::int64_t(1) << 32, 100},
  };
  QtProgressBarWidget bar;
  for (const Row& row : rows) {
    bar.SetPosition(50);  // a position that a stale value would keep
    bar.SetPosition(row.set);
    EXPECT_EQ(bar.Position(), row.shown) << "position " << row.set;
  }
}

// Setting a position leaves updates held off where its window holds them off.
TEST(QtProgressBar, KeepsUpdatesHeldOffByItsWindow) {
  QWidget window;
  auto* bar = new QtProgressBarWidget(&window);
  window.setUpdatesEnabled(false);
  bar->SetPosition(40);
  EXPECT_EQ(bar->Position(), 40);
  EXPECT_FALSE(bar->updatesEnabled());
  window.setUpdatesEnabled(true);
  EXPECT_TRUE(bar->updatesEnabled());
}

TEST(QtProgressBar, BeyondTheEndsLooksFullOrEmpty) {
  QtProgressBarWidget bar;
  bar.resize(216, 16);
  const auto look = [&bar](std::int64_t position) {
    bar.SetPosition(position);
    return bar.grab().toImage();
  };
  const QImage full = look(100);
  const QImage empty = look(0);
  ASSERT_NE(full, empty);
  EXPECT_EQ(look(150), full);
  EXPECT_EQ(look(-20), empty);
  EXPECT_NE(look(50), full);
}

// Our bar draws its groove once per look; it must look exactly like Qt's own
// bar drawn in full, in every look it can take, on screen as in a grab.
class QtProgressBarLook : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setBackgroundRole(QPalette::Button);  // as the program's window
    window.setAutoFillBackground(true);
    window.resize(260, 120);
    ours = new QtProgressBarWidget(&window);
    plain = new QProgressBar(&window);
    plain->setTextVisible(false);
    Place(QSize(216, 16));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void Place(QSize size) {
    ours->setGeometry(QRect(QPoint(8, 20), size));
    plain->setGeometry(QRect(QPoint(8, 60), size));
  }

  // Sets both to the position and says where they look different.
  std::string Difference(int position) {
    ours->SetPosition(position);
    plain->setValue(position);
    ours->repaint();
    plain->repaint();
    const QImage grabbedOurs = window.grab(ours->geometry()).toImage();
    const QImage grabbedPlain = window.grab(plain->geometry()).toImage();
    if (grabbedOurs != grabbedPlain) return "in a grab at " + std::to_string(position);
    const QPixmap screen = window.screen()->grabWindow(window.winId());
    if (screen.isNull()) return "no picture of the screen";
    if (screen.copy(ours->geometry()).toImage() != screen.copy(plain->geometry()).toImage())
      return "on screen at " + std::to_string(position);
    return {};
  }

  void ExpectAlikeThroughARun(const std::string& look) {
    for (const int position : {0, 1, 5, 37, 50, 99, 100, 50, 0}) EXPECT_EQ(Difference(position), "") << look;
  }

  QWidget window;
  QtProgressBarWidget* ours = nullptr;
  QProgressBar* plain = nullptr;
};

// Qt's own bar leaves the screen as it was until it has moved by a chunk of
// its style; ours shows each new position on screen with the next frame,
// once the pending events have been handled, without being given another.
TEST_F(QtProgressBarLook, ShowsEveryPositionByTheNextFrame) {
  const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_NE(windows, nullptr);
  const auto shownAlike = [this] {
    const QPixmap screen = window.screen()->grabWindow(window.winId());
    return !screen.isNull() && screen.copy(ours->geometry()).toImage() == screen.copy(plain->geometry()).toImage();
  };
  for (QStyle* style : {static_cast<QStyle*>(nullptr), windows.get()}) {
    ours->setStyle(style);
    plain->setStyle(style);
    for (int position = 0; position <= 12; ++position) {
      ours->SetPosition(position);
      plain->setValue(position);
      plain->repaint();
      QElapsedTimer waited;
      waited.start();
      while (!shownAlike() && waited.elapsed() < 5000) QTest::qWait(2);
      EXPECT_TRUE(shownAlike()) << "position " << position
                                << (style ? " in the Windows style" : " in the default style");
    }
  }
}

TEST_F(QtProgressBarLook, IsQtsOwnInEveryLook) {
  ExpectAlikeThroughARun("as made");

  QPalette colours = window.palette();
  colours.setColor(QPalette::Highlight, QColor(200, 40, 40));
  colours.setColor(QPalette::Base, QColor(250, 250, 200));
  colours.setColor(QPalette::Button, QColor(90, 140, 90));
  window.setPalette(colours);
  ExpectAlikeThroughARun("in other colours");

  window.setEnabled(false);
  ExpectAlikeThroughARun("disabled");
  window.setEnabled(true);

  Place(QSize(150, 23));
  ExpectAlikeThroughARun("resized");

  ours->setTextVisible(true);
  plain->setTextVisible(true);
  ExpectAlikeThroughARun("with its text");
  ours->setTextVisible(false);
  plain->setTextVisible(false);

  ours->setLayoutDirection(Qt::RightToLeft);
  plain->setLayoutDirection(Qt::RightToLeft);
  ExpectAlikeThroughARun("right to left");
  ours->setLayoutDirection(Qt::LeftToRight);
  plain->setLayoutDirection(Qt::LeftToRight);

  const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_NE(windows, nullptr);
  ours->setStyle(windows.get());
  plain->setStyle(windows.get());
  ExpectAlikeThroughARun("in another style");
  ours->setStyle(nullptr);
  plain->setStyle(nullptr);

  window.setStyleSheet(QStringLiteral("QProgressBar::chunk { background: orange; }"));
  ExpectAlikeThroughARun("restyled by a style sheet");
}

}  // namespace
