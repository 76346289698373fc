// What the run bench's measures share: failing with the system's error, the
// clocks, medians, and the picture files every writer writes (the same bytes
// in the same three writes), found and removed again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wine_bench {

constexpr DWORD kPictureFileSize = 14 + 40 + 300 * 300 * 3;

[[noreturn]] void Fail(const std::string& what);

double Seconds();
// The system time in 100 ns units, on the clock that file times are taken from.
ULONGLONG SystemTime();
ULONGLONG LastWriteTime(const std::wstring& path);

double Median(std::vector<double> values);

// The bytes of one picture file: headers and pixels, one colour.
std::vector<unsigned char> PictureFile();
void WritePicture(const std::wstring& path, const std::vector<unsigned char>& file);
void RemoveFolder(const std::wstring& folder);
// The output folders below dir (named "<number>output").
std::vector<std::wstring> OutputFolders(const std::wstring& dir);
bool IsCompletePicture(const std::wstring& path);

}  // namespace wine_bench
