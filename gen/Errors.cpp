#include "Errors.h"

#include <cerrno>
#include <utility>

#include "Files.h"

// Not inlined, so that the return address is the code raising the error.
__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(__builtin_return_address(0)) {}

namespace {

std::string InOutMessage(int errorCode, const std::string& path) {
  switch (errorCode) {
    case ENOENT:
    case ENOTDIR: {
      // The folder's parent (or one above it) is missing: say which.
      std::string parent = ExtractFilePath(path.ends_with('/') ? path.substr(0, path.size() - 1) : path);
      return "Path not found - " + (parent.empty() ? path : parent);
    }
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(errorCode);
  }
}

}  // namespace

EInOutError::EInOutError(int errorCode, const std::string& path)
    : Exception(InOutMessage(errorCode, path)), errorCode_(errorCode) {}
