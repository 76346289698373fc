// The texts of the error boxes: an error of an event handler, and an error
// before the event loop.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

// The text of an error box: a full stop is added when the message is not
// empty and its last UTF-16 code unit comes after '.'.
std::u16string ErrorBoxText(std::u16string_view message);

// Where the failing code lies: the file name of its module and the offset
// from the module's start.
struct TCodeLocation {
  std::u16string Module;
  std::uintptr_t Offset = 0;
};

// "Exception <class> in module <module> at <offset>.\r\n<message>[.]\r\n";
// here only a final full stop keeps another one away.
std::u16string StartupFailureText(std::u16string_view className, const TCodeLocation& where,
                                  std::u16string_view message);

// The name of a class as written in the source, without its namespaces.
std::string ClassNameOf(const std::type_info& type);

// The error being handled: its class name, message (UTF-8) and, for the
// program's own errors, the address of the code that raised it. Call it
// where an exception is current (a catch block, a terminate handler).
struct TFailure {
  std::string ClassName;
  std::string Message;
  const void* Address = nullptr;
};
TFailure CurrentFailure();

// Calls show with the error being handled (call it where an exception is
// current); an error of no known kind shows as "Unknown error".
void ShowCurrentError(const std::function<void(const std::exception&)>& show);

// Makes an error that no trap takes end the program through report, which
// shows it and ends the process.
void InstallLastResortHandler(void (*report)());
