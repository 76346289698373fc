// Icon files read without an image-format plugin, which would cost start-up
// time for finding and loading every plugin of that kind.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// The images of an .ico made of uncompressed 32-bit bitmaps, in file order;
// nothing for any other content (PNG images, other depths, damaged files).
std::optional<QList<QImage>> ReadIconImages(const QByteArray& file);

// The icon in the file at path; files that ReadIconImages can't take go to
// Qt's own readers.
QIcon IconFromFile(const QString& path);
