/*
 * Runs a modal message box with a single OK button, then puts activation and keyboard focus back
 * where they were.
 */
#include "QtFrontEnd.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "WindowName.h"

int ExecQtMessageBox(const TMessageBoxRequest& request) {
  // Either widget may be destroyed while the box runs its event loop; a QPointer then reads null
  // and the restoring below skips it.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  QMessageBox box(request.Flags & MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdU16String(request.Caption), QString::fromStdU16String(request.Text), QMessageBox::Ok,
                  static_cast<QWidget*>(request.Owner));
  // Without this Qt guesses the format, and text that looks like markup would be rendered as such.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  KeepEmptyTitleEmpty(&box);  // the caption of a program named ".hidden"
  box.exec();

  if (active) active->activateWindow();
  if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
  return IDOK;
}
