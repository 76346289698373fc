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
#include <utility>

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
  explicit TQuitReceiver(bool& quitTaken) : quitTaken_(quitTaken) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QuitEvent) return QObject::event(event);
    quitTaken_ = true;
    return true;
  }

 private:
  bool& quitTaken_;
};

}  // namespace

TApplicationPart::TApplicationPart()
    : object(std::make_unique<TQuitReceiver>(quitTaken)), fallbackOwner(std::make_unique<QWidget>(nullptr, Qt::Tool)) {
  ClockStep("hidden objects made");
  // The sizes a title bar and a taskbar show at first; all of them once the
  // main form is shown. The X server takes a window's icon whole, about 2 ms
  // for the larger sizes, and reading them takes time too: both would delay
  // the first window.
  if (QFile::exists(kIcon)) QApplication::setWindowIcon(IconFromFile(kIcon, 64));
  ClockStep("icon set");
}

TApplicationPart::~TApplicationPart() = default;

void TApplicationPart::ShowMainForm(TForm& form) {
  form.Show();
  ClockStep("shown");
  WidgetOf(&form)->activateWindow();
  if (QFile::exists(kIcon)) QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(IconFromFile(kIcon)); });
}

// Qt hands out every pending event at once.
TMessageTaken TApplicationPart::HandleMessage() {
  const bool handled = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
  if (std::exchange(quitTaken, false)) return TMessageTaken::Quit;
  return handled ? TMessageTaken::Handled : TMessageTaken::None;
}

void TApplicationPart::AwaitMessage() {
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplicationPart::Terminate() { QCoreApplication::postEvent(object.get(), new QEvent(QuitEvent)); }

void TApplicationPart::ReleasePointer() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

TNativeWindow TApplicationPart::ActiveWindow() const { return QApplication::activeWindow(); }

// Placed over the area, as the fallback is never shown.
TNativeWindow TApplicationPart::HiddenOwnerOver(const std::optional<TBounds>& area) {
  QWidget* const owner = FallbackOwner();
  if (area) owner->setGeometry(area->Left, area->Top, area->Width, area->Height);
  return owner;
}
