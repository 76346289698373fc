#include "SessionEnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>

#include "OperatingSystem.h"
#include "ProgramScope.h"

namespace {

int sessionSignals = -1;  // a signalfd; -1 until claimed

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
  if (sessionSignals < 0) sessionSignals = platform::ClaimTerminationSignals();
}

void InstallSessionEndHandling(QObject* parent) {
  if (sessionSignals >= 0) {
    // Readable as soon as a signal is sent, whichever thread runs meanwhile.
    auto* notifier = new QSocketNotifier(sessionSignals, QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { EndSession(); });
  }
  QCoreApplication::instance()->installEventFilter(new TQuitListener(parent));
}
