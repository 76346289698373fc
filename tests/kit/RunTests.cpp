// The Windows test kit's runner: runs every test program of the kit from the
// folder it is in, one after the other, prints each program's result (the
// output of every case that failed or skipped, then its counts) and ends with
// one line "N passed, N failed". Exit code 0 only when nothing failed.
//
// N counts cases: a GoogleTest program's cases as it lists them beforehand, a
// plain probe as one case. A case that skips has said why and counts as
// passed; a listed case that never finished (the program crashed, hung or
// stopped early) counts as failed, and so does a program that leaves
// something of its own in %TEMP% (TempLeftovers.h).
#include <windows.h>

#include <conio.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "KitPrograms.h"  // kKitPrograms: file name and kind of each program, made by CMake
#include "ProbeText.h"    // print: wide text to standard output as UTF-8
#include "TempLeftovers.h"

namespace {

// A program that takes longer than this has hung: it is ended and its
// unfinished cases fail.
constexpr DWORD kProgramTimeoutMs = 15 * 60 * 1000;

void Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::wstring KitFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

struct Finished {
  bool started = false;
  bool timedOut = false;
  DWORD exitCode = 0;
  std::string whyNotStarted;
};

// Runs PROGRAM ARGUMENT in the kit's folder and hands each line it writes
// (standard output and error together, without the line end) to onLine.
template <typename OnLine>
Finished RunProgram(const std::wstring& folder, const std::wstring& program, const std::wstring& argument,
                    OnLine onLine) {
  Finished finished;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
    finished.whyNotStarted = "no pipe (error " + std::to_string(GetLastError()) + ")";
    return finished;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothingToRead =
      CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothingToRead;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const std::wstring path = folder + program;
  std::wstring commandLine = L"\"" + path + L"\" " + argument;  // no Windows path holds a quote
  finished.started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    folder.c_str(), &startup, &process) != FALSE;
  if (!finished.started) finished.whyNotStarted = "it does not start (error " + std::to_string(GetLastError()) + ")";
  CloseHandle(writeEnd);  // the child holds its own copy: the pipe ends when the child does
  if (nothingToRead != INVALID_HANDLE_VALUE) CloseHandle(nothingToRead);

  std::thread reader([&] {
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      pending.append(buffer, got);
      std::size_t end;
      while ((end = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        onLine(line);
        pending.erase(0, end + 1);
      }
    }
    if (!pending.empty()) onLine(pending);
  });
  if (finished.started) {
    if (WaitForSingleObject(process.hProcess, kProgramTimeoutMs) == WAIT_TIMEOUT) {
      finished.timedOut = true;
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &finished.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  reader.join();
  CloseHandle(readEnd);
  return finished;
}

struct Counts {
  int passed = 0;
  int skipped = 0;
  int failed = 0;
};

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The result of one GoogleTest program: its cases listed first, then run,
// each case's lines kept from "[ RUN      ]" to the line that ends it.
Counts RunGoogleTestProgram(const std::wstring& folder, const std::wstring& program) {
  Counts counts;
  int listed = 0;
  std::string listing;
  const Finished listRun = RunProgram(folder, program, L"--gtest_list_tests", [&](const std::string& line) {
    if (StartsWith(line, "  ")) ++listed;
    listing += line + "\n";
  });
  if (!listRun.started || listRun.exitCode != 0 || listed == 0) {
    Print(listing);
    Print("  its cases could not be listed" +
          (listRun.started ? " (exit code " + std::to_string(listRun.exitCode) + ")" : ": " + listRun.whyNotStarted) +
          "\n");
    counts.failed = 1;
    return counts;
  }

  std::vector<std::string> caseLines;
  bool inCase = false;
  const Finished run = RunProgram(folder, program, L"", [&](const std::string& line) {
    if (StartsWith(line, "[ RUN      ] ")) {
      inCase = true;
      caseLines = {line};
      return;
    }
    if (!inCase) return;
    caseLines.push_back(line);
    if (StartsWith(line, "[       OK ] ")) {
      ++counts.passed;
    } else if (StartsWith(line, "[  SKIPPED ] ")) {
      ++counts.skipped;
    } else if (StartsWith(line, "[  FAILED  ] ")) {
      ++counts.failed;
    } else {
      return;
    }
    inCase = false;
    if (!StartsWith(line, "[       OK ] ")) {
      std::string block;
      for (const auto& kept : caseLines) block += "  " + kept + "\n";
      Print(block);
    }
  });
  if (inCase) {  // the case that was running when the program ended
    std::string block;
    for (const auto& kept : caseLines) block += "  " + kept + "\n";
    Print(block);
  }
  const int finished = counts.passed + counts.skipped + counts.failed;
  if (finished < listed) {
    Print("  " + std::to_string(listed - finished) + " of " + std::to_string(listed) + " cases did not finish: " +
          (!run.started   ? run.whyNotStarted
           : run.timedOut ? "the program hung and was ended"
                          : "the program ended with exit code " + std::to_string(run.exitCode)) +
          "\n");
    counts.failed += listed - finished;
  } else if (run.exitCode != 0 && counts.failed == 0) {
    Print("  every case passed, but the program ended with exit code " + std::to_string(run.exitCode) + "\n");
    counts.failed = 1;
    --counts.passed;
  }
  return counts;
}

// A probe is one case: exit code 0 is a pass.
Counts RunProbe(const std::wstring& folder, const std::wstring& program) {
  std::string output;
  const Finished run = RunProgram(folder, program, L"", [&](const std::string& line) { output += "  " + line + "\n"; });
  if (run.started && !run.timedOut && run.exitCode == 0) return {1, 0, 0};
  Print(output);
  Print("  " +
        (!run.started   ? run.whyNotStarted
         : run.timedOut ? std::string("it hung and was ended")
                        : "it ended with exit code " + std::to_string(run.exitCode)) +
        "\n");
  return {0, 0, 1};
}

// Started by a double-click, the console window would close as soon as the
// run ends, before anyone could read the result. Its console then holds only
// cmd and us, as when typed at a cmd prompt (one key more there); started by
// PowerShell or a script, or with input from a pipe or a file, it does not wait.
void WaitForAKeyIfTheWindowIsOurs() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) return;
  DWORD processes[4];
  if (GetConsoleProcessList(processes, 4) > 2) return;
  std::fputs("Press a key to close this window.\n", stderr);
  _getch();
}

}  // namespace

int main() {
  const std::wstring folder = KitFolder();
  Print("Tintarama's Windows tests, in ");
  print(folder + L"\n");
  Counts total;
  TTempLeftovers leftovers;
  for (const KitProgram& program : kKitPrograms) {
    print(L"\n" + std::wstring(program.file) + L"\n");
    Counts counts = program.googleTest ? RunGoogleTestProgram(folder, program.file) : RunProbe(folder, program.file);
    if (const std::wstring left = leftovers.New(); !left.empty()) {  // one more case: it removes what it made
      print(L"  it left behind in %TEMP%: " + left + L"\n");
      ++counts.failed;
    }
    Print("  " + std::to_string(counts.passed) + " passed, " + std::to_string(counts.skipped) + " skipped, " +
          std::to_string(counts.failed) + " failed\n");
    total.passed += counts.passed;
    total.skipped += counts.skipped;
    total.failed += counts.failed;
  }
  Print("\n");
  if (total.skipped > 0) {
    Print(std::to_string(total.skipped) + " of the cases skipped, each with its reason above; they count as passed.\n");
  }
  Print(std::to_string(total.passed + total.skipped) + " passed, " + std::to_string(total.failed) + " failed\n");
  WaitForAKeyIfTheWindowIsOurs();
  return total.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
