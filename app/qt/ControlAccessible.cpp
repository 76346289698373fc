#include "ControlAccessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "ControlWidgets.h"
#include "DevicePixels.h"
#include "FormToolkit.h"

QRect TControlAccessible::rect() const { return DeviceRect(widget()); }

// Qt 6.4's AT-SPI bridge turns a point given in window coordinates into one
// on the screen by adding the position of the interface's window(), in Qt's
// logical units, to what every rect() here gives in the screen's pixels;
// later bridges add the window interface's rect() instead. So window() is a
// stand-in, never shown, whose position is where the client area begins in
// the screen's pixels. It is a child of the real window and goes with it.
QWindow* TControlAccessible::window() const {
  QWindow* const real = widget()->window()->windowHandle();
  if (real == nullptr) return QAccessibleWidget::window();
  static const QString kName = QStringLiteral("tintarama_device_origin");
  auto* origin = real->findChild<QWindow*>(kName, Qt::FindDirectChildrenOnly);
  if (origin == nullptr) {
    origin = new QWindow(real);
    origin->setObjectName(kName);
  }
  origin->setPosition(DeviceOrigin(widget()));
  return origin;
}

namespace {

// The first mnemonic's '&' in a text ("&&" is a plain '&'), or -1.
qsizetype MnemonicAmpersand(const QString& text) {
  for (qsizetype at = text.indexOf(u'&'); at != -1 && at + 1 < text.size(); at = text.indexOf(u'&', at + 2))
    if (text.at(at + 1) != u'&') return at;
  return -1;
}

// A text as read aloud: without its mnemonic's mark, "&&" as "&".
QString WithoutMnemonic(QString text) {
  const qsizetype ampersand = MnemonicAmpersand(text);
  if (ampersand != -1) text.remove(ampersand, 1);
  return text.replace(QLatin1String("&&"), QLatin1String("&"));
}

// To assistive technology a form is a window of its own (a frame), not a
// pane, so a screen reader announces its caption as it does any window's.
class TWindowAccessible : public TControlAccessible {
 public:
  explicit TWindowAccessible(TFormWindow* window) : TControlAccessible(window, QAccessible::Window) {}
};

// A box's message and its buttons' row, as Qt's own read.
class TMessageBoxAccessible : public TControlAccessible {
 public:
  explicit TMessageBoxAccessible(QMessageBox* box) : TControlAccessible(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text type) const override {
    switch (type) {
      case QAccessible::Name: {
        const QString caption = TControlAccessible::text(type);
        return caption.isEmpty() ? Box()->text() : caption;
      }
      case QAccessible::Description:
        return Box()->accessibleDescription();
      case QAccessible::Value:
        return Box()->text();
      case QAccessible::Help:
        return Box()->informativeText();
      default:
        return TControlAccessible::text(type);
    }
  }

 private:
  QMessageBox* Box() const { return static_cast<QMessageBox*>(widget()); }
};

// A line of text (or a picture), read only; it names the control it is the
// buddy of.
class TLabelAccessible : public TControlAccessible {
 public:
  explicit TLabelAccessible(QLabel* label) : TControlAccessible(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    return Label()->pixmap(Qt::ReturnByValue).isNull() ? TControlAccessible::role() : QAccessible::Graphic;
  }

  QAccessible::State state() const override {
    QAccessible::State state = TControlAccessible::state();
    state.readOnly = true;
    return state;
  }

  QString text(QAccessible::Text type) const override {
    QString text;
    if (type == QAccessible::Name) {
      text = Label()->accessibleName();
      if (text.isEmpty()) text = Label()->buddy() ? WithoutMnemonic(Label()->text()) : Label()->text();
    }
    return text.isEmpty() ? TControlAccessible::text(type) : text;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override {
    auto related = TControlAccessible::relations(match);
    if (match & QAccessible::Labelled) {
      if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(Label()->buddy()))
        related.append({named, QAccessible::Labelled});
    }
    return related;
  }

