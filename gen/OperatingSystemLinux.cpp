// Linux version of the system calls the core makes.
#include "OperatingSystem.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "Paths.h"

namespace platform {

const char kPathDelimiter = '/';
const char kPathSeparators[] = "/";

std::string ExecutablePath() {
  // The kernel's own record of the running file, in exact bytes.
  return ReadWholePath<char>(PATH_MAX,
                             [](char* buffer, std::size_t size) { return ::readlink("/proc/self/exe", buffer, size); });
}

std::uint64_t HighResolutionCounter() {
  timespec now{};
  if (::clock_gettime(CLOCK_MONOTONIC_RAW, &now) != 0) return 0;
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t TickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
}

int MakeDirectory(const std::string& path, FolderHandle& folder) {
  if (::mkdir(path.c_str(), 0777) != 0) return errno;
  // Without its trailing '/', which would make open() follow a link there:
  // a link planted at the name meanwhile is refused, not taken for the folder.
  const std::string name = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
  // O_PATH: the folder's own permissions, which a umask may leave without
  // reading, don't matter to opening names in it.
  const int descriptor = ::open(name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return errno;
  folder.native = descriptor;
  folder.path = path;
  return 0;
}

void CloseFolder(FolderHandle& folder) {
  if (folder.native >= 0) ::close(static_cast<int>(folder.native));
  folder.native = -1;
}

InOutFailure ClassifyInOutError(int errorCode) {
  switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
      return InOutFailure::PathNotFound;
    case EMFILE:
    case ENFILE:
      return InOutFailure::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return InOutFailure::AccessDenied;
    case ENOSPC:
    case EDQUOT:
      return InOutFailure::DiskFull;
    default:
      return InOutFailure::Other;
  }
}

const int kNotARegularFile = -1;

namespace {

// The name is opened in the folder (AT_FDCWD: the name is a path), with
// O_NOFOLLOW: a link at the name, even one pointing nowhere, is refused with
// ELOOP rather than followed.
int CreateFileAt(int folder, const char* name, FileHandle& file) {
  // A file made here and now is ours alone; nobody can hold it yet, so it
  // needs neither a check, a lock nor emptying (a lock costs more than 2 us a
  // file).
  int descriptor = ::openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor >= 0) {
    file.native = descriptor;
    return 0;
  }
  if (errno != EEXIST) return errno;
  // An existing name is opened without O_TRUNC and without waiting (a FIFO
  // with no reader, a device), then checked and locked before it is emptied,
  // so that neither a file someone else holds nor anything but a regular file
  // is touched.
  descriptor = ::openat(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  struct stat status {};
  int error = 0;
  if (::fstat(descriptor, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error = kNotARegularFile;
  } else if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 ||
             // on ext4 truncating even an empty file makes close() flush it to disk
             (status.st_size != 0 && ::ftruncate(descriptor, 0) != 0) ||
             ::fcntl(descriptor, F_SETFL, 0) != 0) {  // writes that wait again, as on a new file
    error = errno;
  }
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  file.native = descriptor;
  return 0;
}

}  // namespace

int CreateFileExclusive(const std::string& path, FileHandle& file) {
  return CreateFileAt(AT_FDCWD, path.c_str(), file);
}

int CreateFileExclusive(const FolderHandle& folder, const std::string& name, FileHandle& file) {
  return CreateFileAt(static_cast<int>(folder.native), name.c_str(), file);
}

const bool kWritesPieces = true;

std::size_t WriteToFile(FileHandle file, std::span<const std::span<const std::uint8_t>> pieces) {
  // Pieces beyond what one call takes are left to the follow-up write.
  iovec vectors[64];
  const std::size_t count = std::min(pieces.size(), std::size(vectors));
  for (std::size_t i = 0; i < count; ++i) vectors[i] = {const_cast<std::uint8_t*>(pieces[i].data()), pieces[i].size()};
  for (;;) {
    const ssize_t written = ::writev(static_cast<int>(file.native), vectors, static_cast<int>(count));
    if (written >= 0) return static_cast<std::size_t>(written);
    if (errno != EINTR) return 0;
  }
}

bool CloseFile(FileHandle& file) {
  if (file.native < 0) return true;
  // Linux frees the descriptor even when close() fails, EINTR included, so it
  // is never retried: by then the number may belong to another file. EINTR
  // leaves unknown whether the delayed writes arrived, so it counts as failed.
  const bool closed = ::close(static_cast<int>(file.native)) == 0;
  file.native = -1;
  return closed;
}

std::string ErrorText(int errorCode) {
  char buffer[256];
  // GNU strerror_r may return a static string instead of filling the buffer.
  return ::strerror_r(errorCode, buffer, sizeof buffer);
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  std::vector<char> buffer(PATH_MAX);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return path;
    buffer.resize(buffer.size() * 2);
  }
  std::string absolute(buffer.data());
  if (absolute.back() != '/') absolute += '/';
  return absolute + path;
}

