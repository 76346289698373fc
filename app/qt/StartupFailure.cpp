#include "StartupFailure.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "Files.h"
#include "MessageBox.h"

namespace {

std::u16string FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1).toStdU16String(); }

std::u16string ExeFileName() { return FileNameOf(QFile::decodeName(QByteArray::fromStdString(ParamStr0()))); }

}  // namespace

TCodeLocation LocateCode(const void* address) {
  Dl_info info{};
  if (address && dladdr(address, &info) && info.dli_fbase) {
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The system names the executable after however it was started; its real file name is what counts.
    Dl_info own{};
    const bool inExecutable =
        dladdr(reinterpret_cast<const void*>(&LocateCode), &own) && own.dli_fbase == info.dli_fbase;
    return {inExecutable || !info.dli_fname ? ExeFileName() : FileNameOf(QFile::decodeName(info.dli_fname)), offset};
  }
  return {ExeFileName(), 0};
}

void ReportStartupFailure() {
  const TFailure failure = CurrentFailure();
  const QString text = QString::fromStdU16String(
      StartupFailureText(QString::fromUtf8(failure.ClassName).toStdU16String(), LocateCode(failure.Address),
                         QString::fromUtf8(failure.Message).toStdU16String()));
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  if (QCoreApplication::instance())
    ShowMessageBox({nullptr, text, QStringLiteral("Application Error"), MB_TASKMODAL | MB_ICONERROR});
  std::_Exit(1);
}
