// The kit's system on 64-bit Windows: the performance counter and a
// high-resolution waitable timer, files opened with CreateFileW and never
// through a reparse point (the one-copy lock is single_copy_windows.cpp's).
// Every path goes to the system as UTF-16, converted from the kit's UTF-8:
// never through the ANSI code page, which cannot spell most names.
#include "kit/system/system_windows.h"   // <windows.h>, before the system's other headers

#include <mmsystem.h>
#include <io.h>
#include <process.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "kit/system/counter.h"
#include "kit/system/system.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace kit::system {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kNanosPerTick = 100;                         // FILETIME's and the timers' unit
constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;   // 1601-01-01 to 1970-01-01, in 100 ns

}  // namespace

//------------------------------------------------------------------------------
// Texts
//------------------------------------------------------------------------------
bool Widen(std::string_view text, std::wstring* out) {
  out->clear();
  if (text.empty()) return true;
  if (text.size() > 0x7FFFFFFF) return false;
  const int length = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (wide <= 0) return false;
  out->resize(static_cast<size_t>(wide));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, out->data(), wide) == wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty() || text.size() > 0x7FFFFFFF) return {};
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string ErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return "No such file or directory";
    case ERROR_ACCESS_DENIED: return "Permission denied";
    case ERROR_SHARING_VIOLATION: return "in use by another program";
    case ERROR_FILENAME_EXCED_RANGE: return "File name too long";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "out of memory";
    default: break;
  }
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string said = length ? Narrow(std::wstring_view(text, length)) : std::string();
  if (text) LocalFree(text);
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ' || said.back() == '.'))
    said.pop_back();
  return said.empty() ? "system error " + std::to_string(error) : said;
}

std::string LastErrorText() { return ErrorText(GetLastError()); }

namespace {

//------------------------------------------------------------------------------
// Time
//------------------------------------------------------------------------------
int64_t CounterFrequency() {
  static const int64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);   // never fails from Windows XP on
    return f.QuadPart > 0 ? static_cast<int64_t>(f.QuadPart) : 1;
  }();
  return frequency;
}

// A waitable timer per thread that sleeps: a high-resolution one where the
// system has them (Windows 10 1803 on), else a plain one with the system's
// timer period brought down to 1 ms for the life of the process.
class SleepTimer {
 public:
  SleepTimer() {
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (timer_) return;
    static const bool finePeriod = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)finePeriod;
    timer_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  }
  ~SleepTimer() {
    if (timer_) CloseHandle(timer_);
  }
  SleepTimer(const SleepTimer&) = delete;
  SleepTimer& operator=(const SleepTimer&) = delete;

  // Sleeps about that long (at least 100 ns).
  void Sleep(int64_t nanos) {
    const int64_t ticks = std::max<int64_t>(nanos / kNanosPerTick, 1);
    LARGE_INTEGER due{};
    due.QuadPart = -ticks;   // negative: relative to now
    if (timer_ && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) &&
        WaitForSingleObject(timer_, INFINITE) == WAIT_OBJECT_0)
      return;
    ::Sleep(static_cast<DWORD>(std::clamp<int64_t>(nanos / 1'000'000, 1, 1000)));   // no timer: milliseconds
  }

 private:
  HANDLE timer_ = nullptr;
};

//------------------------------------------------------------------------------
// Files
//------------------------------------------------------------------------------
// FILETIME (100 ns since 1601) as seconds and nanoseconds since 1970.
void UnixTime(int64_t ticks, int64_t* seconds, int64_t* nanos) {
  const int64_t since1970 = ticks - kUnixEpochTicks;
  *seconds = since1970 / (kNanosPerSecond / kNanosPerTick);
  *nanos = since1970 % (kNanosPerSecond / kNanosPerTick) * kNanosPerTick;
  if (*nanos < 0) {
    *nanos += kNanosPerSecond;
    --*seconds;
  }
}

