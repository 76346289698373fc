#include "Win32TestSupport.h"
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "FormFont.h"
#include "WideText.h"

namespace {

const wchar_t kRunFolderVariable[] = L"TINTARAMA_WIN32_TEST_FOLDER";

// The run's folder as the environment names it; empty when it does not.
std::u16string RunFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetEnvironmentVariableW(kRunFolderVariable, path, MAX_PATH + 1);
  return length <= MAX_PATH ? FromWide(path, length) : std::u16string();
}

// Makes a folder of a fresh name in parent: prefix, this process and a serial number.
std::u16string MadeFolder(const std::u16string& parent, const std::u16string& prefix) {
  for (unsigned serial = 0;; ++serial) {
    const std::u16string path =
        parent + prefix + WideFromNarrow(std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial));
    if (CreateDirectoryW(WidePointer(path), nullptr)) return path;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot make a folder in " + NarrowFromWide(parent));
  }
}

void RemoveFolder(const std::u16string& path) {
  const std::u16string paths = path + u'\0' + u'\0';
  SHFILEOPSTRUCTW remove{};
  remove.wFunc = FO_DELETE;
  remove.pFrom = WidePointer(paths);
  remove.fFlags = FOF_NO_UI;
  SHFileOperationW(&remove);
}

}  // namespace

TTestRunFolder::TTestRunFolder() {
  if (!RunFolder().empty()) return;
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  made_ = MadeFolder(FromWide(temp, length), u"tintarama-win32-");
  SetEnvironmentVariableW(kRunFolderVariable, WidePointer(made_));
}

TTestRunFolder::~TTestRunFolder() {
  if (made_.empty()) return;
  SetEnvironmentVariableW(kRunFolderVariable, nullptr);
  RemoveFolder(made_);
}

void Win32Test::SetUp() { application_.emplace(boxes_, onBox_); }

void Win32Test::TearDown() {
  application_.reset();
  Form1 = nullptr;
  // Leave nothing pending for the next test, the quit of a terminated loop included.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  if (!dir_.empty()) RemoveFolder(WideFromNarrow(dir_));
}

TForm1* Win32Test::MakeForm1() {
  Application->CreateForm(Form1);
  // No such file is needed: runs only put their folders beside this path, which places them in
  // Dir().
  Form1->SetExePath(Dir() + "\\Tintarama.exe");
  return Form1;
}

void Win32Test::ShowAndActivate(TForm* form) {
  form->Show();
  Activate(form->Toolkit().Handle());
}

bool Win32Test::Activate(HWND window) {
  // At most 100 rounds of 20 ms, about two seconds. The request is repeated every tenth round, as
  // the system may refuse or delay it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (attempt % 10 == 0) {
      SetForegroundWindow(window);
      SetActiveWindow(window);
    }
    Application->ProcessMessages();
    if (GetActiveWindow() == window) {
      // One more pass handles what the activation itself has queued.
      Application->ProcessMessages();
      return true;
    }
    Sleep(20);
  }
  return false;
}

void Win32Test::PressKey(WPARAM key, unsigned modifiers, bool extended) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Posted keys do not change the thread's keyboard state, so the modifiers are set by hand; 0x80
  // is the bit for a key held down.
  keys[VK_SHIFT] = modifiers & kShift ? 0x80 : 0;
  keys[VK_CONTROL] = modifiers & kControl ? 0x80 : 0;
  keys[VK_MENU] = modifiers & kAlt ? 0x80 : 0;
  SetKeyboardState(keys);
  const bool alt = modifiers & kAlt;
  // A repeat count of 1, and the extended-key and Alt (context) bits.
  const LPARAM flags = 1 | (extended ? LPARAM(1) << 24 : 0) | (alt ? LPARAM(1) << 29 : 0);
  // Taken once: Tab moves the focus on the key down, and the key up still goes to the same window.
  const HWND target = GetFocus();
  PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, flags);
  // The two top bits mark a key that was down and is now released.
  PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, flags | LPARAM(0xC0000000));
  Application->ProcessMessages();
  // The modifiers are let go only after the messages are handled, since handlers read them at that
  // time.
  keys[VK_SHIFT] = keys[VK_CONTROL] = keys[VK_MENU] = 0;
  SetKeyboardState(keys);
}

void Win32Test::Click(HWND window, int x, int y) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Application->ProcessMessages();
}

const std::string& Win32Test::Dir() {
  if (dir_.empty()) {
    const std::u16string runFolder = RunFolder();
    if (runFolder.empty()) throw std::logic_error("no folder for the tests: the test program makes none");
    dir_ = NarrowFromWide(MadeFolder(runFolder + u"\\", u""));
  }
  return dir_;
}

std::vector<std::string> Win32Test::FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const std::u16string pattern = WideFromNarrow(folder) + u"\\*";
  const HANDLE search = FindFirstFileW(WidePointer(pattern), &found);
  // A folder that is missing gives an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = NarrowFromWide(FromWide(found.cFileName, wcslen(found.cFileName)));
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The file system promises no order. Names sort as text, so 10.bmp comes before 2.bmp.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Win32Test::OutputFolders() {
  std::vector<std::string> folders;
  for (const std::string& name : FilesIn(Dir()))
    if (name.ends_with("output")) folders.push_back(name);
  return folders;
}

std::string TextOf(HWND window) { return NarrowFromWide(WindowText(window)); }

void Win32Form1Window::SetUp() {
  Win32Test::SetUp();
  // The expected bounds and font sizes hold at 96 dpi only; at another density the form is not
  // made and the test body does not run.
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  MakeForm1();
}

TBounds ClientBoundsOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // A RECT is two points in a row, so both corners are moved from screen to parent coordinates in
  // one call.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return {int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  const int length = GetClassNameW(window, name, 64);
  return NarrowFromWide(FromWide(name, std::size_t(length)));
}

void PrintTo(const TBounds& b, std::ostream* out) {
  *out << "(" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << ")";
}

void PrintTo(const TSize& size, std::ostream* out) { *out << size.Width << " x " << size.Height; }
