// The yardstick for start-up and for a run: a plain Qt window with the same
// four standard controls at the same places, built in code (no stored
// description, no icon, no font of its own). Its button runs the least a Qt
// program must do for the program's files: per picture the bare writes,
// Qt's own bar set to the percentage done and one pass over the pending
// events, into a new folder beside the executable.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QWidget>
#include <string>

#include "PhysicalLimit.h"
#include "StepClock.h"

namespace {

void Run(const QLineEdit& edit, QProgressBar& bar) {
  static const TLimitWriter writer(PictureFileBytes());
  const std::string folder =
      QDir(QCoreApplication::applicationDirPath())
          .filePath(QString::number(QRandomGenerator::global()->bounded(999999999)) + QStringLiteral("output"))
          .toStdString();
  if (!QDir().mkdir(QString::fromStdString(folder))) return;
  const int count = edit.text().toInt();
  bar.setValue(0);
  for (int i = 0; i <= count; ++i) {
    writer.Write(folder + "/" + std::to_string(i) + ".bmp");
    bar.setValue(count > 0 ? static_cast<int>(std::int64_t(i) * 100 / count) : 100);
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
  }
}

}  // namespace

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
  QObject::connect(button, &QPushButton::clicked, [edit, bar] { Run(*edit, *bar); });
  ClockStep("controls made");
  window.show();
  ClockStep("shown");
  return app.exec();
}
