// The count-text rules under coverage-guided fuzzing. The count field holds
// UTF-16 text: the input's bytes are read as UTF-16 code units (little-endian,
// any unit, unpaired surrogates included) and narrowed as the core narrows
// them. Whatever is accepted prints back as the same number; whatever is
// refused raises EConvertError with exactly the text that was typed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Conversions.h"
#include "Errors.h"
#include "WideText.h"

namespace {

[[noreturn]] void Broken(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "count text rules broken: %s for the text \"%s\"\n", what.c_str(), text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string typed(size / 2, u'\0');
  for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  const std::string text = NarrowFromWide(typed);

  std::int32_t value = 0;
  try {
    value = StrToInt(text);
  } catch (const EConvertError& error) {
    if (error.Message() != "''" + text + "'' is not a valid integer value")
      Broken("the message " + error.Message(), text);
    return 0;
  }
  const std::string printed = IntToStr(value);
  try {
    if (StrToInt(printed) != value) Broken("IntToStr gives " + printed + ", which reads otherwise", text);
  } catch (const EConvertError&) {
    Broken("IntToStr gives " + printed + ", which is refused", text);
  }
  return 0;
}
