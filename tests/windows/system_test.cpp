// The kit's Windows system side, tried on Windows itself (under Wine in the
// tests: tests/wine/system_test.sh): the clock and its sleep to a deadline,
// reading files by wide names, refusing what is not a plain file, telling a
// changed file by its identity, listing a folder, and the program's own
// files, read from its folder or from the copies it carries. A console program
// with no test framework (none is built for Windows): each check prints
// "ok: ..." or "FAIL: ...", and the status is the number of failures.
// Run in an empty scratch folder, which it fills.
#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/system/counter.h"
#include "kit/system/system.h"

namespace {

int failures = 0;

void Check(bool good, const std::string& what) {
  std::printf("%s: %s\n", good ? "ok" : "FAIL", what.c_str());
  if (!good) ++failures;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring out(utf8.size(), L'\0');
  out.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                 static_cast<int>(out.size())));
  return out;
}

bool Write(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
  CloseHandle(file);
  return done;
}

struct Read {
  bool ok = false;
  std::string bytes, reason;
};

Read ReadAll(const std::string& path, size_t maxBytes = 1 << 20) {
  Read read;
  std::vector<uint8_t> bytes;
  read.ok = kit::system::ReadRegularFile(path.c_str(), maxBytes, &bytes, &read.reason, nullptr);
  read.bytes.assign(bytes.begin(), bytes.end());
  return read;
}

