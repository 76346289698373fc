// The application title, derived from the executable's file name.
#pragma once

#include <QString>

// The file name after the last '/', cut at its first '.', lower case after
// the first character (which is kept as it is).
QString TitleFromExeName(const QString& exePath);
