/*
 * Gives each shell test a new application object and reads back what its runs leave on disk.
 * MakeForm1 points the form into a temporary folder, where OutputFolders and Pictures then look
 * for results. RandomSequence predicts folder numbers and colours, and FirstPixel supplies the
 * stored colour to compare. SetUp has to come first, because the form helpers go through the
 * global Application.
 */
#include "ShellTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <algorithm>

void ShellTest::SetUp() { application_.emplace(boxes_, onBox_); }

void ShellTest::TearDown() {
  application_.reset();
  // This global outlives the test and would otherwise carry its form into the next one.
  Form1 = nullptr;
  // Leave nothing pending for the next test.
  QApplication::processEvents();
}

TForm1* ShellTest::MakeForm1() {
  Application->CreateForm(Form1);
  Form1->SetExePath(RunExePath().toStdString());
  return Form1;
}

void ShellTest::ShowAndActivate(QWidget* window) {
  window->show();
  window->activateWindow();
  Application->ProcessMessages();
}

QTemporaryDir& ShellTest::Dir() {
  if (!dir_) {
    dir_.emplace();
    EXPECT_TRUE(dir_->isValid());
  }
  return *dir_;
}

QStringList ShellTest::OutputFolders() {
  return QDir(Dir().path()).entryList({QStringLiteral("*output")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList ShellTest::Pictures(const QString& folderPath) {
  QStringList names = QDir(folderPath).entryList(QDir::Files);
  // Sorted by number, since by name 10.bmp would come before 2.bmp.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.section(u'.', 0, 0).toLongLong() < b.section(u'.', 0, 0).toLongLong();
  });
  return names;
}

std::int32_t RandomSequence::Next(std::int32_t range) {
  seed_ = seed_ * 134775813u + 1u;
  // The top half of the 64-bit product lies in 0 to range - 1: a seed_ of 0x80000000 here and a
  // range of 255 give 127.
  return static_cast<std::int32_t>((std::uint64_t(seed_) * std::uint32_t(range)) >> 32);
}

std::vector<std::uint8_t> RandomSequence::NextColourBytes() {
  // Separate statements fix the order of the draws as red, green, blue, though the bytes are
  // returned the other way round.
  const auto red = std::uint8_t(Next(255));
  const auto green = std::uint8_t(Next(255));
  const auto blue = std::uint8_t(Next(255));
  return {blue, green, red};
}

std::vector<std::uint8_t> FirstPixel(const QString& path) {
  QFile file(path);
  // The empty result can't equal a three-byte colour, so a missing or partial file fails the
  // comparison.
  if (!file.open(QIODevice::ReadOnly) || file.size() != qint64{kPictureFileSize}) return {};
  const QByteArray bytes = file.readAll();
  constexpr int pixelsAt = 54;
  return {std::uint8_t(bytes[pixelsAt]), std::uint8_t(bytes[pixelsAt + 1]), std::uint8_t(bytes[pixelsAt + 2])};
}

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}
void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << ", " << point.y() << ")"; }
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }
