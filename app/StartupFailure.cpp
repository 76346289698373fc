#include "StartupFailure.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "Errors.h"
#include "Files.h"
#include "MessageBox.h"

namespace {

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString ExeFileName() { return FileNameOf(QFile::decodeName(QByteArray::fromStdString(ParamStr0()))); }

QString Demangled(const char* name) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return QString::fromUtf8(status == 0 && plain ? plain.get() : name);
}

struct TFailure {
  QString ClassName;
  QString Message;
  const void* Address = nullptr;
};

TFailure CurrentFailure() {
  TFailure failure;
  try {
    throw;
  } catch (const Exception& error) {
    failure = {QString::fromUtf8(error.ClassName()), QString::fromUtf8(error.Message()), error.RaiseAddress()};
  } catch (const std::exception& error) {
    failure = {Demangled(typeid(error).name()), QString::fromUtf8(error.what()), nullptr};
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    failure = {type ? Demangled(type->name()) : QStringLiteral("Exception"), QString(), nullptr};
  }
  return failure;
}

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

QString StartupFailureText(const QString& className, const TCodeLocation& where, const QString& message) {
  const QString offset = QString::number(static_cast<qulonglong>(where.Offset), 16).toUpper().rightJustified(8, u'0');
  const QString fullStop = !message.isEmpty() && message.back() != u'.' ? QStringLiteral(".") : QString();
  return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4%5\r\n")
      .arg(className, where.Module, offset, message, fullStop);
}

void InstallLastResortHandler() {
  std::set_terminate([] {
    if (!std::current_exception()) std::abort();  // ended for another reason than an error
    ReportStartupFailure();
  });
}

void ReportStartupFailure() {
  const TFailure failure = CurrentFailure();
  const QString text = StartupFailureText(failure.ClassName, LocateCode(failure.Address), failure.Message);
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  if (QCoreApplication::instance())
    ShowMessageBox({nullptr, text, QStringLiteral("Application Error"), MB_TASKMODAL | MB_ICONERROR});
  std::_Exit(1);
}
