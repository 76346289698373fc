// Linux side of the test helpers: fork for other users and limits, flock for
// exclusive holders.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <chrono>
#include <thread>

#include "TestSupport.h"

extern char** environ;

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, hence the writable string. It makes the folder with
  // mode 0700, which is why the permissions are widened below.
  std::string pattern = (fs::temp_directory_path() / "tintarama-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Others may enter, so that a child running as another user can reach it.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

TempDir::~TempDir() {
  // The overload with an error code doesn't report failures by throwing, which a destructor must
  // not do; what can't be removed stays behind.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// Linux paths are plain bytes, so nothing is converted and a name that isn't valid UTF-8 survives
// the round trip.
fs::path PathOf(const std::string& narrow) { return fs::path(narrow); }
std::string NarrowPath(const fs::path& path) { return path.string(); }
std::vector<FolderEntry> ListFolder(const fs::path& folder) {
  std::vector<FolderEntry> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // file_size fails on a folder, so folders get 0 without being asked.
    entries.push_back(
        {entry.path().filename().string(), entry.is_directory(), entry.is_directory() ? 0 : entry.file_size()});
  }
  return entries;
}

// Filled by position, so the order must match the fields of SystemCodes. The 0 is invalidName: a
// Linux name may hold any byte but '/' and NUL.
const SystemCodes kCodes = {ENOENT, EISDIR, EWOULDBLOCK, EACCES, EEXIST, 0, ELOOP, ELOOP, platform::kNotARegularFile};

std::string SystemErrorText(int code) {
  // Copied at once, since a later strerror call may reuse its buffer. The loop below compares
  // unsigned values; as signed chars, the bytes of non-ASCII letters would be negative and be cut
  // off as blanks.
  std::string text = std::strerror(code);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
  return text;
}

std::vector<InOutCase> InOutTable() {
  const std::string folder = "/opt/tools/794365902output/";
  // The two "Path not found" rows name the parent, not the folder itself. The last two expect the
  // bare number: EEXIST is 17 and ENAMETOOLONG 36 on Linux.
  return {{folder, ENOENT, "Path not found - /opt/tools/"},
          {folder, ENOTDIR, "Path not found - /opt/tools/"},
          {folder, EMFILE, "Too many open files"},
          {folder, ENFILE, "Too many open files"},
          {folder, EACCES, "File access denied"},
          {folder, EPERM, "File access denied"},
          {folder, EROFS, "File access denied"},
          {folder, ENOSPC, "Disk full"},
          {folder, EDQUOT, "Disk full"},
          {folder, EEXIST, "I/O error 17"},
          {folder, ENAMETOOLONG, "I/O error 36"}};
}

std::string FullDevice() { return "/dev/full"; }
std::string NullDevice() { return "/dev/null"; }

platform::FileHandle OpenDevice(const std::string& device) {
  // Without O_CREAT a missing device is an error rather than a new ordinary file.
  const int descriptor = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error("cannot open " + device);
  return {descriptor};
}

namespace {

// The error number is a parameter so that callers read errno right after the failed call, before
// building strings can change it.
std::string Refused(const char* what, int error) { return std::string(what) + " failed: " + std::strerror(error); }

// With O_NONBLOCK the open succeeds even while no one writes. Once this reader exists, a writer's
// open needn't wait for one either.
class NonBlockingFifoReader : public FifoReader {
 public:
  explicit NonBlockingFifoReader(const std::string& path)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (descriptor_ < 0) throw std::runtime_error("cannot read " + path);
  }
  ~NonBlockingFifoReader() override { ::close(descriptor_); }
  std::size_t BytesArrived() override {
    char buffer[4096];
    // Stops at 0 (no writer has it open) and at -1 (a writer has, but nothing is waiting). The
    // bytes are thrown away and just counted, and the count carries over between calls: 10 bytes,
    // then 5 more, give 10 and then 15.
    for (ssize_t got; (got = ::read(descriptor_, buffer, sizeof buffer)) > 0;)
      arrived_ += static_cast<std::size_t>(got);
    return arrived_;
  }

 private:
  int descriptor_;
  std::size_t arrived_ = 0;
};

}  // namespace

std::string PlantFileLink(const std::string& at, const std::string& target) {
  // symlink stores the target as text without looking it up, so the target may be missing, and a
  // relative one counts from the link's own folder.
  return ::symlink(target.c_str(), at.c_str()) == 0 ? "" : Refused("symlink", errno);
}
// A Linux symbolic link doesn't record whether it points to a file or a folder, so one call serves
// both.
std::string PlantFolderLink(const std::string& at, const std::string& folder) { return PlantFileLink(at, folder); }
std::string PlantFifo(const std::string& at) { return ::mkfifo(at.c_str(), 0666) == 0 ? "" : Refused("mkfifo", errno); }
std::unique_ptr<FifoReader> ReadFifo(const std::string& path) { return std::make_unique<NonBlockingFifoReader>(path); }

