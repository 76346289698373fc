/*
 * Joins a form to the Qt window that shows it. The TFormPart methods turn the form's settings into
 * a font, title, flags and size, wire up the finished controls, and convert between the window's
 * outer frame and the client area. The TFormWindow methods carry events the other way: showing,
 * closing, activation and dialog keys are handed to the form, which decides. Key handling depends
 * on ControlsMade, which installs the window as event filter on itself and on each control.
 */
#include "Form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <utility>

#include "ControlAccessible.h"
#include "FormFont.h"
#include "FormToolkit.h"
#include "FrameExtents.h"
#include "StdCtrlsToolkit.h"

TFormPart::TFormPart(TForm& owner) : Window(std::make_unique<TFormWindow>(owner)) { InstallControlAccessible(); }

TFontMeasure TFormPart::SetFormFont(const TWindowSettings& settings) {
  QWidget* const window = Window.get();
  // The font keeps its point size on a screen of another resolution; with
  // Qt's own high-DPI scaling at work the screen reports the design's 96.
  const int dpi = window->screen() ? qRound(window->screen()->logicalDotsPerInchY()) : settings.PixelsPerInch;
  const int fontHeight = ScaledFontHeight(settings, dpi);
  const QString family = QString::fromStdU16String(settings.FontName);
  // QFont ignores a pixel size of zero or less, so the scaled height has to be negative here: -11
  // gives a font of 11 pixels.
  const QFont font = FormFont(family, -fontHeight);
  window->setFont(font);
  TFontMeasure measure;
  measure.TextHeight = TextHeight(font);
  // Sizes taken from text hold for the designed font (family and height) only.
  measure.SizeToText = !(fontHeight == settings.FontHeight && HasFamily(family));
  // Captures the font by value, so the function can still be called after this method has
  // returned.
  measure.TextWidth = [font](std::u16string_view text) {
    return QFontMetrics(font).horizontalAdvance(QString::fromStdU16String(std::u16string(text)));
  };
  return measure;
}

void TFormPart::MakeWindow(const std::string& /*formClass*/, const TWindowSettings& settings, TSize clientSize) {
  TFormWindow* const window = Window.get();
  window->setWindowTitle(QString::fromStdU16String(settings.Caption));
  window->resize(clientSize.Width, clientSize.Height);
  // CustomizeWindowHint drops Qt's default title bar hints, so each button has to be asked for by
  // its own setting.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (settings.SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (settings.MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (settings.MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  window->setWindowFlags(flags);
  // Pins the size that resize set above, so it has to come after it.
  if (!settings.Sizeable) window->setFixedSize(window->size());
  if (settings.ButtonFaceBackground) {
    window->setBackgroundRole(QPalette::Button);
    window->setAutoFillBackground(true);
  }
}

void TFormPart::ControlsMade(const TFormDescription& description, const std::vector<TControl*>& controls,
                             const std::vector<TControl*>& tabOrder) {
  TFormWindow* const window = Window.get();
  for (TControl* control : controls) WidgetOf(control)->setObjectName(QString::fromStdString(control->Name));
  // A label's buddy is the control it names to assistive technology.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // The index is shared: controls must be in the order of the description's list.
    const std::string buddy = description.Form.Controls[i].Text("buddy");
    auto* label = qobject_cast<QLabel*>(WidgetOf(controls[i]));
    for (TControl* control : controls)
      if (label && control->Name == buddy) label->setBuddy(WidgetOf(control));
  }
  // Qt chains pairs, so A, B, C takes the calls (A, B) and then (B, C); fewer than two controls
  // need none.
  for (std::size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(WidgetOf(tabOrder[i - 1]), WidgetOf(tabOrder[i]));
  window->installEventFilter(window);
  for (TControl* control : controls) WidgetOf(control)->installEventFilter(window);
}

TFormWindow::TFormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

// With margins of 1 left, right and below and 25 above, a 300 by 200 client area gives an outer
// size of 302 by 226 and an offset of (1, 25); MoveWindowTo adds that offset back.
TWindowFrame TFormPart::WindowFrame() const {
  QWidget* const window = Window.get();
  const QMargins frame = ExpectedFrameMargins(window);
  const QSize outerSize = window->size().grownBy(frame);
  return {{outerSize.width(), outerSize.height()}, {frame.left(), frame.top()}};
}

void TFormPart::MoveWindowTo(TPoint at, const TWindowFrame& frame) {
  QWidget* const window = Window.get();
  // Qt places a window by its client area.
  window->setGeometry(QRect(QPoint(at.X + frame.ClientOffset.X, at.Y + frame.ClientOffset.Y), window->size()));
}

void TFormWindow::setVisible(bool visible) {
  // Placed before Qt maps the window, so that it does not appear elsewhere first.
  if (visible) form_.PlaceBeforeShown();
  QWidget::setVisible(visible);
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  // An accepted close event would make Qt hide the window itself; ignoring it leaves the outcome
  // to the form.
  event->ignore();
  form_.Close();
}

// Every key pressed in the window or one of its controls passes the form's
// keyboard rules first. The window that becomes active gives the focus as the
// form says, for the reason Qt gives it then, before Qt would.
bool TFormWindow::eventFilter(QObject* watched, QEvent* event) {
  // Qt passes WindowActivate on to child widgets too, and they are filtered here as well, hence
  // the test for the window itself.
  if (event->type() == QEvent::WindowActivate && watched == this) {
    if (TControl* focus = form_.FocusOnActivation(form_.ControlWithWindow(focusWidget())))
      WidgetOf(focus)->setFocus(Qt::ActiveWindowFocusReason);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  static const std::pair<int, TDialogKey> kKeys[] = {
      {Qt::Key_Tab, TDialogKey::Tab},      {Qt::Key_Backtab, TDialogKey::Tab}, {Qt::Key_Left, TDialogKey::Left},
      {Qt::Key_Right, TDialogKey::Right},  {Qt::Key_Up, TDialogKey::Up},       {Qt::Key_Down, TDialogKey::Down},
      {Qt::Key_Return, TDialogKey::Enter}, {Qt::Key_Enter, TDialogKey::Enter}, {Qt::Key_Escape, TDialogKey::Escape}};
  const auto* key = static_cast<QKeyEvent*>(event);
  for (const auto& [qtKey, dialogKey] : kKeys) {
    if (key->key() != qtKey) continue;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // True keeps the key from the control, false lets it through. Qt reports Shift+Tab as
    // Key_Backtab, which becomes Tab with shift set.
    return form_.UseDialogKey(dialogKey,
                              {qtKey == Qt::Key_Backtab || modifiers.testFlag(Qt::ShiftModifier),
                               modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier)},
                              form_.ControlWithWindow(qobject_cast<QWidget*>(watched)));
  }
  return false;
}
