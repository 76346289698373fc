#include "Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

#include "ApplicationToolkit.h"
#include "ErrorText.h"
#include "Errors.h"
#include "Files.h"
#include "Form.h"
#include "FormToolkit.h"
#include "IconFile.h"
#include "MessageBox.h"
#include "Title.h"

TApplication* Application = nullptr;

namespace {

const QEvent::Type QuitEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Takes the quit that Terminate posts, in whichever loop runs.
class TQuitReceiver : public QObject {
 public:
  explicit TQuitReceiver(bool& terminated) : terminated_(terminated) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QuitEvent) {
      terminated_ = true;
      return true;
    }
    return QObject::event(event);
  }

 private:
  bool& terminated_;
};

}  // namespace

TApplication::TToolkit::TToolkit(TApplication& application)
    : object(std::make_unique<TQuitReceiver>(application.terminated_)),
      fallbackOwner(std::make_unique<QWidget>(nullptr, Qt::Tool)) {}

TApplication::TToolkit::~TToolkit() = default;

std::u16string TApplication::LowerCase(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toLower().toStdU16String();
}

TApplication::TApplication()
    : Title(TitleFromExeName(QFile::decodeName(QByteArray::fromStdString(ParamStr0())).toStdU16String(), LowerCase)),
      toolkit_(std::make_unique<TToolkit>(*this)) {
  const QString icon = QStringLiteral(":/icons/MAINICON.ico");
  if (QFile::exists(icon)) QApplication::setWindowIcon(IconFromFile(icon));
}

// The forms go before the window that owns boxes while none of theirs is active.
TApplication::~TApplication() { forms_.Clear(); }

TObject* TApplication::Object() const { return toolkit_.get(); }

void TApplication::MainFormCreated() {}

void TApplication::Run() {
  if (TForm* const mainForm = MainForm()) {
    mainForm->Show();
    WidgetOf(mainForm)->activateWindow();
  }
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  while (!terminated_) {
    try {
      dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } catch (...) {
      HandleException(Object());
    }
  }
}

void TApplication::ProcessMessages() {
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  while (dispatcher->processEvents(QEventLoop::AllEvents)) {
  }
}

void TApplication::HandleException(TObject* /*Sender*/) {
  if (!std::current_exception()) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  ShowCurrentError([this](const std::exception& error) { ShowException(error); });
}

void TApplication::ShowException(const std::exception& E) {
  // Our errors keep their whole text, a NUL typed into the count field included.
  const auto* error = dynamic_cast<const Exception*>(&E);
  const QString message =
      error ? QString::fromUtf8(error->Message().data(), static_cast<qsizetype>(error->Message().size()))
            : QString::fromUtf8(E.what());
  MessageBox(ErrorBoxText(message.toStdU16String()), Title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags) {
  QWidget* owner = QApplication::activeWindow();
  if (!owner) {
    // Centred on the screen, as the fallback is never shown.
    QWidget* const fallbackOwner = toolkit_->FallbackOwner();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      fallbackOwner->setGeometry(screen->availableGeometry());
    owner = fallbackOwner;
  }
  return ShowMessageBox({owner, QString::fromStdU16String(Text), QString::fromStdU16String(Caption), Flags});
}

void TApplication::Terminate() { QCoreApplication::postEvent(toolkit_->object.get(), new QEvent(QuitEvent)); }
