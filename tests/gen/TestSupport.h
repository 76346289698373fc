// Helpers for tests that touch real files, real faults and other users. What
// differs between systems is in TestSupportLinux.cpp / TestSupportWindows.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Errors.h"
#include "OperatingSystem.h"

// A fresh directory, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The narrow path of a name inside, '/' written as the system's separator.
  std::string operator/(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Between the core's narrow paths (exact bytes on Linux, WTF-8 on Windows)
// and std::filesystem, whose narrow strings use the ANSI code page on Windows.
std::filesystem::path PathOf(const std::string& narrow);
std::string NarrowPath(const std::filesystem::path& path);
// The entries of a folder, also beyond 260 characters, where mingw's
// std::filesystem fails on Windows.
struct FolderEntry {
  std::string name;
  bool isFolder = false;
  std::uintmax_t size = 0;
};
std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder);

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The system's own error codes for the faults the tests cause; 0 where the
// system has no such fault.
struct SystemCodes {
  int pathNotFound;      // a folder on the way is missing
  int nameIsFolder;      // a file to be created is a folder
  int heldByAnother;     // another opener holds the file exclusively
  int accessDenied;      // no permission
  int folderExists;      // the folder to be made exists
  int invalidName;       // a character no file name may hold
  int linkAtName;        // a link where a file is to be created
  int folderLinkAtName;  // a link to a folder (a junction on Windows) there
  int deviceNamed;       // FullDevice() named as the file to create
};
extern const SystemCodes kCodes;

// The table of folder errors as this system's codes fill it: a folder that
// could not be made, the code, and the message EInOutError must carry.
struct InOutCase {
  std::string folder;
  int code;
  std::string message;
};
std::vector<InOutCase> InOutTable();

// The system's text for an error code, read here independently of the core,
// without trailing blanks, control characters or full stops.
std::string SystemErrorText(int code);
// What a failed creation says of its cause: the system's text, or for a name
// that holds no regular file (platform::kNotARegularFile) that it doesn't.
std::string CreationErrorText(int code);

// A device on which every write fails for lack of space; empty where the
// system has none.
std::string FullDevice();
// A device that takes every write and keeps nothing; empty where the system
// has none that a file's link may point to.
std::string NullDevice();
// The device opened for writing, as the program never opens one itself.
platform::FileHandle OpenDevice(const std::string& device);

// Things planted at a name, for the tests of what a run refuses to write
// through; each returns "" or why this system or user can't make it here. A
// link to a file (a symbolic link), a link to a folder (on Windows a
// junction, which any user may make), a FIFO.
std::string PlantFileLink(const std::string& at, const std::string& target);
std::string PlantFolderLink(const std::string& at, const std::string& folder);
std::string PlantFifo(const std::string& at);
// Holds a FIFO open for reading, without waiting, while this lives.
class FifoReader {
 public:
  virtual ~FifoReader() = default;
  // The bytes that have arrived so far.
  virtual std::size_t BytesArrived() = 0;
};
std::unique_ptr<FifoReader> ReadFifo(const std::string& path);
// Renames a folder; "" or the system's text for why not.
std::string RenameFolder(const std::string& from, const std::string& to);
// Whether a folder a run holds may be renamed meanwhile (on Linux, where the
// run goes on in it under its new name; never on Windows).
extern const bool kHeldFolderCanBeMoved;

// Holds a file open so that no other opener gets it while this lives.
class FileHolder {
 public:
  virtual ~FileHolder() = default;
};
std::unique_ptr<FileHolder> HoldExclusively(const std::string& path);
// Whether the file can be opened exclusively now (so no one holds it).
bool NobodyHolds(const std::string& path);

// The result of an action under a condition a test can't always set up
// itself: "ok" or "<error class>: <message>", or the reason it could not run.
struct Outcome {
  bool ran = false;
  std::string report;
  std::string whyNot;
};
// Runs the action as a user who may not write where others own things.
Outcome AsUnprivilegedUser(const std::function<void()>& action);
// The same with a umask under which the folders that user makes are theirs
// to write and enter but not to list.
Outcome AsUnprivilegedUserWhoseFoldersAreUnlisted(const std::function<void()>& action);
// Runs the action with writes beyond `bytes` bytes of a file failing.
Outcome UnderFileSizeLimit(std::size_t bytes, const std::function<void()>& action);
// A folder, not empty-able by AsUnprivilegedUser's user, in which that user
// may not create anything; empty when there is none.
std::string FolderUserMayNotWrite(const TempDir& dir);

// A folder on a file system of the tests' own on which every close fails,
// after writes that all arrive; it reports the sizes the files reached.
// Unmounted when this goes.
class FolderWhoseCloseFails {
 public:
  virtual ~FolderWhoseCloseFails() = default;
  virtual const std::string& path() const = 0;
};
// Null, with the reason in whyNot, where no such file system can be mounted.
std::unique_ptr<FolderWhoseCloseFails> MountFolderWhoseCloseFails(const TempDir& dir, std::string& whyNot);

// A chain of new folders inside dir whose last one's absolute path is longer
// than the system lets a program read its own path, with the current folder
// moved to one halfway down, from where `bottom` names the last one by a
// relative path the system takes; moved back, and the chain removed, when
// this goes. Null, with the reason in whyNot, where the system reads any
// program's path whole.
class FolderBeyondLongestPath {
 public:
  virtual ~FolderBeyondLongestPath() = default;
  std::string bottom;
};
std::unique_ptr<FolderBeyondLongestPath> EnterFolderBeyondLongestPath(const TempDir& dir, std::string& whyNot);

// Runs the program with the arguments and one more environment variable;
// `report` is its exit code in decimal.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& variable,
                   const std::string& value);
// The value of an environment variable (UTF-8), empty when it is not set.
std::string EnvironmentVariable(const std::string& name);

// "<class>: <message>" of the error the statement raised, or "no error";
// EInOutError shows its code too: "EInOutError(183): I/O error 183".
std::string DescribeError(const Exception& error);
template <typename Statement>
std::string ErrorOf(Statement&& statement) {
  try {
    statement();
  } catch (const Exception& error) {
    return DescribeError(error);
  }
  return "no error";
}

// Checks the error's exact class and exact text in one assertion.
#define EXPECT_ERROR(statement, ErrorClass, text) \
  EXPECT_EQ(ErrorOf([&] { statement; }), std::string(#ErrorClass) + ": " + (text))
