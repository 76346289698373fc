/*
 * Converts between WTF-8 and UTF-16 one code point at a time. Each direction decodes a code point
 * from its input and hands it to the append function of the other form, which picks the length by
 * the code's size. Unpaired surrogates pass through both ways, while malformed bytes are replaced.
 */
#include "WideText.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void AppendWide(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    // U+1F600 leaves 0xF600: its upper ten bits give D83D, its lower ten DE00.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

void AppendNarrow(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {  // an unpaired surrogate lands here too
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::size_t FirstCharacterLength(std::u16string_view text) {
  if (text.empty()) return 0;
  // The size test guards text[1]; a high surrogate at the very end counts as one unit.
  return text.size() > 1 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
}

std::u16string WideFromNarrow(std::string_view text) {
  std::u16string out;
  // Enough for the whole result, as no sequence yields more units than it has bytes.
  out.reserve(text.size());
  // Past the end this gives 0, which is no continuation byte, so a sequence cut short fails the
  // tests below without reading outside the text.
  const auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++at;
    } else if (lead >= 0xC2 && lead <= 0xDF && IsContinuation(byte(at + 1))) {
      // Leads C0 and C1 are refused because they would spell codes below 0x80 in two bytes.
      AppendWide(out, (char32_t(lead & 0x1F) << 6) | (byte(at + 1) & 0x3F));
      at += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(byte(at + 1)) && IsContinuation(byte(at + 2)) &&
               (lead != 0xE0 || byte(at + 1) >= 0xA0)) {
      // Surrogates (ED A0..BF) are let through: that is what WTF-8 adds.
      AppendWide(out, (char32_t(lead & 0x0F) << 12) | (char32_t(byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F));
      at += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4 && IsContinuation(byte(at + 1)) && IsContinuation(byte(at + 2)) &&
               IsContinuation(byte(at + 3)) && (lead != 0xF0 || byte(at + 1) >= 0x90) &&
               (lead != 0xF4 || byte(at + 1) <= 0x8F)) {
      // The limits on the second byte keep the code between U+10000 and U+10FFFF.
      AppendWide(out, (char32_t(lead & 0x07) << 18) | (char32_t(byte(at + 1) & 0x3F) << 12) |
                          (char32_t(byte(at + 2) & 0x3F) << 6) | (byte(at + 3) & 0x3F));
      at += 4;
    } else {
      out += kReplacement;
      // Skips one byte only, so that a valid character right after a broken sequence survives: E2
      // 82 41 gives two replacements, then 'A'.
      ++at;
    }
  }
  return out;
}

std::string NarrowFromWide(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = FirstCharacterLength(text.substr(at));
    const char32_t code =
        length == 2 ? 0x10000 + ((char32_t(text[at]) - 0xD800) << 10) + (text[at + 1] - 0xDC00) : char32_t(text[at]);
    AppendNarrow(out, code);
    at += length;
  }
  return out;
}
