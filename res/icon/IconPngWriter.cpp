// Writes each image of the program's icon as a PNG file in the layout of an
// icon theme, for desktops that take their launchers' icons from one.
//
// Usage: IconPngWriter <icon.ico> <theme-folder> <icon-name>
// writes <theme-folder>/<N>x<N>/apps/<icon-name>.png for every image.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: IconPngWriter <icon.ico> <theme-folder> <icon-name>\n");
    return 2;
  }
  const QString iconPath = QString::fromLocal8Bit(argv[1]);
  const QDir theme(QString::fromLocal8Bit(argv[2]));
  const QString name = QString::fromLocal8Bit(argv[3]);

  QImageReader reader(iconPath, "ico");
  const int count = reader.imageCount();
  if (count <= 0) {
    std::fprintf(stderr, "IconPngWriter: cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  for (int index = 0; index < count; ++index) {
    if (!reader.jumpToImage(index)) return 1;
    const QImage image = reader.read();
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "IconPngWriter: image %d of %s is not square\n", index, argv[1]);
      return 1;
    }
    const QString folder = QStringLiteral("%1x%1/apps").arg(image.width());
    const QString file = theme.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (!theme.mkpath(folder) || !image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
      std::fprintf(stderr, "IconPngWriter: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
