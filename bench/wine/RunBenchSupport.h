// What the run bench's measures share: failing with the system's error, the
// clocks, medians, the picture files every writer writes (the same bytes in
// the same three writes), found and removed again, and the user's pointer and
// keys, sent through the X server as a user's are.
#pragma once

#include <windows.h>

#include <functional>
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

// Handles this thread's messages until done() holds, looking again at least
// every lookMillis; fails after timeoutSeconds, naming what was awaited.
void PumpUntil(const std::function<bool()>& done, const char* what, DWORD lookMillis = 50, double timeoutSeconds = 600);
// Handles this thread's messages for millis.
void PumpFor(DWORD millis);

// The X server's test input (xdotool, at the Windows path given once): the
// pointer moved and clicked, keys pressed, as a user's hand does it. wine
// gives no handle to a Unix process to wait on, so xdotool is only started;
// what it does is awaited by its effect.
void UseXdotool(const std::wstring& path);
void StartXdotool(const std::wstring& arguments);
// The pointer moved onto the middle of window, once it is there.
void PointAt(HWND window);
// The pointer moved where none of the bench's windows is, once it is there.
void PointerAway();
// The left button clicked where the pointer is (started only).
void Click();

}  // namespace wine_bench
