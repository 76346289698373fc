// Error classes raised by the generation run and the picture writer.
// Every error carries one message text (UTF-8) and its class name, which the
// shell shows; the class name also identifies the error in start-up reports.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const noexcept { return "Exception"; }

  // Address of the code that raised the error, for start-up failure reports.
  const void* RaiseAddress() const noexcept { return raiseAddress_; }

 private:
  std::string message_;
  const void* raiseAddress_;
};

#define TINTARAMA_ERROR_CLASS(Name, Base)                             \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }

TINTARAMA_ERROR_CLASS(EConvertError, Exception);
TINTARAMA_ERROR_CLASS(EMathError, Exception);
TINTARAMA_ERROR_CLASS(EInvalidOp, EMathError);
TINTARAMA_ERROR_CLASS(EZeroDivide, EMathError);
TINTARAMA_ERROR_CLASS(EStreamError, Exception);
TINTARAMA_ERROR_CLASS(EFileStreamError, EStreamError);
TINTARAMA_ERROR_CLASS(EFCreateError, EFileStreamError);
TINTARAMA_ERROR_CLASS(EWriteError, EStreamError);
TINTARAMA_ERROR_CLASS(EOutOfResources, Exception);
TINTARAMA_ERROR_CLASS(EInvalidOperation, Exception);
TINTARAMA_ERROR_CLASS(EResNotFound, Exception);

#undef TINTARAMA_ERROR_CLASS

// A folder could not be created; ErrorCode is the system's own error code.
class EInOutError : public Exception {
 public:
  EInOutError(int errorCode, const std::string& path);
  // No folder can be made where the executable's own path can't be read;
  // there is no system error code to give then (ErrorCode is 0).
  static EInOutError WithoutExecutablePath();
  const char* ClassName() const noexcept override { return "EInOutError"; }
  int ErrorCode() const noexcept { return errorCode_; }

 private:
  struct OwnMessage {};
  EInOutError(int errorCode, std::string message, OwnMessage);
  int errorCode_;
};
