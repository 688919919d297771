// One copy of a program per user on Windows: a mutex named after the user's
// SID and the window's caption, in the session's own namespace (Local\), so
// that another user's session, or a service, neither sees nor blocks it.
// The system closes its handle when the process ends, however it ends.
#include "kit/system/system_windows.h"   // <windows.h>, before the system's other headers

#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/system/system.h"

namespace kit::system {
namespace {

// The SID of the user running the process, as S-1-5-21-...
bool UserSid(std::wstring* sid, std::string* reason) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    *reason = "cannot ask who the user is: " + LastErrorText();
    return false;
  }
  const Handle owned(token);
  DWORD bytes = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
  std::vector<unsigned char> buffer(bytes ? bytes : 1);
  if (!bytes || !GetTokenInformation(token, TokenUser, buffer.data(), bytes, &bytes)) {
    *reason = "cannot ask who the user is: " + LastErrorText();
    return false;
  }
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    *reason = "cannot spell the user's SID: " + LastErrorText();
    return false;
  }
  *sid = text;
  LocalFree(text);
  return true;
}

uint32_t Fnv1a(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// A kernel object's name may hold anything but a backslash; a long caption
// is cut, with a hash of the whole so that distinct captions stay distinct.
std::wstring LockName(const std::wstring& sid, const std::string& caption) {
  constexpr size_t kMaxCaption = 96;
  std::string safe = caption.empty() ? std::string("-") : caption;
  std::replace(safe.begin(), safe.end(), '\\', '_');
  std::wstring wide;
  if (!Widen(safe, &wide) || wide.size() > kMaxCaption) {
    if (!Widen(safe.substr(0, kMaxCaption / 2), &wide)) wide.clear();
    char hash[16];
    std::snprintf(hash, sizeof hash, "-%08x", Fnv1a(caption));
    wide += std::wstring(hash, hash + std::strlen(hash));
  }
  return L"Local\\kit-one-copy-" + sid + L"-" + wide;
}

// Held from the first start to the end of the process: a copy that is
// shutting down still counts as running.
HANDLE& CopyMutex() {
  static HANDLE mutex = nullptr;
  return mutex;
}

}  // namespace

CopyLock TakeCopyLock(const std::string& caption, std::string* reason) {
  if (CopyMutex()) return CopyLock::Acquired;
  std::wstring sid;
  if (!UserSid(&sid, reason)) return CopyLock::Failed;
  const std::wstring name = LockName(sid, caption);
  // The mutex is never owned: while any copy holds a handle to it, it
  // exists, and the system closes the handle when the process ends.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  if (!mutex) {
    *reason = "cannot make the lock " + Narrow(name) + ": " +
              (error == ERROR_ACCESS_DENIED ? std::string("it belongs to another user") : ErrorText(error));
    return CopyLock::Failed;
  }
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return CopyLock::HeldElsewhere;
  }
  CopyMutex() = mutex;
  return CopyLock::Acquired;
}

void ReleaseCopyLock() {
  if (CopyMutex()) CloseHandle(CopyMutex());
  CopyMutex() = nullptr;
}

}  // namespace kit::system
