/*
 * Replaces the title properties of an untitled X11 window with zero-length values, over Qt's own
 * connection.
 */
#include "WindowName.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Waits for the server's reply, so each call costs a round trip. The 0 makes the server create an
// unknown name; a failed request gives XCB_ATOM_NONE. The reply is malloc'ed, hence std::free.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

void KeepEmptyTitleEmpty(QWidget* window) {
  if (!window->windowTitle().isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* const connection = x11->connection();
  const auto native = static_cast<xcb_window_t>(window->winId());  // Qt has named it by now
  const xcb_atom_t utf8Name = Atom(connection, "_NET_WM_NAME"), utf8String = Atom(connection, "UTF8_STRING");
  if (utf8Name != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, utf8Name, utf8String, 8, 0, nullptr);
  // Both atoms are predefined by the X protocol, so this older property is emptied even if a
  // lookup above failed.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  // xcb only queues requests; this sends them now.
  xcb_flush(connection);
}
