// Helper for the end-to-end scripts: reads what plain X tools cannot.
//   screen_tool grab FILE.png X Y W H   saves that part of the screen as a PNG
//   screen_tool selection               prints the X primary selection's text
//   screen_tool grey FILE.png X Y W H   prints that part of a picture as grey
//                                       levels (0 to 255), a line per row
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
  std::fputs("usage: screen_tool grab FILE.png X Y W H | screen_tool selection | screen_tool grey FILE.png X Y W H\n",
             stderr);
  return 2;
}

bool toInt(const char* text, int& value) {
  bool ok = false;
  value = QString::fromLocal8Bit(text).toInt(&ok);
  return ok;
}

// The rectangle X Y W H that follows a file name in the arguments.
bool toRect(char** args, QRect& rect) {
  int x = 0, y = 0, width = 0, height = 0;
  if (!toInt(args[1], x) || !toInt(args[2], y) || !toInt(args[3], width) || !toInt(args[4], height) || width <= 0 ||
      height <= 0)
    return false;
  rect = QRect(x, y, width, height);
  return true;
}

int grab(QGuiApplication& app, char** args) {
  QRect rect;
  if (!toRect(args, rect)) return usage();
  QScreen* screen = app.primaryScreen();
  if (!screen) {
    std::fputs("screen_tool: no screen\n", stderr);
    return 1;
  }
  // Window 0 is the root window: the picture holds the frame the window manager drew.
  const QPixmap picture = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(args[0]), "PNG")) {
    std::fprintf(stderr, "screen_tool: cannot save %s\n", args[0]);
    return 1;
  }
  return 0;
}

// Grey levels as qGray weighs red, green and blue.
int printGrey(char** args) {
  QRect rect;
  if (!toRect(args, rect)) return usage();
  const QImage picture(QString::fromLocal8Bit(args[0]));
  if (picture.isNull() || !picture.rect().contains(rect)) {
    std::fprintf(stderr, "screen_tool: no picture at %s, or none that holds that part\n", args[0]);
    return 1;
  }
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x)
      std::printf(x == rect.left() ? "%d" : " %d", qGray(picture.pixel(x, y)));
    std::putchar('\n');
  }
  return 0;
}

int printSelection() {
  const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
  const QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  QGuiApplication app(argc, argv);
  const char* command = argv[1];
  if (std::strcmp(command, "grab") == 0 && argc == 7) return grab(app, argv + 2);
  if (std::strcmp(command, "selection") == 0 && argc == 2) return printSelection();
  if (std::strcmp(command, "grey") == 0 && argc == 7) return printGrey(argv + 2);
  return usage();
}
