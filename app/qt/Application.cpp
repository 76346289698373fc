#include "Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

#include "ErrorText.h"
#include "Errors.h"
#include "Files.h"
#include "IconFile.h"
#include "Title.h"

TApplication* Application = nullptr;

namespace {

const QEvent::Type QuitEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

TApplication::TApplication()
    : Title(QString::fromStdU16String(
          TitleFromExeName(QFile::decodeName(QByteArray::fromStdString(ParamStr0())).toStdU16String()))),
      fallbackOwner_(std::make_unique<QWidget>(nullptr, Qt::Tool)) {
  const QString icon = QStringLiteral(":/icons/MAINICON.ico");
  if (QFile::exists(icon)) QApplication::setWindowIcon(IconFromFile(icon));
}

// The forms go before the window that owns boxes while none of theirs is active.
TApplication::~TApplication() { forms_.Clear(); }

void TApplication::Run() {
  if (TForm* const mainForm = MainForm()) {
    mainForm->Show();
    mainForm->activateWindow();
  }
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  while (!terminated_) {
    try {
      dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } catch (...) {
      HandleException(this);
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
  MessageBox(QString::fromStdU16String(ErrorBoxText(message.toStdU16String())), Title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const QString& Text, const QString& Caption, int Flags) {
  QWidget* owner = QApplication::activeWindow();
  if (!owner) {
    // Centred on the screen, as the fallback is never shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      fallbackOwner_->setGeometry(screen->availableGeometry());
    owner = fallbackOwner_.get();
  }
  return ShowMessageBox({owner, Text, Caption, Flags});
}

void TApplication::Terminate() { QCoreApplication::postEvent(this, new QEvent(QuitEvent)); }

bool TApplication::event(QEvent* event) {
  if (event->type() == QuitEvent) {
    terminated_ = true;
    return true;
  }
  return QObject::event(event);
}
