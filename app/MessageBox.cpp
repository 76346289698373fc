/*
 * Shows a message box through a replaceable handler, or through Qt when the handler is empty.
 * ShowMessageBox consults the one static handler that SetMessageBoxHandler swaps.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace {

TMessageBoxHandler& CurrentHandler() {
  static TMessageBoxHandler handler;
  return handler;
}

}  // namespace

int ShowMessageBox(const TMessageBoxRequest& request) {
  if (const TMessageBoxHandler& handler = CurrentHandler()) return handler(request);
  return ExecMessageBox(request);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}

int ExecMessageBox(const TMessageBoxRequest& request) {
  // The box runs its own event loop, in which these widgets may be destroyed; QPointer then turns
  // null and the restore is skipped.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  QMessageBox box(request.Flags & MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon, request.Caption,
                  request.Text, QMessageBox::Ok, request.Owner);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();

  if (active) active->activateWindow();
  if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
  return IDOK;
}

// Compares character codes: "Failed" becomes "Failed.", while a text ending in '.' or '!' stays
// unchanged.
QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}
