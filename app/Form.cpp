#include "Form.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

#include "Application.h"
#include "Errors.h"
#include "FormFont.h"
#include "FormReader.h"
#include "Placement.h"

namespace {

// To assistive technology a form is a window of its own (a frame), not a
// pane, so a screen reader announces its caption as it does any window's.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
  auto* const form = qobject_cast<TForm*>(object);
  return form && form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

TForm::TForm(TObject* AOwner) : QWidget(nullptr), owner_(AOwner) {
  static const bool accessibleAsWindow = (QAccessible::installFactory(FormAccessible), true);
  (void)accessibleAsWindow;
}

void TForm::InitInheritedComponent(const std::vector<TPublishedField>& fields,
                                   const std::vector<TPublishedMethod>& methods) {
  const QString resourceName = QString::fromLatin1(metaObject()->className()).toUpper();
  ReadDescription(resourceName, fields);
  BindEvents(methods);
  ApplyWindowSettings();
}

void TForm::ReadDescription(const QString& resourceName, const std::vector<TPublishedField>& fields) {
  QFile description(QStringLiteral(":/forms/") + resourceName);
  if (!description.open(QIODevice::ReadOnly))
    throw EResNotFound("Resource " + resourceName.toStdString() + " not found");
  if (const QString problem = ReadFormDescription(*this, fields, description); !problem.isEmpty())
    throw Exception("Error reading " + resourceName.toStdString() + ": " + problem.toStdString());
}

void TForm::BindEvents(const std::vector<TPublishedMethod>& methods) {
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    const QString name = button->property("OnClick").toString();
    if (name.isEmpty()) continue;
    const auto method =
        std::find_if(methods.begin(), methods.end(), [&](const TPublishedMethod& m) { return m.Name == name; });
    if (method == methods.end())
      throw Exception("Error reading " + button->objectName().toStdString() + ".OnClick: no handler " +
                      name.toStdString());
    connect(button, &QAbstractButton::clicked, this, [this, call = method->Call, button] { Dispatch(call, button); });
  }
}

// Every handler that a form dispatches runs inside this trap: an error must
// not reach Qt's code below, and the loop that dispatched goes on after the
// error box.
void TForm::Dispatch(const std::function<void(TObject*)>& handler, TObject* sender) {
  try {
    handler(sender);
  } catch (...) {
    Application->HandleException(sender);
  }
}

void TForm::ApplyWindowSettings() {
  const auto setting = [this](const char* name, const QVariant& fallback) {
    const QVariant value = property(name);
    return value.isValid() ? value : fallback;
  };
  const int designDpi = setting("PixelsPerInch", 96).toInt();
  const int designTextHeight = setting("TextHeight", 13).toInt();
  const QString family = setting("FontName", QStringLiteral("Tahoma")).toString();
  const int designFontHeight = -setting("FontHeight", -11).toInt();

  // The font keeps its point size on a screen of another resolution; with
  // Qt's own high-DPI scaling at work the screen reports the design's 96.
  const int dpi = screen() ? qRound(screen()->logicalDotsPerInchY()) : designDpi;
  const int fontHeight = dpi == designDpi ? designFontHeight : MulDiv(designFontHeight, dpi, designDpi);
  const QFont font = FormFont(family, fontHeight);
  setFont(font);

  const int textHeight = TextHeight(font);
  if (textHeight != designTextHeight) ScaleControls(textHeight, designTextHeight);
  // Sizes taken from text hold for the designed font only.
  if (textHeight != designTextHeight || fontHeight != designFontHeight || !HasFamily(family))
    AutoSizeControls(textHeight);

  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  const QString borderIcons = setting("BorderIcons", QStringLiteral("biSystemMenu,biMinimize,biMaximize")).toString();
  if (borderIcons.contains(QLatin1String("biSystemMenu")))
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (borderIcons.contains(QLatin1String("biMinimize"))) flags |= Qt::WindowMinimizeButtonHint;
  if (borderIcons.contains(QLatin1String("biMaximize"))) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);

  const QString borderStyle = setting("BorderStyle", QStringLiteral("bsSizeable")).toString();
  if (borderStyle == QLatin1String("bsSingle") || borderStyle == QLatin1String("bsDialog")) setFixedSize(size());

  if (setting("Color", QString()).toString() == QLatin1String("clBtnFace")) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
  }
  centreWhenShown_ = setting("Position", QString()).toString() == QLatin1String("poScreenCenter");
}

// Edges of every control and the client size, times multiplier / divider.
void TForm::ScaleControls(int multiplier, int divider) {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect g = control->geometry();
    const int left = MulDiv(g.left(), multiplier, divider);
    const int top = MulDiv(g.top(), multiplier, divider);
    const int right = MulDiv(g.left() + g.width(), multiplier, divider);
    const int bottom = MulDiv(g.top() + g.height(), multiplier, divider);
    control->setGeometry(left, top, right - left, bottom - top);
  }
  resize(MulDiv(width(), multiplier, divider), MulDiv(height(), multiplier, divider));
}

// Labels fit their text; a single-line edit is as high as a line of text
// plus its border (eight one-pixel lines).
void TForm::AutoSizeControls(int textHeight) {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* label = qobject_cast<QLabel*>(control))
      label->resize(QFontMetrics(label->font()).horizontalAdvance(label->text()), textHeight);
    else if (qobject_cast<QLineEdit*>(control))
      control->resize(control->width(), textHeight + 8);
  }
}

void TForm::setVisible(bool visible) {
  if (visible && centreWhenShown_ && !isVisible()) {
    centreWhenShown_ = false;  // once; the user may move it afterwards
    const QMargins frame = ExpectedFrameMargins(this);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint outer =
        CentredPosition(primary->availableGeometry(), size().grownBy(frame), primary->virtualGeometry().topLeft());
    setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), size()));  // the client area's place
  }
  QWidget::setVisible(visible);
}

void TForm::Close() {
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else
    hide();
}

void TForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  Close();
}

// Arrow keys that the focused control leaves alone move the focus through
// the controls in tab order, whether they are tab stops or not.
void TForm::keyPressEvent(QKeyEvent* event) {
  if (!(event->modifiers() & Qt::AltModifier)) {
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        SelectNext(false);
        return;
      case Qt::Key_Right:
      case Qt::Key_Down:
        SelectNext(true);
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

void TForm::SelectNext(bool forward) {
  QWidget* const start = focusWidget() ? focusWidget() : this;
  for (QWidget* w = start;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == start) return;
    // Controls of their own; labels are only drawn on the form.
    if (w->parentWidget() == this && !qobject_cast<QLabel*>(w) && w->isVisible() && w->isEnabled()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}