 private:
  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// A push button: pressed by its action as by a click, named by its text.
class TButtonAccessible : public TControlAccessible {
 public:
  explicit TButtonAccessible(QPushButton* button) : TControlAccessible(button, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked()"));
  }

  QString text(QAccessible::Text type) const override {
    QString text;
    if (type == QAccessible::Accelerator) {
      if (Button()->isDefault()) text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
      const qsizetype ampersand = MnemonicAmpersand(Button()->text());
      if (text.isEmpty() && ampersand != -1)
        text = QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + Button()->text().at(ampersand + 1);
    } else if (type == QAccessible::Name) {
      text = Button()->accessibleName();
      if (text.isEmpty()) text = WithoutMnemonic(Button()->text());
    }
    return text.isEmpty() ? TControlAccessible::text(type) : text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = TControlAccessible::state();
    if (Button()->isDown()) state.pressed = true;
    if (Button()->isDefault()) state.defaultButton = true;
    return state;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (Button()->isEnabled()) names << pressAction();
    return names << TControlAccessible::actionNames();
  }

  void doAction(const QString& action) override {
    if (!Button()->isEnabled()) return;
    if (action == pressAction())
      Button()->animateClick();
    else
      TControlAccessible::doAction(action);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{Button()->shortcut().toString()} : QStringList{};
  }

 private:
  QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

// A bar, read only, whose value is the position it shows.
class TProgressBarAccessible : public TControlAccessible, public QAccessibleValueInterface {
 public:
  explicit TProgressBarAccessible(QtProgressBarWidget* bar) : TControlAccessible(bar, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return TControlAccessible::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = TControlAccessible::state();
    state.readOnly = true;
    return state;
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return QString::number(Bar()->value());
    return TControlAccessible::text(type);
  }

  QVariant currentValue() const override { return Bar()->value(); }
  QVariant maximumValue() const override { return Bar()->maximum(); }
  QVariant minimumValue() const override { return Bar()->minimum(); }
  // A screen reader counts the digits it says by it: a hundredth of the range.
  QVariant minimumStepSize() const override { return (Bar()->maximum() - Bar()->minimum()) / 100.0; }
  void setCurrentValue(const QVariant&) override {}

 private:
  QtProgressBarWidget* Bar() const { return static_cast<QtProgressBarWidget*>(widget()); }
};

// The message box's own parts, placed as the window's are.
QAccessibleInterface* BoxPartAccessible(QWidget* widget) {
  if (!qobject_cast<QMessageBox*>(widget->window())) return nullptr;
  if (auto* box = qobject_cast<QMessageBox*>(widget)) return new TMessageBoxAccessible(box);
  if (auto* row = qobject_cast<QDialogButtonBox*>(widget)) return new TControlAccessible(row, QAccessible::Grouping);
  if (auto* label = qobject_cast<QLabel*>(widget)) return new TLabelAccessible(label);
  if (auto* button = qobject_cast<QPushButton*>(widget))
    return button->menu() ? nullptr : new TButtonAccessible(button);
  return nullptr;
}

QAccessibleInterface* ControlAccessible(const QString&, QObject* object) {
  if (auto* window = qobject_cast<TFormWindow*>(object))
    return window->isWindow() ? new TWindowAccessible(window) : nullptr;
  if (auto* label = qobject_cast<QtLabelWidget*>(object)) return new TLabelAccessible(label);
  if (auto* button = qobject_cast<QtButtonWidget*>(object)) return new TButtonAccessible(button);
  if (auto* bar = qobject_cast<QtProgressBarWidget*>(object)) return new TProgressBarAccessible(bar);
  auto* const widget = qobject_cast<QWidget*>(object);
  return widget ? BoxPartAccessible(widget) : nullptr;
}

}  // namespace

void InstallControlAccessible() {
  static const bool installed = (QAccessible::installFactory(ControlAccessible), true);
  (void)installed;
}
