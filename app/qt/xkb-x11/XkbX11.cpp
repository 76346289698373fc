// The three functions of libxkbcommon-x11 that Qt's X11 platform takes, for
// the portable archive on systems without that library. Debian's copy shares
// libxkbcommon's internals and works only with the libxkbcommon of its own
// version, which the archive cannot bring (the system's GTK 3 loads the
// system's); these use libxkbcommon's public interface alone, so they work
// with whichever version the system has. The keymap is compiled from the
// rules, model, layout, variant and options the X server publishes on its
// root window, the state is the server's, read through the XKB extension.
// Qt follows later changes itself (state events, keymap notifications).
#include <xcb/xcb.h>
// A C header with a member named "explicit", renamed for C++ while it is read.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

// The NUL-separated names of _XKB_RULES_NAMES, which the server sets on its
// root window to the names it compiled its own keymap from; no property, or
// an empty name, leaves libxkbcommon's default in its place.
class TServerRuleNames {
 public:
  explicit TServerRuleNames(xcb_connection_t* connection) {
    static constexpr char kProperty[] = "_XKB_RULES_NAMES";
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return;
    const ReplyOf<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kProperty - 1, kProperty), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return;
    property_.reset(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr));
    if (!property_ || property_->format != 8) return;
    const char* text = static_cast<const char*>(xcb_get_property_value(property_.get()));
    const int length = xcb_get_property_value_length(property_.get());
    const char** fields[] = {&names_.rules, &names_.model, &names_.layout, &names_.variant, &names_.options};
    int start = 0;
    for (const char** field : fields) {
      const void* end = start < length ? std::memchr(text + start, '\0', length - start) : nullptr;
      if (end == nullptr) break;  // a name not ended within the value: it and the rest stay defaults
      if (*(text + start) != '\0') *field = text + start;
      start = static_cast<int>(static_cast<const char*>(end) - text) + 1;
    }
  }
  const xkb_rule_names& Names() const { return names_; }

 private:
  ReplyOf<xcb_get_property_reply_t> property_;  // holds the text the names point into
  xkb_rule_names names_{};
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t xkb_x11_get_core_keyboard_device_id(xcb_connection_t* connection) {
  const ReplyOf<xcb_xkb_get_device_info_reply_t> info(xcb_xkb_get_device_info_reply(
      connection, xcb_xkb_get_device_info(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0, 0), nullptr));
  return info ? info->deviceID : -1;
}

__attribute__((visibility("default"))) xkb_keymap* xkb_x11_keymap_new_from_device(xkb_context* context,
                                                                                  xcb_connection_t* connection,
                                                                                  int32_t /*device_id*/,
                                                                                  xkb_keymap_compile_flags flags) {
  // Qt's context looks in no folder of keymap files, as Debian's library
  // takes the whole keymap from the server; compiling from names needs the
  // system's keymap files (xkb-data, which libxkbcommon's package requires).
  if (xkb_context_num_include_paths(context) == 0) xkb_context_include_path_append_default(context);
  const TServerRuleNames server(connection);
  return xkb_keymap_new_from_names(context, &server.Names(), flags);
}

__attribute__((visibility("default"))) xkb_state* xkb_x11_state_new_from_device(xkb_keymap* keymap,
                                                                                xcb_connection_t* connection,
                                                                                int32_t device_id) {
  if (device_id < 0 || device_id > 255) return nullptr;
  const ReplyOf<xcb_xkb_get_state_reply_t> server(xcb_xkb_get_state_reply(
      connection, xcb_xkb_get_state(connection, static_cast<xcb_xkb_device_spec_t>(device_id)), nullptr));
  if (!server) return nullptr;
  xkb_state* state = xkb_state_new(keymap);
  if (state == nullptr) return nullptr;
  xkb_state_update_mask(state, server->baseMods, server->latchedMods, server->lockedMods,
                        static_cast<xkb_layout_index_t>(server->baseGroup),
                        static_cast<xkb_layout_index_t>(server->latchedGroup), server->lockedGroup);
  return state;
}

}  // extern "C"