const bool kHeldFolderCanBeMoved = true;

std::string RenameFolder(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? "" : std::strerror(errno);
}

namespace {

// A flock belongs to the opened file, not to the process, so another open in this same process
// conflicts with it too. It binds only openers that also call flock. LOCK_EX alone waits for the
// present holder, and closing the descriptor gives the lock up.
class FlockHolder : public FileHolder {
 public:
  explicit FlockHolder(const std::string& path) : descriptor_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    if (descriptor_ < 0 || ::flock(descriptor_, LOCK_EX) != 0) throw std::runtime_error("cannot hold " + path);
  }
  ~FlockHolder() override { ::close(descriptor_); }

 private:
  int descriptor_;
};

// Runs action in a child process and returns what it reports.
Outcome InChildProcess(const std::function<void()>& prepare, const std::function<void()>& action) {
  // The report travels through this pipe. The parent has to close its own copy of the write end
  // before reading, or it would never see the end of the data.
  int channel[2];
  if (::pipe(channel) != 0) return {false, {}, "pipe failed"};
  // Changes of user, umask, signal handling and limits stay in the child. So does whatever the
  // action changes in memory: the test gets back only the report.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // The action runs only if the preparation raised no error; otherwise the preparation's error
    // is the report.
    std::string report = ErrorOf(prepare);
    if (report == "no error") report = ErrorOf(action);
    if (report == "no error") report = "ok";
    // _exit leaves out exit handlers and the flushing of stdio buffers inherited from the parent,
    // which could otherwise print the parent's pending output twice.
    [[maybe_unused]] auto written = ::write(channel[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[512];
  // Read to the end before waiting: a child whose report overfills the pipe blocks until someone
  // reads, and waiting first would then hang both.
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A crash counts as having run, so a test sees it as a wrong report and not as a reason to skip.
  if (!WIFEXITED(status)) return {true, "child died with signal " + std::to_string(WTERMSIG(status)), {}};
  return {true, report, {}};
}

}  // namespace

std::unique_ptr<FileHolder> HoldExclusively(const std::string& path) { return std::make_unique<FlockHolder>(path); }

bool NobodyHolds(const std::string& path) {
  const int probe = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // LOCK_NB makes a held lock fail at once instead of waiting. A file that can't be opened also
  // gives false.
  const bool free = probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) == 0;
  // Closing also drops the lock the probe has just taken.
  if (probe >= 0) ::close(probe);
  return free;
}

namespace {

// As root, drop to nobody (65534) first so that permission checks are real.
void DropPrivileges() {
  // The group goes first, because after setuid the process may no longer change it. Anyone but
  // root keeps their identity. Exception is the type ErrorOf catches, so a failure here becomes
  // the report.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) throw Exception("could not drop privileges");
}

}  // namespace

Outcome AsUnprivilegedUser(const std::function<void()>& action) { return InChildProcess(DropPrivileges, action); }

Outcome AsUnprivilegedUserWhoseFoldersAreUnlisted(const std::function<void()>& action) {
  return InChildProcess(
      [] {
        // The umask takes bits away from the requested modes: 0777 without 0477 leaves 0300, and
        // 0666 without 0477 leaves 0200.
        DropPrivileges();
        ::umask(0477);  // folders 0300, files 0200
      },
      action);
}

Outcome UnderFileSizeLimit(std::size_t bytes, const std::function<void()>& action) {
  return InChildProcess(
      [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing us
        // Soft and hard limit are the same. A write that crosses the limit is cut short there and
        // the next one fails; with 100 bytes, a first write of 150 stores 100. Pipes aren't
        // limited, so the report still gets out.
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      },
      action);
}

