/*
 * Finds out how wide a window's frame will be while the window is still hidden. On X11 it checks
 * that the window manager supports the request, sends it, and polls the window's property until
 * the answer appears or time runs out. The answer is then converted from device pixels to Qt's
 * coordinates. On other platforms Qt's own frame margins are used. Zero margins stand for an
 * unknown frame.
 */
#include "FrameExtents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// The atoms of the names, asked for all at once: one round trip to the server.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const std::array<const char*, N>& names) {
  // All requests go out before the first reply is read; asking and reading in one loop would cost
  // a round trip per name. A failed reply leaves XCB_ATOM_NONE in its place.
  std::array<xcb_intern_atom_cookie_t, N> cookies{};
  for (std::size_t i = 0; i < N; ++i) cookies[i] = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
  std::array<xcb_atom_t, N> atoms{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookies[i], nullptr), std::free);
    atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  return atoms;
}

// The length counts 32-bit units, not bytes. The reply is null on failure and is otherwise
// released with free.
Reply Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, std::uint32_t length) {
  return Reply(xcb_get_property_reply(
                   connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, length), nullptr),
               std::free);
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supportedList, xcb_atom_t feature) {
  const Reply supported = Property(connection, root, supportedList, 4096);
  // A property that isn't set comes back with format 0, so it also ends here.
  if (!supported || supported->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  // The length is in bytes and an atom takes four: 20 bytes are 5 atoms.
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  return std::find(atoms, atoms + count, feature) != atoms + count;
}

// Asks an EWMH window manager for the frame it will give the window once it
// is mapped (_NET_REQUEST_FRAME_EXTENTS) and waits briefly for the answer.
QMargins X11FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto [supported, request, extents] =
      Atoms<3>(connection, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
  // Without support for the request nobody would answer, so this returns at once instead of
  // waiting out the deadline.
  if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
      !Supports(connection, root, supported, request))
    return {};

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  // The message goes to the root window with these masks because that is where a window manager
  // listens; the window concerned is named inside the message.
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  // xcb buffers its requests, so this sends the message before the waiting begins.
  xcb_flush(connection);

  // Once, at start-up, before the window exists on screen: a window manager
  // answers within milliseconds; one that doesn't leaves the margins unknown.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // The property is read at least once, then about every 2 ms, which makes at most some 250 reads
  // in the 500 ms. This blocks the calling thread.
  do {
    const Reply reply = Property(connection, window, extents, 4);
    // Four 32-bit values make 16 bytes; anything else counts as no answer yet.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
      // QMargins takes left, top, right, bottom, so the middle two change places: 4, 5, 24, 6
      // becomes QMargins(4, 24, 5, 6).
      const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
      // left, right, top, bottom
      return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

}  // namespace

QMargins ExpectedFrameMargins(QWidget* window) {
  const WId native = window->winId();  // the window exists from here on, still hidden
  // Null when the program doesn't run on X11, which leads to the fallback at the end.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb")) {
    const QMargins device = X11FrameExtents(x11->connection(), static_cast<xcb_window_t>(native));
    // X11 answers in device pixels: at a ratio of 1.5, a title bar of 36 becomes 24.
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(qRound(device.left() / ratio), qRound(device.top() / ratio), qRound(device.right() / ratio),
                    qRound(device.bottom() / ratio));
  }
  return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}
