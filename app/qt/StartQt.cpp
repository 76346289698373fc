#include "QtFrontEnd.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "OperatingSystem.h"
#include "Paths.h"
#include "RetellToScreenReader.h"
#include "SessionEnd.h"
#include "StepClock.h"

namespace {

QtMessageHandler qtDefaultHandler = nullptr;
bool x11Chosen = false;

// The window places itself on the screen, which a Wayland client may not do:
// unless the user chose a platform, it runs on X11, under Wayland through
// XWayland. The archive carries no Wayland platform, so without this Qt would
// warn at every start under Wayland that it found none.
void ChooseX11UnlessTheUserChose() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  qputenv("QT_QPA_PLATFORM", "xcb");
  x11Chosen = true;
}

// Qt's messages while it starts, held back: if no display can be opened, Qt
// warns that it could not connect and ends the process with a fatal message
// that suggests reinstalling, which would not help. The user then sees only
// the program's line saying what is missing. Any other failure to start (a
// platform plugin that cannot load, say) is told in Qt's own words, which
// name the cause; once Qt is up the held messages go on to Qt's handler.
// Qt may log from its own threads, hence the lock.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::mutex heldLock;
std::vector<HeldMessage> heldMessages;

void PassOnHeldMessages() {
  const std::lock_guard<std::mutex> held(heldLock);
  for (const HeldMessage& message : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     message.category.isEmpty() ? nullptr : message.category.data());
    if (qtDefaultHandler)
      qtDefaultHandler(message.type, context, message.text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(message.type, context, message.text)));
  }
  heldMessages.clear();
}

bool NoDisplayWasReached() {
  const std::lock_guard<std::mutex> held(heldLock);
  return std::any_of(heldMessages.begin(), heldMessages.end(), [](const HeldMessage& message) {
    return message.text.contains(QLatin1String("could not connect to display"), Qt::CaseInsensitive);
  });
}

void OnStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    const std::lock_guard<std::mutex> held(heldLock);
    heldMessages.push_back({type, QByteArray(context.category), message});
    return;
  }
  if (!NoDisplayWasReached()) {
    std::fputs("Tintarama cannot start: Qt could not start its platform.\n", stderr);
    PassOnHeldMessages();
    std::fprintf(stderr, "%s\n", qPrintable(message));
  } else if (x11Chosen) {
    std::fputs(
        "Tintarama cannot start: no X11 display could be opened. It needs an X11 desktop session, or XWayland "
        "under Wayland (check that DISPLAY is set and the X server is running).\n",
        stderr);
  } else {
    std::fputs(
        "Tintarama cannot start: no display could be opened. It needs a graphical desktop session (check that the "
        "display QT_QPA_PLATFORM names is running).\n",
        stderr);
  }
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

std::shared_ptr<void> StartQt(int& argc, char** argv) {
  // The user sees "Stream write error." in the window instead.
  platform::IgnoreFileSizeLimitSignal();

  ClaimSessionSignals();  // before Qt starts any thread

  // The window is small, so on X11 its pixels go to the server within the
  // request. Through shared memory Qt would wait for the server to have read
  // them before it paints the same place again: a round trip per frame of
  // the progress bar.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");

  ChooseX11UnlessTheUserChose();
  // The portable archive's libraries that the system may lack, chosen before
  // Qt's platform plugin needs them.
  const std::string executable = platform::ExecutablePath();
  platform::LoadLibrariesPreferringTheSystems(executable.substr(0, FolderLength(executable)) + "lib/optional");
  qtDefaultHandler = qInstallMessageHandler(OnStartupMessage);
  ClockStep("signals claimed");
  auto qt = std::make_shared<QApplication>(argc, argv);
  ClockStep("Qt started");
  qInstallMessageHandler(qtDefaultHandler);
  PassOnHeldMessages();

  QGuiApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QStringLiteral("tintarama"));
  InstallSessionEndHandling(qt.get());
  RetellToScreenReaderWhenItComes();
  return qt;
}
