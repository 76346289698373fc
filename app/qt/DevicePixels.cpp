#include "DevicePixels.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

template <class TReply>
using XReply = std::unique_ptr<TReply, decltype(&std::free)>;

// The client area as the X server has it: Qt's logical geometry is rounded
// from it and, at a ratio such as 1.5, cannot give it back to the pixel.
std::optional<QRect> X11ClientArea(const QWidget* window) {
  const WId native = window->internalWinId();  // never makes a native window of its own
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (native == 0 || !x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb"))
    return std::nullopt;
  xcb_connection_t* const connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(native);
  const XReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), std::free);
  if (!geometry) return std::nullopt;
  const XReply<xcb_translate_coordinates_reply_t> origin(
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0),
                                      nullptr),
      std::free);
  if (!origin) return std::nullopt;
  return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

qreal Ratio(const QWidget* widget) { return widget->devicePixelRatioF(); }

// Where Qt's painting puts a logical edge: each one rounded on its own, so
// that neighbours meet as they do in logical units.
int DeviceEdge(int logical, qreal ratio) { return qRound(logical * ratio); }

// The logical coordinate whose pixel holds the device one: the last edge
// drawn at or before it.
int LogicalAt(int device, qreal ratio) {
  int logical = static_cast<int>(std::floor((device + 0.5) / ratio));
  while (DeviceEdge(logical, ratio) > device) --logical;
  while (DeviceEdge(logical + 1, ratio) <= device) ++logical;
  return logical;
}

QPoint OffsetInWindow(const QWidget* widget) { return widget->mapTo(widget->window(), QPoint(0, 0)); }

// A rectangle in the window's logical coordinates, in the screen's pixels.
QRect DeviceRectInWindow(const QWidget* window, const QRect& inWindow) {
  const qreal ratio = Ratio(window);
  const QPoint topLeft(DeviceEdge(inWindow.left(), ratio), DeviceEdge(inWindow.top(), ratio));
  const QPoint end(DeviceEdge(inWindow.left() + inWindow.width(), ratio),
                   DeviceEdge(inWindow.top() + inWindow.height(), ratio));
  return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())).translated(DeviceOrigin(window));
}

}  // namespace

QPoint DeviceOrigin(const QWidget* widget) {
  const QWidget* const window = widget->window();
  if (const std::optional<QRect> area = X11ClientArea(window)) return area->topLeft();
  const qreal ratio = Ratio(window);
  const QPoint logical = window->geometry().topLeft();
  return QPoint(DeviceEdge(logical.x(), ratio), DeviceEdge(logical.y(), ratio));
}

QRect DeviceRect(const QWidget* widget) {
  if (!widget->isVisible()) return {};
  if (widget->isWindow()) {
    if (const std::optional<QRect> area = X11ClientArea(widget)) return *area;
    return DeviceRectInWindow(widget, widget->rect());
  }
  return DeviceRect(widget, widget->rect());
}

QRect DeviceRect(const QWidget* widget, const QRect& local) {
  return DeviceRectInWindow(widget->window(), local.translated(OffsetInWindow(widget)));
}

QPoint LocalPointAt(const QWidget* widget, const QPoint& onScreen) {
  const qreal ratio = Ratio(widget->window());
  const QPoint inWindow = onScreen - DeviceOrigin(widget);
  return QPoint(LogicalAt(inWindow.x(), ratio), LogicalAt(inWindow.y(), ratio)) - OffsetInWindow(widget);
}
