#include "IconFile.h"

#include <QFile>
#include <QPixmap>
#include <QSysInfo>
#include <QtEndian>
#include <cstring>

namespace {

constexpr qsizetype kDirectoryHeader = 6, kDirectoryEntry = 16, kInfoHeader = 40;

}  // namespace

std::optional<QList<QImage>> ReadIconImages(const QByteArray& file, int widest) {
  // Stored pixels are blue, green, red, alpha: the bytes of a little-endian ARGB32 word.
  if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return std::nullopt;
  const auto* data = reinterpret_cast<const uchar*>(file.constData());
  const qsizetype size = file.size();
  if (size < kDirectoryHeader || qFromLittleEndian<quint16>(data) != 0 || qFromLittleEndian<quint16>(data + 2) != 1)
    return std::nullopt;
  const int count = qFromLittleEndian<quint16>(data + 4);
  if (count == 0 || size < kDirectoryHeader + count * kDirectoryEntry) return std::nullopt;

  QList<QImage> images;
  for (int index = 0; index < count; ++index) {
    const uchar* entry = data + kDirectoryHeader + index * kDirectoryEntry;
    const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
    const qsizetype offset = qFromLittleEndian<quint32>(entry + 12);
    if (offset > size - kInfoHeader) return std::nullopt;
    const uchar* header = data + offset;
    const qsizetype headerSize = qFromLittleEndian<quint32>(header);
    // The stored height counts the colour rows and the mask rows.
    if (headerSize < kInfoHeader || qFromLittleEndian<qint32>(header + 4) != width ||
        qFromLittleEndian<qint32>(header + 8) != 2 * height || qFromLittleEndian<quint16>(header + 14) != 32 ||
        qFromLittleEndian<quint32>(header + 16) != 0)
      return std::nullopt;
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (headerSize > size - offset || rowBytes * height > size - offset - headerSize) return std::nullopt;
    if (width > widest) continue;

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) return std::nullopt;
    const uchar* rows = header + headerSize;
    for (int row = 0; row < height; ++row)  // bottom row first
      std::memcpy(image.scanLine(height - 1 - row), rows + row * rowBytes, static_cast<std::size_t>(rowBytes));
    images.append(image);
  }
  return images;
}

QIcon IconFromFile(const QString& path, int widest) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QIcon(path);
  // Read in place where the file can be mapped (an uncompressed resource is).
  const uchar* mapped = file.map(0, file.size());
  const std::optional<QList<QImage>> images = ReadIconImages(
      mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()) : file.readAll(), widest);
  if (!images) return QIcon(path);
  QIcon icon;
  // Kept as they are stored, unpremultiplied: the X window system takes a
  // window's icon in that form, so nothing is converted there either.
  for (const QImage& image : *images) icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
  return icon;
}