int64_t Ticks(const FILETIME& time) {
  return static_cast<int64_t>(static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
}

struct OpenedFile {
  Handle handle;
  BY_HANDLE_FILE_INFORMATION info{};
  FileIdentity identity;
};

// Opens what the path names itself, a reparse point (a link, a junction)
// included, never what it points to; folders open too, to be told apart.
// Reading or only asking, as `access` says. False with the reason.
bool OpenNamed(const char* path, DWORD access, OpenedFile* file, std::string* reason) {
  std::wstring wide;
  if (!Widen(path, &wide)) {
    *reason = "the name is not valid UTF-8";
    return false;
  }
  file->handle.reset(CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                 nullptr));
  if (file->handle.get() == INVALID_HANDLE_VALUE) {
    file->handle.release();
    *reason = LastErrorText();
    return false;
  }
  if (GetFileType(file->handle.get()) != FILE_TYPE_DISK) {   // a console, a pipe, a device: no identity
    file->info = BY_HANDLE_FILE_INFORMATION{};
    file->identity = FileIdentity{};
    return true;
  }
  if (!GetFileInformationByHandle(file->handle.get(), &file->info)) {
    *reason = LastErrorText();
    return false;
  }
  const BY_HANDLE_FILE_INFORMATION& info = file->info;
  FileIdentity& identity = file->identity;
  identity.device = info.dwVolumeSerialNumber;
  identity.inode = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  identity.size = static_cast<int64_t>(static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
  UnixTime(Ticks(info.ftLastWriteTime), &identity.modifiedSeconds, &identity.modifiedNanoseconds);
  // The change time (attributes, renames) where the file system keeps one.
  FILE_BASIC_INFO basic{};
  const int64_t changed = GetFileInformationByHandleEx(file->handle.get(), FileBasicInfo, &basic, sizeof basic)
                              ? static_cast<int64_t>(basic.ChangeTime.QuadPart)
                              : Ticks(info.ftLastWriteTime);
  UnixTime(changed, &identity.changedSeconds, &identity.changedNanoseconds);
  return true;
}

// True for the program built as a window's program (no console of its own).
bool IsWindowProgram() {
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  if (!base) return false;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// The program's own path, whatever its length.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace

//------------------------------------------------------------------------------
// The seam
//------------------------------------------------------------------------------
int64_t MonotonicNanos() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return CounterNanos(counter.QuadPart, CounterFrequency());
}

void AwaitPass(int64_t deadline, Picture) {
  thread_local SleepTimer timer;
  // A timer may wake a little before the counter reaches the deadline: sleep again.
  for (int64_t now = MonotonicNanos(); now < deadline; now = MonotonicNanos()) timer.Sleep(deadline - now);
}

uint64_t WallClockNanos() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return static_cast<uint64_t>(Ticks(now) - kUnixEpochTicks) * kNanosPerTick;
}

bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* reason,
                     std::optional<FileIdentity>* identity) {
  OpenedFile file;
  if (!OpenNamed(path, GENERIC_READ, &file, reason)) return false;
  if (GetFileType(file.handle.get()) != FILE_TYPE_DISK) {
    *reason = "not a regular file";
    return false;
  }
  if (identity) *identity = file.identity;
  const DWORD attributes = file.info.dwFileAttributes;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    *reason = "is a directory";
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    *reason = "a link or another reparse point, which is not followed";
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DEVICE) {
    *reason = "not a regular file";
    return false;
  }
  const auto size = static_cast<unsigned long long>(file.identity.size);
  if (size > maxBytes) {
    *reason = "file larger than " + std::to_string(maxBytes >> 20) + " MiB";
    return false;
  }

  // The size seen is all that is read; a file cut meanwhile is read to its new end.
  bytes->resize(static_cast<size_t>(size));
  size_t done = 0;
  while (done < bytes->size()) {
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(bytes->size() - done, size_t{1} << 30));
    DWORD got = 0;
    if (!ReadFile(file.handle.get(), bytes->data() + done, ask, &got, nullptr)) {
      *reason = LastErrorText();
      return false;
    }
    if (got == 0) break;
    done += got;
  }
  bytes->resize(done);
  return true;
}

std::optional<FileIdentity> IdentityOf(const char* path) {
  OpenedFile file;
  std::string reason;
  if (!OpenNamed(path, FILE_READ_ATTRIBUTES, &file, &reason)) return std::nullopt;
  return file.identity;
}

bool ListRegularFiles(const std::string& folder, const std::function<bool(std::string_view name)>& wanted,
                      const std::function<bool(const std::string& name, uint64_t size)>& found) {
  std::wstring pattern;
  if (!Widen(folder.empty() ? std::string(".") : folder, &pattern)) return false;
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry{};
  HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;   // an empty folder
  const std::unique_ptr<void, BOOL (*)(HANDLE)> closer(search, FindClose);
  do {
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (entry.dwFileAttributes & kNotPlain) continue;
    const std::string name = Narrow(entry.cFileName);
    if (name.empty() || !wanted(name)) continue;
    const uint64_t size = static_cast<uint64_t>(entry.nFileSizeHigh) << 32 | entry.nFileSizeLow;
    if (!found(name, size)) break;
  } while (FindNextFileW(search, &entry));
  return true;
}

bool ThreadsAvailable() { return true; }

bool EnterProgramFolder(std::string* reason) {
  const std::wstring path = ProgramPath();
  const size_t slash = path.find_last_of(L"\\/");
  if (path.empty() || slash == std::wstring::npos) {
    *reason = "cannot find the program's own folder: " + LastErrorText();
    return false;
  }
  const std::wstring folder = path.substr(0, slash + 1);
  if (!SetCurrentDirectoryW(folder.c_str())) {
    *reason = "cannot enter the program's folder " + Narrow(folder) + ": " + LastErrorText();
    return false;
  }
  return true;
}

void EndAtOnce(std::string_view line, int status) {
  (void)!_write(2, line.data(), static_cast<unsigned>(line.size()));
  _exit(status);
}

void TellPlayer(Tone tone, const std::string& title, const std::string& sentence, const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  if (!IsWindowProgram()) return;
  std::wstring text, caption;
  if (!Widen(sentence.empty() ? line : sentence + "\n\n" + line, &text)) text = L"The program could not start.";
  if (!Widen(title, &caption) || caption.empty()) caption = L"Error";
  const UINT icon = tone == Tone::Failure ? MB_ICONERROR : MB_ICONWARNING;
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | icon | MB_SETFOREGROUND);
}

FilesPlace ProgramFilesPlace() { return FilesPlace::BesideProgram; }

}  // namespace kit::system
