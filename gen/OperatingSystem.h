// The few calls into the operating system that the core makes, behind plain
// functions: OperatingSystemLinux.cpp and OperatingSystemWindows.cpp each
// implement all of them. Paths are narrow text that holds the system's names
// exactly: raw bytes on Linux, WTF-8 (UTF-8 that also keeps unpaired
// surrogates) on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The separator the core puts between folder and name ('/' or '\\').
extern const char kPathDelimiter;
// The characters after which a path's file name begins ("/" or "\\:").
extern const char kPathSeparators[];

// The running executable's full path, never cut short; empty when the system
// won't say.
std::string ExecutablePath();

// A high-resolution counter's current value, or 0 when there is none.
std::uint64_t HighResolutionCounter();
// Milliseconds since some fixed point; the fallback seed.
std::uint64_t TickCount();

// A folder held open while files are made in it. On Linux its descriptor,
// through which each file is opened by name, so that the folder's path renamed
// or replaced by a link meanwhile redirects nothing; on Windows a handle that
// lets no one rename or delete the folder meanwhile. path is the one it was
// made at, with its trailing delimiter.
struct FolderHandle {
  std::intptr_t native = -1;  // a descriptor or a HANDLE; -1 when closed
  std::string path;
};
// Creates the one folder at path (whose parent exists) and holds it open.
// Returns 0 or the system's error code; nothing is held then.
int MakeDirectory(const std::string& path, FolderHandle& folder);
void CloseFolder(FolderHandle& folder);

// The rows of the table of folder errors that a system error code can fall in.
enum class InOutFailure {
  FileNotFound,
  PathNotFound,
  TooManyOpenFiles,
  AccessDenied,
  ReadBeyondEnd,
  DiskFull,
  InvalidNumericInput,
  Other,
};
InOutFailure ClassifyInOutError(int errorCode);

// An open file being written. On Windows no other program may open it
// meanwhile; on Linux an existing file being replaced is held with an advisory
// lock, so that one another program holds is refused rather than overwritten.
struct FileHandle {
  std::intptr_t native = -1;  // a descriptor or a HANDLE; -1 when closed
};
// Creates the file or replaces an existing regular file; never writes
// through a link (or, on Windows, any reparse point) at the file's name, and
// opens nothing that is not a regular file, so that a FIFO or a device never
// blocks or swallows the write. What the name holds is left untouched when
// this fails. Returns 0 or the system's error code, or kNotARegularFile.
int CreateFileExclusive(const std::string& path, FileHandle& file);
// The same for a name in a folder held open.
int CreateFileExclusive(const FolderHandle& folder, const std::string& name, FileHandle& file);
// The code for a name that holds something other than a regular file; no
// code of the system's own.
extern const int kNotARegularFile;
// Whether one write can take several pieces lying apart in memory.
extern const bool kWritesPieces;
// Writes the pieces one after another in one write (only ever one piece where
// kWritesPieces is false); returns the bytes written, 0 when nothing could be
// written.
std::size_t WriteToFile(FileHandle file, std::span<const std::span<const std::uint8_t>> pieces);
// Closes the file once, whatever the outcome: the handle is closed afterwards
// and must not be closed again. False when the system reports a failure, as a
// network or quota-limited file system does for a write it had delayed.
bool CloseFile(FileHandle& file);

// The system's message text for an error code.
std::string ErrorText(int errorCode);

// The path made absolute as the system would resolve it.
std::string AbsolutePath(const std::string& path);

// Libraries a portable copy of the program carries for systems that may lack
// them, listed in FOLDER/libraries, one a line, each after those it needs:
// its name and the symbols the program's own libraries take from it. Each is
// loaded before anything needs it: the system's own copy where the system
// has one that defines all those symbols, the folder's copy otherwise. No
// list, nothing to do (Windows has none).
void LoadLibrariesPreferringTheSystems(const std::string& folder);

// The path of the module (executable or library) that holds address, and
// the offset in it; on Linux an empty path for the executable itself; an
// empty path and no offset for no module at all.
struct ModulePlace {
  std::string path;
  std::uintptr_t offset = 0;
};
ModulePlace ModuleAt(const void* address);

// Ends the process at once with the exit code: no destructors, no handlers.
[[noreturn]] void EndProcess(int exitCode);

// Past a file-size limit the system would end the program; from now on a
// write past it fails instead (nothing to do on Windows).
void IgnoreFileSizeLimitSignal();

// Holds the termination signals that a desktop session sends its programs
// (SIGTERM, SIGHUP, SIGINT) for the event loop: a descriptor that becomes
// readable when one arrives, or -1 when they can't be held, and then they
// end the program as by default (always -1 on Windows, whose session ends by
// window messages). Call it before any thread exists, once.
int ClaimTerminationSignals();

// ---- The command run from a terminal or a script ----

// The arguments after the program's name as the system's exact texts (on
// Windows from its wide command line, as WTF-8).
std::vector<std::string> CommandArguments(int argc, char** argv);

enum class StandardStream { Output, Error };
// Whether the stream is a terminal (on Windows a console).
bool IsTerminal(StandardStream stream);
// Writes UTF-8 text whole: on Linux as it is; on a Windows console as UTF-16,
// redirected in the console's code page. False when it cannot.
bool WriteStandard(StandardStream stream, std::string_view text);

// From now on SIGINT, SIGTERM and SIGHUP (on Windows Ctrl+C, Ctrl+Break and
// closing the console) are only noted, for StopSignal to tell; on Linux a
// write to a pipe whose reader has gone fails instead of raising SIGPIPE.
void NoteStopSignals();
// The number of the first stop signal noted since, 0 for none.
int StopSignal();
// A stop signal's name, such as "SIGINT".
std::string SignalName(int signal);

// Starts the program at path with this process's arguments after the
// program's name: on Linux in place of this process, on Windows beside it,
// without waiting. Returns the system's error code when it could not, 0 once
// started (Windows).
int StartProgram(const std::string& path, char** argv);

}  // namespace platform
