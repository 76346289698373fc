#include "Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "Errors.h"
#include "FormFont.h"
#include "FormLayout.h"
#include "FormToolkit.h"
#include "FrameExtents.h"
#include "Placement.h"
#include "StdCtrlsToolkit.h"

namespace {

// To assistive technology a form is a window of its own (a frame), not a
// pane, so a screen reader announces its caption as it does any window's.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
  auto* const window = qobject_cast<TFormWindow*>(object);
  return window && window->isWindow() ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

TForm::TForm(TObject* AOwner) : owner_(AOwner), toolkit_(std::make_unique<TToolkit>(*this)) {
  static const bool accessibleAsWindow = (QAccessible::installFactory(FormAccessible), true);
  (void)accessibleAsWindow;
}

TForm::~TForm() = default;

void TForm::InitInheritedComponent(const std::vector<TPublishedControl>& fields,
                                   const std::vector<TPublishedMethod>& methods) {
  const auto findResource = [](const std::string& name) -> std::optional<std::string> {
    QFile stored(QStringLiteral(":/forms/") + QString::fromStdString(name));
    if (!stored.open(QIODevice::ReadOnly)) return std::nullopt;
    return stored.readAll().toStdString();
  };
  const TFormDescription description = LoadDescription(ClassNameOf(typeid(*this)), findResource, fields, methods);
  const TWindowSettings settings = WindowSettings(description.Form);
  // Controls made after the font take it from the form at once, and lay out
  // their text in it only.
  const bool designedFont = toolkit_->ApplyFont(settings);
  toolkit_->CreateControls(*this, description, fields, methods);
  toolkit_->ApplyWindowSettings(*this, description, settings, designedFont);
}

void TForm::Show() { toolkit_->Window->show(); }

void TForm::Hide() { toolkit_->Window->hide(); }

TFormWindow::TFormWindow(TForm& form) : QWidget(nullptr), form_(form) {}

void TForm::TToolkit::CreateControls(TForm& form, const TFormDescription& description,
                                     const std::vector<TPublishedControl>& fields,
                                     const std::vector<TPublishedMethod>& methods) {
  for (const TComponentDescription& control : description.Form.Controls)
    WidgetOf(form.MakeControl(control, fields, methods))->setObjectName(QString::fromStdString(control.Name));
  // A label's buddy is the control it names to assistive technology.
  for (std::size_t i = 0; i < form.controls_.size(); ++i) {
    const std::string buddy = description.Form.Controls[i].Text("buddy");
    auto* label = qobject_cast<QLabel*>(WidgetOf(form.controls_[i].get()));
    if (label && !buddy.empty())
      label->setBuddy(Window->findChild<QWidget*>(QString::fromStdString(buddy), Qt::FindDirectChildrenOnly));
  }
  QWidget* previous = nullptr;
  for (const std::string& name : description.TabOrder) {
    QWidget* next = Window->findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
    if (previous && next) QWidget::setTabOrder(previous, next);
    if (next) previous = next;
  }
}

bool TForm::TToolkit::ApplyFont(const TWindowSettings& settings) {
  // The font keeps its point size on a screen of another resolution; with
  // Qt's own high-DPI scaling at work the screen reports the design's 96.
  const int dpi = Window->screen() ? qRound(Window->screen()->logicalDotsPerInchY()) : settings.PixelsPerInch;
  const int fontHeight = ScaledFontHeight(settings, dpi);
  const QString family = QString::fromStdU16String(settings.FontName);
  Window->setFont(FormFont(family, -fontHeight));
  return fontHeight == settings.FontHeight && HasFamily(family);
}

void TForm::TToolkit::ApplyWindowSettings(const TForm& form, const TFormDescription& description,
                                          const TWindowSettings& settings, bool designedFont) {
  Window->setWindowTitle(QString::fromStdU16String(settings.Caption));

  const QFont font = Window->font();
  TFontMeasure measure;
  measure.TextHeight = TextHeight(font);
  // Sizes taken from text hold for the designed font only.
  measure.SizeToText = !designedFont;
  measure.TextWidth = [font](std::u16string_view text) {
    return QFontMetrics(font).horizontalAdvance(QString::fromStdU16String(std::u16string(text)));
  };
  const TFormLayout layout = LayOutForm(description, settings, measure);
  Window->resize(layout.ClientSize.Width, layout.ClientSize.Height);
  for (std::size_t i = 0; i < form.controls_.size(); ++i) form.controls_[i]->SetBounds(layout.Controls[i]);

  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (settings.SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (settings.MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (settings.MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  Window->setWindowFlags(flags);
  if (!settings.Sizeable) Window->setFixedSize(Window->size());

  if (settings.ButtonFaceBackground) {
    Window->setBackgroundRole(QPalette::Button);
    Window->setAutoFillBackground(true);
  }
  Window->centreWhenShown = settings.CentreWhenShown;
}

void TFormWindow::setVisible(bool visible) {
  if (visible && centreWhenShown && !isVisible()) {
    centreWhenShown = false;  // once; the user may move it afterwards
    const QMargins frame = ExpectedFrameMargins(this);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect work = primary->availableGeometry();
    const QSize outerSize = size().grownBy(frame);
    const TPoint outer =
        CentredPosition({work.x(), work.y(), work.width(), work.height()}, {outerSize.width(), outerSize.height()},
                        {primary->virtualGeometry().x(), primary->virtualGeometry().y()});
    setGeometry(QRect(QPoint(outer.X + frame.left(), outer.Y + frame.top()), size()));  // the client area's place
  }
  QWidget::setVisible(visible);
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  form_.Close();
}

// Arrow keys that the focused control leaves alone move the focus through
// the controls in tab order, whether they are tab stops or not.
void TFormWindow::keyPressEvent(QKeyEvent* event) {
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

void TFormWindow::SelectNext(bool forward) {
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