namespace {

// Loads the system's copy of the library by name, through the loader's own
// search (the program's run path holds only the folder above the list's), and
// keeps it where it defines every symbol asked of it.
bool LoadTheSystemsCopy(const std::string& name, std::istringstream& symbols) {
  void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return false;
  for (std::string symbol; symbols >> symbol;) {
    if (::dlsym(library, symbol.c_str()) == nullptr) {
      ::dlclose(library);
      return false;
    }
  }
  return true;
}

}  // namespace

void LoadLibrariesPreferringTheSystems(const std::string& folder) {
  std::ifstream list(folder + "/libraries");
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string name;
    if (!(fields >> name)) continue;
    // Loaded once by name, a library serves every later request for that
    // name, the program's own libraries' included.
    if (!LoadTheSystemsCopy(name, fields)) ::dlopen((folder + "/" + name).c_str(), RTLD_NOW | RTLD_GLOBAL);
  }
}

ModulePlace ModuleAt(const void* address) {
  Dl_info info{};
  if (!address || !::dladdr(address, &info) || !info.dli_fbase) return {};
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  Dl_info own{};
  const bool inExecutable = ::dladdr(reinterpret_cast<const void*>(&ModuleAt), &own) && own.dli_fbase == info.dli_fbase;
  if (inExecutable || !info.dli_fname) return {{}, offset};
  return {info.dli_fname, offset};
}

void EndProcess(int exitCode) { std::_Exit(exitCode); }

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

int ClaimTerminationSignals() {
  // Blocked here, before any thread exists, the signals stay blocked in every
  // thread, and no thread runs a handler for them: they wait in the process
  // until the event loop reads them. A handler would run in whichever thread
  // the kernel picks, which a busy machine may leave waiting while the run
  // writes on.
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&set, signal);
  if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return -1;
  const int descriptor = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (descriptor < 0) {
    std::perror("Tintarama: termination signals can't be read");
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // so that they end the program as by default
  }
  return descriptor;
}

std::vector<std::string> CommandArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

namespace {

int StreamDescriptor(StandardStream stream) { return stream == StandardStream::Output ? 1 : 2; }

volatile std::sig_atomic_t stopSignal = 0;

void NoteStopSignal(int signal) {
  if (stopSignal == 0) stopSignal = signal;
}

}  // namespace

bool IsTerminal(StandardStream stream) { return ::isatty(StreamDescriptor(stream)) == 1; }

bool WriteStandard(StandardStream stream, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(StreamDescriptor(stream), text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void NoteStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  action.sa_flags = SA_RESTART;  // a picture's writes go on; the run stops after it
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // One the caller ignores stays ignored (nohup, a script's background job).
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  // A reader of standard output that has gone (`... | head -c0`) makes that
  // write fail rather than end the run, whose pictures are the point.
  ::signal(SIGPIPE, SIG_IGN);
}

int StopSignal() { return stopSignal; }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal " + std::to_string(signal);
  }
}

int StartProgram(const std::string& path, char** argv) {
  std::vector<char*> arguments{const_cast<char*>(path.c_str())};
  if (argv && *argv)
    for (char** argument = argv + 1; *argument; ++argument) arguments.push_back(*argument);
  arguments.push_back(nullptr);
  ::execv(path.c_str(), arguments.data());
  return errno;
}

}  // namespace platform
