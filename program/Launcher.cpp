// Tintarama as the portable Linux archive starts it: a small program with no
// toolkit, linked statically, that runs the command for terminals and scripts
// itself (app/CommandLine.h) and otherwise checks what the window program
// beside it, Tintarama.bin, needs of the system, then becomes it with the
// same arguments.
// On a system too old for it the user reads one line saying what is missing
// instead of the loader's list of symbol versions, and from the desktop's menu
// sees it in a box.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SystemCheck.h"

extern char** environ;

namespace launch {
namespace {

// The folder of this file, ending in a slash, as the kernel knows it (or,
// without /proc, as the command named it).
std::string OwnFolder(const char* command) {
  std::vector<char> path(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) {
      const std::string named = command ? command : "";
      return named.find('/') == std::string::npos ? "./" : named.substr(0, named.rfind('/') + 1);
    }
    if (static_cast<std::size_t>(length) < path.size()) {
      const std::string whole(path.data(), static_cast<std::size_t>(length));
      return whole.substr(0, whole.rfind('/') + 1);
    }
    path.resize(path.size() * 2);
  }
}

// What this system lacks of what the archive's lib/requirements names; nothing
// where the list is missing or unreadable (the loader then has the last word).
std::vector<std::string> WhatTheSystemLacks(const std::string& folder) {
  const std::optional<std::string> text = ReadFile(folder + "lib/requirements");
  if (!text) return {};
  const std::optional<Requirements> requirements = ParseRequirements(*text);
  if (!requirements) return {};
  const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
  return Shortcomings(*requirements, LibraryFinder("", libraryPath ? libraryPath : ""));
}

// Started from the desktop's menu, nobody reads standard error: the message
// shows in a box too, through the first of the desktop's own message tools the
// system has (GNOME's, KDE's, or the X11 one almost every X11 system carries).
// It waits for the box to be closed. A box needs a display, which a static
// program cannot open without the X11 libraries, hence a tool.
void ShowInABox(const std::string& message) {
  const char* display = std::getenv("DISPLAY");
  if (::isatty(STDIN_FILENO) || ::isatty(STDERR_FILENO) || !display || !*display) return;
  const std::vector<std::vector<std::string>> tools = {
      {"zenity", "--error", "--no-markup", "--title=Tintarama", "--text=" + message},
      {"kdialog", "--title", "Tintarama", "--error", message},
      {"xmessage", "-center", "-title", "Tintarama", "-buttons", "OK", "-default", "OK", message},
  };
  for (const std::vector<std::string>& tool : tools) {
    std::vector<char*> arguments;
    for (const std::string& argument : tool) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // The tool's own words (a font it lacks, say) are none of the user's concern.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    pid_t box = 0;
    const int failed = ::posix_spawnp(&box, arguments[0], &quiet, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (failed) continue;
    int status = 0;
    while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
    return;
  }
}

void Tell(const std::vector<std::string>& lines) {
  std::string message;
  for (const std::string& line : lines) message += (message.empty() ? "" : "\n") + line;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  ShowInABox(message);
}

}  // namespace
}  // namespace launch

// The core's file of system calls can load libraries, for the window
// program's portable folder; this program never does, and a static program's
// dlopen would need this very build of the C library at run time. Linked with
// --wrap=dlopen, any call fails here instead, and the C library's dlopen stays
// out of the program.
extern "C" void* __wrap_dlopen(const char* /*file*/, int /*mode*/) { return nullptr; }

int main(int argc, char* argv[]) {
  using namespace launch;
  // Asked from a terminal or a script, the run needs no toolkit and none of
  // the libraries the check looks for: it runs here, in this program.
  if (const std::optional<int> status = RunCommandIfAsked(argc, argv)) return *status;
  const std::string folder = OwnFolder(argv[0]);
  if (const std::vector<std::string> lacking = WhatTheSystemLacks(folder); !lacking.empty()) {
    Tell(lacking);
    return 1;
  }
  const std::string windowProgram = folder + "Tintarama.bin";
  ::execv(windowProgram.c_str(), argv);
  Tell({"Tintarama cannot start " + windowProgram + ": " + std::strerror(errno) + "."});
  return 1;
}
