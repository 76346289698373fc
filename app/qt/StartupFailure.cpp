/*
 * Places a code address in its loaded module, and reports a fatal start-up error before ending the
 * process.
 */
#include "StartupFailure.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "MessageBox.h"

TModulePlace ModuleAt(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return {};
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  Dl_info own{};
  // Sharing this function's load base means the same module: its name stays empty. Address 0x7f10
  // with base 0x7000 gives offset 0xf10.
  const bool inExecutable = dladdr(reinterpret_cast<const void*>(&ModuleAt), &own) && own.dli_fbase == info.dli_fbase;
  if (inExecutable || !info.dli_fname) return {{}, offset};
  return {QFile::decodeName(info.dli_fname).toStdU16String(), offset};
}

void ShowStartupFailure(const std::u16string& text) {
  std::fputs(QString::fromStdU16String(text).toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // A box needs the application object; before that exists, stderr alone carries the text.
  if (QCoreApplication::instance()) ShowMessageBox({nullptr, text, u"Application Error", MB_TASKMODAL | MB_ICONERROR});
  std::_Exit(1);
}
