// The yardstick for start-up: a plain Qt window with the same four standard
// controls at the same places, built in code (no stored description, no icon,
// no font of its own).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "StepClock.h"

int main(int argc, char* argv[]) {
  ClockStep("main");
  QApplication app(argc, argv);
  ClockStep("Qt started");
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setFixedSize(236, 107);
  auto* label = new QLabel(QStringLiteral("Generate Bitmaps:"), &window);
  label->setGeometry(8, 24, 89, 13);
  auto* edit = new QLineEdit(QStringLiteral("200"), &window);
  edit->setGeometry(103, 21, 121, 21);
  auto* bar = new QProgressBar(&window);
  bar->setGeometry(8, 48, 216, 16);
  bar->setTextVisible(false);
  auto* button = new QPushButton(QStringLiteral("Generate"), &window);
  button->setGeometry(8, 70, 218, 25);
  ClockStep("controls made");
  window.show();
  ClockStep("shown");
  return app.exec();
}
