/*
 * Fills in what every exception carries and words the folder errors. EInOutError keeps the
 * system's code and passes it with the path to InOutMessage, which has the platform layer sort it
 * into a kind and picks the text by that kind. A run without an executable path has no such code,
 * so it brings its own text.
 */
#include "Errors.h"

#include <utility>

#include "Files.h"
#include "OperatingSystem.h"

// Not inlined, so that the return address is the code raising the error.
__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(__builtin_return_address(0)) {}

namespace {

std::string InOutMessage(int errorCode, const std::string& path) {
  using platform::InOutFailure;
  switch (platform::ClassifyInOutError(errorCode)) {
    case InOutFailure::FileNotFound:
      return "The specified file was not found";
    case InOutFailure::PathNotFound: {
      // The folder's parent (or one above it) is missing: say which.
      const bool trailing = !path.empty() && path.back() == platform::kPathDelimiter;
      // The trailing delimiter goes first, or the folder would come back as its own parent:
      // "/a/b/" becomes "/a/b", which gives "/a/".
      std::string parent = ExtractFilePath(trailing ? path.substr(0, path.size() - 1) : path);
      return "Path not found - " + (parent.empty() ? path : parent);
    }
    case InOutFailure::TooManyOpenFiles:
      return "Too many open files";
    case InOutFailure::AccessDenied:
      return "File access denied";
    case InOutFailure::ReadBeyondEnd:
      return "Read beyond end of file";
    case InOutFailure::DiskFull:
      return "Disk full";
    case InOutFailure::InvalidNumericInput:
      return "Invalid numeric input";
    case InOutFailure::Other:
      break;
  }
  return "I/O error " + std::to_string(errorCode);
}

}  // namespace

EInOutError::EInOutError(int errorCode, const std::string& path)
    : Exception(InOutMessage(errorCode, path)), errorCode_(errorCode) {}

// The tag keeps this text from being taken for a path by the other constructor.
EInOutError::EInOutError(int errorCode, std::string message, OwnMessage)
    : Exception(std::move(message)), errorCode_(errorCode) {}

EInOutError EInOutError::WithoutExecutablePath() {
  return EInOutError(0, "The program's own path cannot be read, so no folder was made", OwnMessage{});
}
