#include "RetellToScreenReader.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Qt asks the session bus for the accessibility bus's address and comes onto
// it only when the answer arrives, while the program goes on starting: on a
// slow session the window may be up, active and its field focused before,
// and those events went nowhere. A screen reader, which learns of a starting
// program from them, would then say nothing until the user moved.
void RetellActiveWindowAndFocus() {
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) return;
  QAccessible::State activated;
  activated.active = true;
  QAccessibleStateChangeEvent activation(window, activated);
  QAccessible::updateAccessibility(&activation);
  if (QWidget* focused = QApplication::focusWidget()) {
    QAccessibleEvent focus(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

class TRetellOnActivation : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    // Qt tells its observers before its bridge is ready to send anything.
    if (active && qApp != nullptr) QTimer::singleShot(0, qApp, RetellActiveWindowAndFocus);
  }
};

}  // namespace

void RetellToScreenReaderWhenItComes() {
  static TRetellOnActivation observer;
  static const bool installed = (QAccessible::installActivationObserver(&observer), true);
  (void)installed;
}
