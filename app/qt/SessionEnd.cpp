#include "SessionEnd.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

namespace {

int sessionSignals = -1;  // a signalfd; -1 until claimed

sigset_t SessionSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&set, signal);
  return set;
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

void ClaimSessionSignals() {
  if (sessionSignals >= 0) return;
  // Blocked here, before any thread exists, the signals stay blocked in every
  // thread, and no thread runs a handler for them: they wait in the process
  // until the event loop reads them. A handler would run in whichever thread
  // the kernel picks, which a busy machine may leave waiting while the run
  // writes on.
  const sigset_t set = SessionSignalSet();
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  sessionSignals = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (sessionSignals < 0) {
    std::perror("Tintarama: termination signals can't be read");
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // so that they end the program as by default
  }
}

void InstallSessionEndHandling(QObject* parent) {
  if (sessionSignals >= 0) {
    // Readable as soon as a signal is sent, whichever thread runs meanwhile.
    auto* notifier = new QSocketNotifier(sessionSignals, QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { EndSession(); });
  }
  QCoreApplication::instance()->installEventFilter(new TQuitListener(parent));
}

void EndSession() {
  // Every picture written so far is complete and closed; nothing else is kept,
  // and the display server takes our windows away with the connection.
  std::fflush(nullptr);
  std::_Exit(0);
}
