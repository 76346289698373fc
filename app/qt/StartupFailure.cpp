/*
 * Reports a failed start on stderr and tells whether a message box could show it too.
 */
#include "StartupFailure.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

void EchoStartupFailure(const std::u16string& text) {
  std::fputs(QString::fromStdU16String(text).toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

bool StartupFailureBoxCanShow() { return QCoreApplication::instance() != nullptr; }
