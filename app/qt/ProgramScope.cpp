#include "ProgramScope.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "Random.h"
#include "SessionEnd.h"
#include "StartupFailure.h"

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt ends the process with a fatal message when no platform (no display)
// can be opened; say plainly what is missing and exit instead.
void OnStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (qtDefaultHandler)
      qtDefaultHandler(type, context, message);
    else
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    return;
  }
  std::fprintf(stderr,
               "Tintarama cannot start: no display could be opened. It needs a graphical desktop session "
               "(check that DISPLAY or WAYLAND_DISPLAY is set and the display is running).\n%s\n",
               qPrintable(message));
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

struct TProgramScope::TToolkit {
  std::unique_ptr<QApplication> qt;
};

std::unique_ptr<TProgramScope::TToolkit> TProgramScope::StartToolkit(int& argc, char** argv) {
  InstallLastResortHandler(ReportStartupFailure);
  Randomize();  // once, before any window exists
  // Past a file-size limit the kernel would kill us; ignored, the write fails
  // instead and the user sees "Stream write error." in the window.
  std::signal(SIGXFSZ, SIG_IGN);

  ClaimSessionSignals();  // before Qt starts any thread

  auto toolkit = std::make_unique<TToolkit>();
  qtDefaultHandler = qInstallMessageHandler(OnStartupMessage);
  toolkit->qt = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(qtDefaultHandler);

  QGuiApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QStringLiteral("tintarama"));
  InstallSessionEndHandling(toolkit->qt.get());
  return toolkit;
}

TProgramScope::TProgramScope(int& argc, char** argv) : toolkit_(StartToolkit(argc, argv)) {}

TProgramScope::~TProgramScope() = default;
