#include "Title.h"

QString TitleFromExeName(const QString& exePath) {
  QString name = exePath.mid(exePath.lastIndexOf(u'/') + 1);
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  // The first character may be a surrogate pair; it stays whole and unchanged.
  const qsizetype first = name.size() > 1 && name[0].isHighSurrogate() && name[1].isLowSurrogate() ? 2 : 1;
  return name.left(first) + name.mid(first).toLower();
}
