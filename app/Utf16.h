// UTF-8 and UTF-16 text, converted without loss: the core's narrow texts are
// UTF-8, and a lone surrogate (which file names and fields may hold) keeps
// its own three-byte form both ways.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
