#include "FormFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>
#include <cstdint>
#include <optional>

namespace {

// By its own name: QFontDatabase::hasFamily first runs the name through
// fontconfig's substitution rules, about a million instructions a call, and
// a family that a rule puts in its place is not the family asked for anyway.
bool InDatabase(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

// Wine's Tahoma, free to pass on: the copy that travels with the program in
// fonts/ beside its executable, else the one Wine's fonts installed.
void RegisterTahoma() {
  static const bool registered = [] {
    if (InDatabase(QStringLiteral("Tahoma"))) return true;
    const QString candidates[] = {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/tahoma.ttf"),
                                  QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")};
    for (const QString& tahoma : candidates)
      if (QFile::exists(tahoma) && QFontDatabase::addApplicationFont(tahoma) != -1) return true;
    return false;
  }();
  (void)registered;
}

}  // namespace

bool HasFamily(const QString& family) {
  RegisterTahoma();
  return InDatabase(family);
}

QFont FormFont(const QString& family, int pixelSize) {
  QFont font;
  if (HasFamily(family)) {
    font.setFamily(family);
  } else {
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::SemiCondensed);
  }
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

namespace {

struct TWindowsMetrics {
  int ascent;
  int descent;
};

// From the font's OS/2 and head tables; nothing when it has none.
std::optional<TWindowsMetrics> WindowsMetrics(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  constexpr int winAscentAt = 74, winDescentAt = 76, unitsPerEmAt = 18;
  if (!raw.isValid() || os2.size() < winDescentAt + 2 || head.size() < unitsPerEmAt + 2) return std::nullopt;
  const int unitsPerEm = qFromBigEndian<quint16>(head.constData() + unitsPerEmAt);
  const double pixelsPerEm = raw.pixelSize();
  if (unitsPerEm <= 0 || pixelsPerEm <= 0) return std::nullopt;
  const double scale = pixelsPerEm / unitsPerEm;
  return TWindowsMetrics{qRound(qFromBigEndian<quint16>(os2.constData() + winAscentAt) * scale),
                         qRound(qFromBigEndian<quint16>(os2.constData() + winDescentAt) * scale)};
}

}  // namespace

int TextHeight(const QFont& font) {
  const std::optional<TWindowsMetrics> metrics = WindowsMetrics(font);
  return metrics ? metrics->ascent + metrics->descent : QFontMetrics(font).height();
}

int TextAscent(const QFont& font) {
  const std::optional<TWindowsMetrics> metrics = WindowsMetrics(font);
  return metrics ? metrics->ascent : QFontMetrics(font).ascent();
}
