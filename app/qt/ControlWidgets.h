// The widgets that the controls show, each of its own class with the
// keyboard and focus behaviour that the form relies on (the parts that hold
// them: StdCtrlsToolkit.h).
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOption>
#include <cstdint>
#include <string>

#include "StdCtrls.h"

// One line of plain text, no accelerator. Its baseline lies as far below its
// top as the font's Windows ascent, so that it lines up with the text of a
// field placed for that.
class QtLabelWidget : public QLabel {
  Q_OBJECT

 public:
  explicit QtLabelWidget(QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void PlaceBaseline();
};

// A single-line field that takes any text of any length. It selects all of
// its text when it gets the focus, except by a left mouse press and except
// when the focus merely comes back with its window. Up and Down move the
// caret like Left and Right.
class QtEditWidget : public QLineEdit {
  Q_OBJECT

 public:
  explicit QtEditWidget(QWidget* parent = nullptr);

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
class QtButtonWidget : public QPushButton {
  Q_OBJECT

 public:
  explicit QtButtonWidget(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A bar from 0 to 100 that takes any position and shows it held to that range.
class QtProgressBarWidget : public QProgressBar {
  Q_OBJECT

 public:
  explicit QtProgressBarWidget(QWidget* parent = nullptr);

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
