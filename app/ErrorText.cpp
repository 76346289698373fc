/*
 * Words the program's error messages and finds out what error is being handled. CurrentFailure and
 * ShowCurrentError both rethrow the current exception to sort it by type, so they work only while
 * one is current. The last-resort handler runs its report under that same condition.
 */
#include "ErrorText.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "Errors.h"

std::u16string ErrorBoxText(std::u16string_view message) {
  std::u16string text(message);
  // Compares code units: "Failed" and "Sure?" gain a stop, while "Done!" does not, since '!' comes
  // before '.'.
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

std::u16string StartupFailureText(std::u16string_view className, const TCodeLocation& where,
                                  std::u16string_view message) {
  // At least eight digits, so 0x1A2B gives "00001A2B"; a full 64-bit offset takes 16 and still
  // fits.
  char offset[24];
  std::snprintf(offset, sizeof offset, "%08llX", static_cast<unsigned long long>(where.Offset));
  std::u16string text = u"Exception ";
  text += className;
  text += u" in module ";
  text += where.Module;
  text += u" at ";
  for (const char* digit = offset; *digit; ++digit) text += char16_t(*digit);
  text += u".\r\n";
  text += message;
  if (!message.empty() && message.back() != u'.') text += u'.';
  text += u"\r\n";
  return text;
}

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free.
  const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
  std::string name = status == 0 && plain ? plain.get() : type.name();
  // "app::TMainForm" becomes "TMainForm".
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

TFailure CurrentFailure() {
  try {
    throw;
  } catch (const Exception& error) {
    return {error.ClassName(), error.Message(), error.RaiseAddress()};
  } catch (const std::exception& error) {
    return {ClassNameOf(typeid(error)), error.what(), nullptr};
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return {type ? ClassNameOf(*type) : "Exception", {}, nullptr};
  }
}

void ShowCurrentError(const std::function<void(const std::exception&)>& show) {
  try {
    throw;
  } catch (const std::exception& error) {
    show(error);
  } catch (...) {
    show(Exception("Unknown error"));
  }
}

namespace {

void (*lastResortReport)() = nullptr;

}  // namespace

void InstallLastResortHandler(void (*report)()) {
  lastResortReport = report;
  std::set_terminate([] {
    if (!std::current_exception() || !lastResortReport) std::abort();  // ended for another reason than an error
    lastResortReport();
    std::abort();
  });
}
