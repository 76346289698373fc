// Icon files read without an image-format plugin, which would cost start-up
// time for finding and loading every plugin of that kind.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// The images of an .ico made of uncompressed 32-bit bitmaps, in file order,
// those no wider than widest only; nothing for any other content (PNG
// images, other depths, damaged files).
std::optional<QList<QImage>> ReadIconImages(const QByteArray& file, int widest = 256);

// The icon in the file at path, in its sizes no wider than widest; files that
// ReadIconImages can't take go to Qt's own readers, in all their sizes.
QIcon IconFromFile(const QString& path, int widest = 256);
