#include "Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ApplicationToolkit.h"
#include "Form.h"
#include "FormToolkit.h"
#include "IconFile.h"
#include "StepClock.h"

namespace {

const QString kIcon = QStringLiteral(":/icons/MAINICON.ico");

const QEvent::Type QuitEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Takes the quit that Terminate posts, in whichever loop runs.
class TQuitReceiver : public QObject {
 public:
  explicit TQuitReceiver(bool& terminated) : terminated_(terminated) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QuitEvent) return QObject::event(event);
    terminated_ = true;
    return true;
  }

 private:
  bool& terminated_;
};

}  // namespace

TApplication::TToolkit::TToolkit(TApplication& application)
    : object(std::make_unique<TQuitReceiver>(application.terminated_)),
      fallbackOwner(std::make_unique<QWidget>(nullptr, Qt::Tool)) {
  ClockStep("hidden objects made");
  // The sizes a title bar and a taskbar show at first; all of them once the
  // main form is shown. The X server takes a window's icon whole, about 2 ms
  // for the larger sizes, and reading them takes time too: both would delay
  // the first window.
  if (QFile::exists(kIcon)) QApplication::setWindowIcon(IconFromFile(kIcon, 64));
  ClockStep("icon set");
}

TApplication::TToolkit::~TToolkit() = default;

void TApplication::TToolkit::ShowMainForm(TForm& form) {
  form.Show();
  ClockStep("shown");
  WidgetOf(&form)->activateWindow();
  if (QFile::exists(kIcon)) QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(IconFromFile(kIcon)); });
}

bool TApplication::TToolkit::HandleMessage() {
  return QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
}

void TApplication::TToolkit::AwaitMessage() {
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::TToolkit::Terminate() { QCoreApplication::postEvent(object.get(), new QEvent(QuitEvent)); }

void TApplication::TToolkit::ReleasePointer() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

TNativeWindow TApplication::TToolkit::ActiveWindow() const { return QApplication::activeWindow(); }

// Placed over the area, as the fallback is never shown.
TNativeWindow TApplication::TToolkit::HiddenOwnerOver(const std::optional<TBounds>& area) {
  QWidget* const owner = FallbackOwner();
  if (area) owner->setGeometry(area->Left, area->Top, area->Width, area->Height);
  return owner;
}
