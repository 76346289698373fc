/*
 * Adjusts Qt's widgets so that text position, selection, keys and ranges follow the rules of this
 * program's form. The edit remembers between losing and regaining the focus whether the whole
 * window lost it, and selects its text accordingly. Keys that a control does not want are either
 * accepted, which ends them there, or ignored, which passes them on to the parent.
 */
#include "StdCtrls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

#include "FormFont.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  PlaceBaseline();
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The margin depends on the font's ascent, so a new font needs a new one.
  if (event->type() == QEvent::FontChange) PlaceBaseline();
}

void TLabel::PlaceBaseline() {
  // Pushes the text down by what Qt's ascent falls short: 11 against 9 gives a top margin of 2, 9
  // against 11 gives 0.
  setContentsMargins(0, std::max(0, TextAscent(font()) - QFontMetrics(font()).ascent()), 0, 0);
}

// QLineEdit would otherwise cut text off at 32767 characters.
TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const bool byLeftPress =
      event->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
  const bool backWithWindow = focusLeftWithWindow_ && (event->reason() == Qt::ActiveWindowFocusReason ||
                                                       event->reason() == Qt::PopupFocusReason);
  focusLeftWithWindow_ = false;
  // A left press keeps the caret where it was clicked, and a returning window keeps the earlier
  // selection; other ways in, such as Tab, select everything.
  if (!byLeftPress && !backWithWindow) selectAll();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  // Only the window lost the focus: this field keeps it within the window.
  focusLeftWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();  // starts nothing, here or in the window
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!(event->modifiers() & Qt::AltModifier)) {
        // Up and Down act as Left and Right with the same modifiers, so Shift+Up extends the
        // selection like Shift+Left. With Alt they stay as they are.
        QKeyEvent sideways(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, event->modifiers(),
                           event->text(), event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&sideways);
        // The base class saw only the copy, so the original has to be accepted here or it would go
        // on to the parent.
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // In a dialog, an auto-default button would take Return pressed in another control.
  setAutoDefault(false);
  setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        event->ignore();
      } else {
        event->accept();
        click();
      }
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // QPushButton would use the arrows to move the focus to a neighbouring button.
      event->ignore();
      return;
    default:
      QPushButton::keyPressEvent(event);
  }
}

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

// QProgressBar ignores a value outside its range; the bar shows the nearer end.
void TProgressBar::SetPosition(std::int64_t position) {
  // Clamped while still 64 bits wide: 1 << 40 becomes 100, whereas narrowing it first would give
  // 0.
  setValue(static_cast<int>(std::clamp<std::int64_t>(position, minimum(), maximum())));
}
