#include "SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void OnSessionSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  const ssize_t written = write(signalPipe[1], &byte, 1);
  (void)written;  // a full pipe already holds a wake-up
  errno = savedErrno;
}

// The session manager's end arrives as a Quit event for the application.
class TQuitListener : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) EndSession();
    return false;
  }
};

}  // namespace

void InstallSessionEndHandling(QObject* parent) {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("Tintarama: no pipe for termination signals");
    return;
  }
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { EndSession(); });

  struct sigaction action {};
  action.sa_handler = OnSessionSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);

  QCoreApplication::instance()->installEventFilter(new TQuitListener(parent));
}

void EndSession() {
  // Every picture written so far is complete and closed; nothing else is kept,
  // and the display server takes our windows away with the connection.
  std::fflush(nullptr);
  std::_Exit(0);
}
