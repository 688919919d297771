// What the files of the kit's Windows system share: texts between the kit's
// UTF-8 and the system's UTF-16, the system's words for an error, and a
// handle closed when it goes.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

namespace kit::system {

// UTF-8 to UTF-16; false for bytes that are not UTF-8.
bool Widen(std::string_view text, std::wstring* out);
std::string Narrow(std::wstring_view text);

// The system's words for an error, in the words Linux uses where they mean
// the same, so that a message reads alike on both.
std::string ErrorText(DWORD error);
std::string LastErrorText();

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using Handle = std::unique_ptr<void, HandleCloser>;

}  // namespace kit::system
