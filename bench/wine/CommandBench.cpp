// The command (Tintarama.com) under wine, timed as a script runs it, from its
// start to its exit: a run of COUNT + 1 pictures against the bare Win32
// writer, a program that only makes the same files (create, three writes,
// close each) and is started and awaited the same way. They take turns in
// one wine prefix, each writing a fresh folder.
// Usage: tintarama_wine_command_bench COMMAND COUNT ROUNDS
//   and, as the bare writer: tintarama_wine_command_bench --write FOLDER COUNT
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RunBenchSupport.h"

using namespace wine_bench;

namespace {

std::wstring OwnPath() {
  wchar_t path[MAX_PATH * 4] = {};
  return std::wstring(path, GetModuleFileNameW(nullptr, path, MAX_PATH * 4));
}

// Starts program with the arguments and waits for it: seconds from start to
// exit, and its exit code.
double TimeProcess(const std::wstring& program, const std::wstring& arguments, DWORD& exitCode) {
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  // What it prints (the command: the folder's path) goes nowhere, as in a script that keeps none of it.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE nowhere = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere;
  PROCESS_INFORMATION process{};
  const double start = Seconds();
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process))
    Fail("cannot start a program");
  CloseHandle(nowhere);
  WaitForSingleObject(process.hProcess, INFINITE);
  const double seconds = Seconds() - start;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return seconds;
}

// Seconds per picture of one of them writing count + 1 pictures into a fresh
// folder below folder, which is checked and removed.
double TimeTurn(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder, int count) {
  CreateDirectoryW(folder.c_str(), nullptr);
  DWORD exitCode = 0;
  const double seconds = TimeProcess(program, arguments, exitCode);
  std::vector<std::wstring> made = OutputFolders(folder);
  if (made.empty()) made.push_back(folder);  // the bare writer writes into the folder itself
  if (exitCode != 0 || !IsCompletePicture(made.front() + L"\\" + std::to_wstring(count) + L".bmp"))
    Fail("a turn did not write its pictures");
  for (const std::wstring& inside : OutputFolders(folder)) RemoveFolder(inside);
  RemoveFolder(folder);
  return seconds / (count + 1);
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc == 4 && std::wstring(argv[1]) == L"--write") {
    const std::vector<unsigned char> file = PictureFile();
    const int count = _wtoi(argv[3]);
    for (int i = 0; i <= count; ++i) WritePicture(std::wstring(argv[2]) + L"\\" + std::to_wstring(i) + L".bmp", file);
    return 0;
  }
  if (argc != 4) Fail("usage: tintarama_wine_command_bench COMMAND COUNT ROUNDS");
  const std::wstring command = argv[1];
  const int count = _wtoi(argv[2]), rounds = _wtoi(argv[3]);
  if (count < 1 || rounds < 1) Fail("COUNT and ROUNDS must be at least 1");
  const std::wstring self = OwnPath();
  const std::wstring work = self.substr(0, self.find_last_of(L'\\') + 1);
  const std::wstring cliFolder = work + L"command-bench-cli", limitFolder = work + L"command-bench-limit";
  const std::wstring cliArguments = L"--count " + std::to_wstring(count) + L" --into \"" + cliFolder + L"\"";
  const std::wstring limitArguments = L"--write \"" + limitFolder + L"\" " + std::to_wstring(count);

  // Alternating which goes first; the first round warms the caches and is not counted.
  std::vector<double> cli, limit, ratios;
  for (int round = 0; round <= rounds; ++round) {
    double cliTime = 0, limitTime = 0;
    if (round % 2 == 0) {
      cliTime = TimeTurn(command, cliArguments, cliFolder, count);
      limitTime = TimeTurn(self, limitArguments, limitFolder, count);
    } else {
      limitTime = TimeTurn(self, limitArguments, limitFolder, count);
      cliTime = TimeTurn(command, cliArguments, cliFolder, count);
    }
    if (round == 0) continue;
    cli.push_back(cliTime);
    limit.push_back(limitTime);
    ratios.push_back(cliTime / limitTime);
  }
  std::printf(
      "the command under wine, %d pictures from start to exit: %.1f us per picture; the bare Win32 writer "
      "%.1f us (medians of %d rounds)\n",
      count + 1, Median(cli) * 1e6, Median(limit) * 1e6, rounds);
  std::printf("ratio cli/limit (wine): %.3f\n", Median(ratios));
  return 0;
}
