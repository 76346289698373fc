#include "EditAccessible.h"

#include <QAccessible>
#include <QFontMetrics>

#include "ControlAccessible.h"
#include "DevicePixels.h"
#include "StdCtrlsToolkit.h"

namespace {

// The field as an editable text, as Qt's own line edit reads, except for its
// attribute runs. Qt's answers a run of no attributes as empty at the offset
// asked (0-0, 1-1, ...), where AT-SPI expects the run around the offset; a
// screen reader that builds the line from the runs then reads it one
// character short ("20" for "200"), or not at all for one character. The
// field has no attributes anywhere: its whole text is one run. Its
// characters, like the field itself, are placed in the screen's own pixels.
class TEditAccessible : public TControlAccessible,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TEditAccessible(QtEditWidget* edit) : TControlAccessible(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return TControlAccessible::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value && Edit()->echoMode() == QLineEdit::Normal) return Edit()->text();
    return TControlAccessible::text(type);
  }

  void setText(QAccessible::Text type, const QString& text) override {
    if (type != QAccessible::Value || Edit()->isReadOnly()) return;
    Edit()->setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = TControlAccessible::state();
    if (Edit()->isReadOnly())
      state.readOnly = true;
    else
      state.editable = true;
    if (Edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
    state.selectableText = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int offset) const override {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    return DeviceRect(Edit(), Edit()->CharacterRect(offset));
  }
  // The character drawn at the point; Qt gives the caret position nearest
  // to it, which is the next character's right of a character's middle.
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = LocalPointAt(Edit(), point);
    if (!Edit()->rect().contains(local)) return -1;
    const int nearest = Edit()->cursorPositionAt(local);
    for (int offset : {nearest - 1, nearest}) {
      if (offset < 0 || offset >= characterCount()) continue;
      const QRect cell = Edit()->CharacterRect(offset);
      if (local.x() >= cell.left() && local.x() <= cell.right()) return offset;
    }
    return nearest;
  }
  void scrollToSubstring(int startIndex, int) override { Edit()->setCursorPosition(startIndex); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const int count = characterCount();
    if (offset < 0 || offset > count) {
      *startOffset = *endOffset = -1;
      return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
  }

  // QAccessibleEditableTextInterface: as if typed, so the field's undo and
  // its change signals see each edit.
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (Edit()->isReadOnly()) return;
    Edit()->setSelection(startOffset, endOffset - startOffset);
    Edit()->insert(text);
  }

 private:
  QtEditWidget* Edit() const { return static_cast<QtEditWidget*>(widget()); }
  // What the field shows: its text, or in a password mode what stands for it.
  QString Shown() const { return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText(); }
};

QAccessibleInterface* EditAccessible(const QString&, QObject* object) {
  auto* const edit = qobject_cast<QtEditWidget*>(object);
  return edit ? new TEditAccessible(edit) : nullptr;
}

}  // namespace

QRect QtEditWidget::CharacterRect(int offset) const {
  // The caret's rectangle reaches as far beyond its line on the right as on
  // the left, and one pixel below the line of text; the line's characters
  // lie on one baseline from left to right, each from its text's advance
  // from the caret to the next one's, so that they meet without overlapping.
  const QFontMetrics metrics(font());
  const QRect caret = cursorRect();
  const int caretX = caret.left() + caret.width() / 2;
  const int position = cursorPosition();
  const auto xAt = [&](int at) {
    return caretX + (at < position ? -metrics.horizontalAdvance(text().mid(at, position - at))
                                   : metrics.horizontalAdvance(text().mid(position, at - position)));
  };
  const int x = xAt(offset);
  return QRect(x, caret.top(), xAt(offset + 1) - x, caret.height() - 1);
}

void InstallEditAccessible() {
  static const bool installed = (QAccessible::installFactory(EditAccessible), true);
  (void)installed;
}
