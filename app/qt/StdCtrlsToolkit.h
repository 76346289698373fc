// The controls' Qt part: each control is a widget of its own class, a child
// of its form's window, with the keyboard and focus behaviour that the
// window relies on.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOption>
#include <cstdint>
#include <string>
#include <type_traits>

#include "FrontEnd.h"
#include "StdCtrls.h"

// The widgets, named as the controls they show.
namespace widgets {

// One line of plain text, no accelerator. Its baseline lies as far below its
// top as the font's Windows ascent, so that it lines up with the text of a
// field placed for that.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void PlaceBaseline();
};

// A single-line field that takes any text of any length. It selects all of
// its text when it gets the focus, except by a left mouse press and except
// when the focus merely comes back with its window. Up and Down move the
// caret like Left and Right.
class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

  // The text as UTF-8. A run reads it after every picture: it is converted
  // again only once it has changed.
  const std::string& Text() const;
  // Where the character at the offset stands in the field, as drawn.
  QRect CharacterRect(int offset) const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool focusLeftWithWindow_ = false;
  mutable std::string utf8Text_;
  mutable bool utf8Current_ = false;
};

// A push button that is never a default button. Space clicks it while it
// has the focus (Enter by the form's rules); arrow keys are left to the form.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A bar from 0 to 100 that takes any position and shows it held to that range.
class TProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  explicit TProgressBar(QWidget* parent = nullptr);

  int Position() const { return value(); }
  void SetPosition(std::int64_t position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  qint64 FrameMilliseconds() const;

  // What the groove looks like over its parent's background, and what it
  // depends on: everything but the position.
  struct TGrooveLook {
    QSize size;
    QPoint place;
    qreal pixelRatio = 0;
    const QStyle* style = nullptr;
    int state = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qint64 palette = 0, parentPalette = 0;
    int colourGroup = 0, parentColourGroup = 0;
    bool operator==(const TGrooveLook&) const = default;
  };
  const QImage& Groove(const QStyleOptionProgressBar& option);

  QBasicTimer frameTimer_;
  QElapsedTimer lastFrame_;
  TGrooveLook grooveLook_;
  QImage groove_;
};

}  // namespace widgets

// Every control's part: its widget, of the class the control shows.
struct TControl::TToolkit : TControlToolkit {
  // Made on the parent form's window; any control that is a button clicks by
  // its widget's clicked signal.
  TToolkit(TControl& control, QWidget* widget);
  ~TToolkit() override;

  void SetBounds(const TBounds& bounds) override;
  void SetText(const std::u16string& text) override;
  void SetAccessibleName(const std::u16string& name) override;
  bool ShownAndEnabled() const override { return Widget->isVisible() && Widget->isEnabled(); }
  bool TabStop() const override { return Widget->focusPolicy() & Qt::TabFocus; }
  void SetFocus() override { Widget->setFocus(Qt::TabFocusReason); }
  TNativeWindow NativeWindow() const override { return Widget.data(); }
  std::string FieldText() const override;
  int BarPosition() const override;
  void ShowBarPosition(int position) override;

  // Owned by the form's window; the control deletes it when it goes first.
  QPointer<QWidget> Widget;
};

// A control's part with a new widget of class TWidget on its form's window.
template <class TWidget>
std::unique_ptr<TControlToolkit> MadeOn(TControl& control);

// The widget of a control, as its class: a widgets::TEdit for a TEdit, and so on.
template <class TControlClass>
requires std::is_base_of_v<TControl, TControlClass>
auto* WidgetOf(const TControlClass* control) {
  QWidget* const shown = control->Toolkit().Widget;
  if constexpr (std::is_same_v<TControlClass, TLabel>)
    return static_cast<widgets::TLabel*>(shown);
  else if constexpr (std::is_same_v<TControlClass, TEdit>)
    return static_cast<widgets::TEdit*>(shown);
  else if constexpr (std::is_same_v<TControlClass, TButton>)
    return static_cast<widgets::TButton*>(shown);
  else if constexpr (std::is_same_v<TControlClass, TProgressBar>)
    return static_cast<widgets::TProgressBar*>(shown);
  else
    return shown;
}