std::string FolderUserMayNotWrite(const TempDir& dir) {
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  // Mode 0711: users other than the owner may pass through, but neither list the folder nor create
  // anything in it.
  fs::permissions(locked, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  return locked.string();
}

namespace {

// Takes over a running server and ends it. The destructor waits for the server's exit, so the
// mount is given up before the TempDir around it is removed; this object must therefore go before
// that TempDir.
class FuseFolder : public FolderWhoseCloseFails {
 public:
  FuseFolder(std::string path, pid_t server) : path_(std::move(path)), server_(server) {}
  ~FuseFolder() override {
    ::kill(server_, SIGTERM);  // the server unmounts as it ends
    ::waitpid(server_, nullptr, 0);
  }
  const std::string& path() const override { return path_; }

 private:
  std::string path_;
  pid_t server_;
};

}  // namespace

std::unique_ptr<FolderWhoseCloseFails> MountFolderWhoseCloseFails(const TempDir& dir, std::string& whyNot) {
#ifndef TINTARAMA_FAILING_CLOSE_FS
  (void)dir;
  whyNot = "built without libfuse3 (package libfuse3-dev)";
  return nullptr;
#else
  const std::string mountPoint = dir / "mounted";
  fs::create_directory(mountPoint);
  // The device number before mounting, against which the loop below compares.
  struct stat unmounted {};
  ::stat(mountPoint.c_str(), &unmounted);
  // -f keeps the server in the foreground as our direct child; if it went to the background, the
  // waitpid and kill calls here would reach the wrong process. -s makes it single-threaded.
  const char* const argv[] = {TINTARAMA_FAILING_CLOSE_FS, "-f", "-s", mountPoint.c_str(), nullptr};
  pid_t server = 0;
  if (const int error = ::posix_spawn(&server, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ);
      error != 0) {
    whyNot = "cannot start " + std::string(argv[0]) + ": " + std::strerror(error);
    return nullptr;
  }
  // Mounted once the folder lies on another device; a server that can't
  // mount (no /dev/fuse, no permission) ends by itself.
  for (int tries = 0; tries < 1000; ++tries) {
    // With WNOHANG, waitpid gives 0 while the server runs and its pid once it has ended. It is
    // then already reaped, so nothing is left to kill.
    int status = 0;
    if (::waitpid(server, &status, WNOHANG) == server) {
      whyNot = "no FUSE file system can be mounted here (/dev/fuse missing or not permitted)";
      return nullptr;
    }
    struct stat now {};
    if (::stat(mountPoint.c_str(), &now) == 0 && now.st_dev != unmounted.st_dev) {
      return std::make_unique<FuseFolder>(mountPoint, server);
    }
    // 1000 tries of 10 ms make the 10 s named in the message below.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  whyNot = "the FUSE file system did not come up within 10 s";
  return nullptr;
#endif
}

namespace {

// Made one level at a time by relative names: no call gets a path beyond
// PATH_MAX.
class DeepFolder : public FolderBeyondLongestPath {
 public:
  // The old current folder is kept as a descriptor, so the way back needs no path.
  DeepFolder(const TempDir& dir, int levels) : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0 || ::chdir(dir.path().c_str()) != 0)
      throw std::runtime_error("cannot enter " + dir.path().string());
    for (; levels_ < levels; ++levels_) {
      if (::mkdir(level_.c_str(), 0700) != 0 || ::chdir(level_.c_str()) != 0)
        throw std::runtime_error("cannot go deeper");
    }
    // Climbs half of the levels and collects their names. With 21 levels that is 10 steps up, and
    // bottom becomes 10 * 200 letters plus 9 slashes, 2009 characters, which is within PATH_MAX.
    for (int up = 0; up < levels / 2; ++up) {
      if (::chdir("..") != 0) throw std::runtime_error("cannot go up");
      bottom += bottom.empty() ? level_ : "/" + level_;
    }
  }
  ~DeepFolder() override {
    std::error_code ignored;
    // bottom is relative, so the current folder must still be the halfway one. The last folder is
    // emptied first, then each step goes up and removes the level just left, because rmdir takes
    // only empty folders. The first failure ends the climb.
    if (::chdir(bottom.c_str()) == 0) {
      for (const auto& entry : fs::directory_iterator(".", ignored)) fs::remove_all(entry.path().filename(), ignored);
      for (; levels_ > 0 && ::chdir("..") == 0 && ::rmdir(level_.c_str()) == 0; --levels_) {
      }
    }
    if (previous_ >= 0 && ::fchdir(previous_) == 0) ::close(previous_);
  }

 private:
  const std::string level_ = std::string(200, 'd');
  int previous_;
  int levels_ = 0;
};

}  // namespace

std::unique_ptr<FolderBeyondLongestPath> EnterFolderBeyondLongestPath(const TempDir& dir, std::string&) {
  // PATH_MAX is 4096 on Linux, so this makes 4096 / 200 + 1 = 21 levels. At 201 characters each
  // with the slash, they add 4221 to the path.
  return std::make_unique<DeepFolder>(dir, PATH_MAX / 200 + 1);
}

Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& variable,
                   const std::string& value) {
  std::vector<std::string> environment;
  // A copy, so the added variable never shows in this process's own environment.
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.push_back(variable + "=" + value);
  std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Pointers are taken only once the vector is complete, since its growth would move the strings
  // and leave them dangling.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  if (const int error = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
      error != 0) {
    // A failed start is reported as a result, not as a reason to skip.
    return {true, "not started: " + std::string(std::strerror(error)), {}};
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {true, WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "killed", {}};
}

std::string EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}
