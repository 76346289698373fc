#include "ControlWidgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>
#include <algorithm>
#include <limits>

#include "ControlAccessible.h"
#include "EditAccessible.h"
#include "FormFont.h"

QtLabelWidget::QtLabelWidget(QWidget* parent) : QLabel(parent) {
  InstallControlAccessible();
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  PlaceBaseline();
}

void QtLabelWidget::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceBaseline();
}

void QtLabelWidget::PlaceBaseline() {
  setContentsMargins(0, std::max(0, TextAscent(font()) - QFontMetrics(font()).ascent()), 0, 0);
}

QtEditWidget::QtEditWidget(QWidget* parent) : QLineEdit(parent) {
  InstallEditAccessible();
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, [this] { utf8Current_ = false; });
}

const std::string& QtEditWidget::Text() const {
  if (!utf8Current_) {
    utf8Text_ = text().toStdString();
    utf8Current_ = true;
  }
  return utf8Text_;
}

void QtEditWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const bool byLeftPress =
      event->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
  const bool backWithWindow = focusLeftWithWindow_ && (event->reason() == Qt::ActiveWindowFocusReason ||
                                                       event->reason() == Qt::PopupFocusReason);
  focusLeftWithWindow_ = false;
  if (!byLeftPress && !backWithWindow) selectAll();
}

void QtEditWidget::focusOutEvent(QFocusEvent* event) {
  // Only the window lost the focus: this field keeps it within the window.
  focusLeftWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  QLineEdit::focusOutEvent(event);
}

void QtEditWidget::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !(event->modifiers() & Qt::AltModifier)) {
    QKeyEvent sideways(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right, event->modifiers(),
                       event->text(), event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&sideways);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

QtButtonWidget::QtButtonWidget(QWidget* parent) : QPushButton(parent) {
  InstallControlAccessible();
  setAutoDefault(false);
  setDefault(false);
}

// Qt's button would move the focus by arrow keys of its own accord.
void QtButtonWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      event->ignore();
      return;
    default:
      QPushButton::keyPressEvent(event);
  }
}

QtProgressBarWidget::QtProgressBarWidget(QWidget* parent) : QProgressBar(parent) {
  InstallControlAccessible();
  setRange(TProgressBar::Lowest, TProgressBar::Highest);
  setValue(0);
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

// QProgressBar ignores a value outside its range; the bar shows the nearer end.
// QProgressBar also repaints at once, for the steps it deems large enough
// (about 5 % here) and leaves the screen as it was for the others. A run sets
// a new position every few dozen microseconds, far more often than a screen
// shows a frame: this bar paints the newest position with the next frame
// instead, so it never shows a stale one for longer than a frame and paints
// no position that no frame would have shown.
void QtProgressBarWidget::SetPosition(std::int64_t position) {
  const int shown = TProgressBar::HeldToRange(position);
  if (shown == value()) return;
  if (!updatesEnabled()) {  // held off by its window: their end repaints the bar
    setValue(shown);
    return;
  }
  setAttribute(Qt::WA_UpdatesDisabled, true);
  setValue(shown);
  setAttribute(Qt::WA_UpdatesDisabled, false);
  if (frameTimer_.isActive()) return;
  const qint64 interval = FrameMilliseconds();
  const qint64 sinceLastFrame = lastFrame_.isValid() ? lastFrame_.elapsed() : interval;
  if (sinceLastFrame >= interval) {
    lastFrame_.start();
    update();
  } else {
    frameTimer_.start(static_cast<int>(interval - sinceLastFrame), Qt::PreciseTimer, this);
  }
}

void QtProgressBarWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() != frameTimer_.timerId()) {
    QProgressBar::timerEvent(event);
    return;
  }
  frameTimer_.stop();
  lastFrame_.start();
  update();
}

// The time between two frames of the bar's screen, in whole milliseconds
// (rounded down, so the bar keeps up with the screen).
qint64 QtProgressBarWidget::FrameMilliseconds() const {
  const QScreen* const shownOn = screen();
  const qreal hertz = shownOn ? shownOn->refreshRate() : 0;
  return hertz >= 1 ? std::max<qint64>(1, static_cast<qint64>(1000 / hertz)) : 16;
}

// Qt's own style draws a groove that costs three times the rest of the bar,
// every time the bar moves; it is drawn once per look instead, over what
// lies beneath it, and the rest is drawn over that as the style would. Other
// styles may draw the bar as a whole, and a style sheet may restyle it: they
// keep the ordinary path.
void QtProgressBarWidget::paintEvent(QPaintEvent* event) {
  if (!parentWidget() || testAttribute(Qt::WA_StyleSheet) ||
      style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
    QProgressBar::paintEvent(event);
    return;
  }
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  const QImage& groove = Groove(option);
  QPainter painter(this);
  painter.drawImage(0, 0, groove);
  QStyleOptionProgressBar part = option;
  part.rect = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
  style()->drawControl(QStyle::CE_ProgressBarContents, &part, &painter, this);
  if (option.textVisible) {
    part.rect = style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this);
    style()->drawControl(QStyle::CE_ProgressBarLabel, &part, &painter, this);
  }
}

const QImage& QtProgressBarWidget::Groove(const QStyleOptionProgressBar& option) {
  QWidget* const parent = parentWidget();
  const TGrooveLook look{size(),
                         pos(),
                         devicePixelRatio(),
                         style(),
                         static_cast<int>(option.state),
                         option.direction,
                         option.palette.cacheKey(),
                         parent->palette().cacheKey(),
                         static_cast<int>(option.palette.currentColorGroup()),
                         static_cast<int>(parent->palette().currentColorGroup())};
  if (look == grooveLook_ && !groove_.isNull()) return groove_;

  QImage image(size() * look.pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(look.pixelRatio);
  image.fill(Qt::transparent);
  parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
  QPainter painter(&image);
  QStyleOptionProgressBar part = option;
  part.rect = style()->subElementRect(QStyle::SE_ProgressBarGroove, &option, this);
  style()->drawControl(QStyle::CE_ProgressBarGroove, &part, &painter, this);
  painter.end();
  groove_ = std::move(image);
  grooveLook_ = look;
  return groove_;
}