void Clock() {
  using namespace kit::system;
  const int64_t start = MonotonicNanos();
  int64_t latest = start;
  for (int i = 1; i <= 20; ++i) {
    const int64_t deadline = start + i * 16'666'667;   // 60 a second, on absolute deadlines
    AwaitPass(deadline, Picture::Standing);
    latest = MonotonicNanos();
    if (latest < deadline) break;
  }
  Check(latest >= start + 20 * 16'666'667, "AwaitPass returns at or after each absolute deadline");
  // Far more than a frame late would be a lost deadline, not scheduling noise.
  Check(latest - start < 2'000'000'000, "twenty deadlines a 60th of a second apart take about a third of a second");
  const int64_t before = MonotonicNanos();
  AwaitPass(before - 1'000'000, Picture::New);
  Check(MonotonicNanos() - before < 100'000'000, "a deadline already past returns at once");
  Check(WallClockNanos() > 1'600'000'000ull * 1'000'000'000ull, "the calendar clock counts from 1970");

  // The counter's ticks times a billion pass 2^63 after a quarter of an
  // hour at 10 MHz: a machine up that long, or a year, still reads right.
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  const int64_t f = frequency.QuadPart;
  for (const int64_t seconds : {15 * 60 + 1, 365 * 86'400}) {
    const int64_t nanos = CounterNanos(seconds * f + f / 2, f);
    const int64_t expected = seconds * 1'000'000'000 + f / 2 * 1'000'000'000 / f;
    Check(nanos == expected, "the counter (" + std::to_string(f) + " Hz) up " + std::to_string(seconds) +
                                 " s and a half reads " + std::to_string(nanos) + " ns, expected " +
                                 std::to_string(expected));
  }
}

void Files() {
  const std::string name = "Jürgen ゲーム.png";   // no ANSI code page holds both
  Check(Write(name, "picture bytes"), "a file with a name outside ASCII is made");
  const Read read = ReadAll(name);
  Check(read.ok && read.bytes == "picture bytes", "it is read by its UTF-8 name (" + read.reason + ")");

  struct Refusal {
    std::string path, reason;
  };
  CreateDirectoryW(L"folder.png", nullptr);
  Write("big.png", std::string(2 << 20, 'x'));
  const Refusal refusals[] = {
      {"missing.png", "No such file or directory"},
      {"no such folder/missing.png", "No such file or directory"},
      {"folder.png", "is a directory"},
      {"big.png", "file larger than 1 MiB"},
      {"NUL", "not a regular file"},
      {"bad \xC3(.png", "the name is not valid UTF-8"},
  };
  for (const Refusal& refusal : refusals) {
    const Read refused = ReadAll(refusal.path);
    Check(!refused.ok && refused.reason == refusal.reason,
          "\"" + refusal.path + "\" is refused: \"" + refused.reason + "\", expected \"" + refusal.reason + "\"");
  }

  // A link is never followed, whatever it names (where links can be made).
  Write("plain.png", "plain bytes");
  wchar_t target[MAX_PATH];
  GetFullPathNameW(L"plain.png", MAX_PATH, target, nullptr);
  if (CreateSymbolicLinkW(L"link.png", target, SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    // Followed, as any other program would, it reads the file.
    HANDLE followed = CreateFileW(L"link.png", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char first[7] = {};
    DWORD got = 0;
    const bool readable = followed != INVALID_HANDLE_VALUE && ReadFile(followed, first, 6, &got, nullptr) && got == 6;
    if (followed != INVALID_HANDLE_VALUE) CloseHandle(followed);
    const Read link = ReadAll("link.png");
    Check(!link.ok, std::string("a link is refused (") + (readable ? "it names a readable file" : "it dangles here") +
                        "): " + link.reason);
  } else {
    std::printf("note: no symbolic link could be made here (error %lu); not tried\n", GetLastError());
  }

  // Identity: the same file unchanged, then rewritten.
  const auto first = kit::system::IdentityOf(name.c_str());
  Check(first.has_value() && first == kit::system::IdentityOf(name.c_str()), "an unchanged file keeps its identity");
  std::optional<kit::system::FileIdentity> whileRead;
  std::vector<uint8_t> bytes;
  std::string reason;
  kit::system::ReadRegularFile(name.c_str(), 1 << 20, &bytes, &reason, &whileRead);
  Check(whileRead == first, "the identity read with the file is the file's");
  Sleep(20);
  Write(name, "other bytes!!");
  Check(kit::system::IdentityOf(name.c_str()) != first, "a rewritten file has another identity");
  Check(!kit::system::IdentityOf("missing.png").has_value(), "a missing file has none");
}

void Folder() {
  CreateDirectoryW(L"list", nullptr);
  CreateDirectoryW(L"list\\sub.png", nullptr);
  Write("list/b.png", "bb");
  Write("list/a ü.jpg", "a");
  Write("list/notes.txt", "t");
  std::vector<std::string> found;
  uint64_t bytes = 0;
  const bool listed = kit::system::ListRegularFiles(
      "list/", [](std::string_view name) { return name.ends_with(".png") || name.ends_with(".jpg"); },
      [&](const std::string& name, uint64_t size) {
        found.push_back(name);
        bytes += size;
        return true;
      });
  std::sort(found.begin(), found.end());
  Check(listed && found == std::vector<std::string>{"a ü.jpg", "b.png"} && bytes == 3,
        "a folder lists its wanted plain files, with their sizes, and no folder");
  Check(!kit::system::ListRegularFiles("no such folder", [](std::string_view) { return true; },
                                       [](const std::string&, uint64_t) { return true; }),
        "a missing folder cannot be listed");
  int calls = 0;
  kit::system::ListRegularFiles("list", [](std::string_view) { return true; }, [&](const std::string&, uint64_t) {
    ++calls;
    return false;
  });
  Check(calls == 1, "listing stops when asked");
}

// The program's own files, file by file: the folder's where it has one,
// else the copy carried inside the program (this test carries pack/'s
// three, tests/windows/carried), else nothing, with the file's own reason.
void ProgramFiles() {
  CreateDirectoryW(L"pack", nullptr);
  Write("pack/both.txt", "the folder's copy\n");
  Write("pack/own.txt", "own\n");
  CreateDirectoryW(L"pack/refused.txt", nullptr);
  struct Case {
    const char* path;
    bool ok;
    const char* bytes;                           // or the reason
    bool identity;                               // read from the folder
  };
  const Case cases[] = {
      {"pack/both.txt", true, "the folder's copy\n", true},             // the folder wins
      {"pack/own.txt", true, "own\n", true},
      {"pack/only-carried.txt", true, "carried alone\n", false},       // the folder lacks it
      {"./pack/only-carried.txt", true, "carried alone\n", false},
      {"pack\\only-carried.txt", true, "carried alone\n", false},
      {"pack/deeper/inner.txt", true, "one folder down\n", false},
      {"pack/refused.txt", false, "is a directory", true},              // there, so never replaced
      {"pack/nowhere.txt", false, "No such file or directory", false},
      {"Pack/ONLY-Carried.TXT", true, "carried alone\n", false},        // as Windows' own names
      {"pack/only-carried.txt/", false, "No such file or directory", false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    std::string reason;
    std::optional<kit::system::FileIdentity> identity;
    const bool ok = kit::system::ReadProgramFile(c.path, 1 << 20, &bytes, &reason, &identity);
    const std::string got = ok ? std::string(bytes.begin(), bytes.end()) : reason;
    Check(ok == c.ok && got == c.bytes && identity.has_value() == c.identity,
          std::string(c.path) + ": " + (ok ? "read " : "refused: ") + got);
  }

  std::vector<std::string> listed;
  const bool readable = kit::system::ListProgramFiles(
      "pack", [](std::string_view name) { return name.ends_with(".txt"); },
      [&](const std::string& name, uint64_t size) {
        listed.push_back(name + " " + std::to_string(size));
        return true;
      });
  std::sort(listed.begin(), listed.end());
  Check(readable && listed == std::vector<std::string>{"both.txt 18", "only-carried.txt 14", "own.txt 4"},
        "the folder's files, then the carried ones it lacks, each once, not those a folder down");
  listed.clear();
  const bool carriedOnly = kit::system::ListProgramFiles(
      "pack/deeper", [](std::string_view) { return true; }, [&](const std::string& name, uint64_t) {
        listed.push_back(name);
        return true;
      });
  Check(carriedOnly && listed == std::vector<std::string>{"inner.txt"}, "a folder not there lists what it carries");
  Check(!kit::system::ListProgramFiles("nowhere", [](std::string_view) { return true; },
                                       [](const std::string&, uint64_t) { return true; }),
        "a folder neither there nor carried cannot be listed");
  Check(kit::system::CarriesFolder("pack") && kit::system::CarriesFolder("pack/") &&
            kit::system::CarriesFolder("pack/deeper") && !kit::system::CarriesFolder("pac") &&
            !kit::system::CarriesFolder("nowhere"),
        "the folders carried are pack and pack/deeper alone");
}

constexpr const char* kLockCaption = "Quintarel test \\ lock";

// This program started again, asked to take the lock: its exit status.
DWORD TakeLockInAnotherProcess() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --take-lock";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 99;
  WaitForSingleObject(process.hProcess, 30'000);
  DWORD status = 98;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}

void CopyLock() {
  std::string reason;
  Check(kit::system::TakeCopyLock(kLockCaption, &reason) == kit::system::CopyLock::Acquired,
        "the one-copy lock is taken (" + reason + ")");
  Check(kit::system::TakeCopyLock(kLockCaption, &reason) == kit::system::CopyLock::Acquired,
        "taken again by its holder");
  Check(TakeLockInAnotherProcess() == 1, "another process finds it held");
  kit::system::ReleaseCopyLock();
  Check(TakeLockInAnotherProcess() == 0, "released, another process takes it");
}

// The user's SID as text (S-1-5-21-...), which names the lock.
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD bytes = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
  std::vector<unsigned char> user(bytes ? bytes : 1);
  wchar_t* text = nullptr;
  std::wstring sid;
  if (bytes && GetTokenInformation(token, TokenUser, user.data(), bytes, &bytes) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text)) {
    sid = text;
    LocalFree(text);
  }
  CloseHandle(token);
  return sid;
}

// The lock is the session's own: in the machine's global namespace a copy
// in another user's session (or a service) would see it, and could hold it
// first.
void CopyLockNamespace() {
  std::string reason;
  Check(kit::system::TakeCopyLock(kLockCaption, &reason) == kit::system::CopyLock::Acquired,
        "the one-copy lock is taken again (" + reason + ")");
  const std::wstring name = L"kit-one-copy-" + UserSid() + L"-Quintarel test _ lock";
  HANDLE local = OpenMutexW(SYNCHRONIZE, FALSE, (L"Local\\" + name).c_str());
  HANDLE global = OpenMutexW(SYNCHRONIZE, FALSE, (L"Global\\" + name).c_str());
  Check(local != nullptr, "the lock is in the session's namespace");
  Check(global == nullptr, "and not in the global one");
  if (local) CloseHandle(local);
  if (global) CloseHandle(global);
  kit::system::ReleaseCopyLock();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--take-lock") {   // 0 taken, 1 held elsewhere, 2 failed
    std::string reason;
    return static_cast<int>(kit::system::TakeCopyLock(kLockCaption, &reason));
  }
  Clock();
  Files();
  Folder();
  ProgramFiles();
  CopyLock();
  CopyLockNamespace();
  std::printf("%d failed\n", failures);
  return failures;
}
