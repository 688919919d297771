// What the kit asks of the operating system, in one place: the clock and
// the wait for a pass's deadline on it, the one-copy lock, reading a file and
// knowing it unchanged, listing a folder, and where the program's own files
// are. One side per system beside this header: system_posix.cpp (Linux),
// system_windows.cpp (64-bit Windows) and system_web.cpp (a browser's page),
// chosen by the build; files_posix.cpp reads the files on Linux and in the
// browser (those packed with the page). Paths and texts
// are UTF-8 on all three; no operation throws. The program's own files as
// the kit reads them, its folders first and then the copies it carries
// inside itself, are program_files.cpp's, on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit::system {

//------------------------------------------------------------------------------
// Time
//------------------------------------------------------------------------------
// A monotonic clock in nanoseconds, with an arbitrary origin.
int64_t MonotonicNanos();

// What a pass put on the screen, for the wait at its end.
enum class Picture {
  New,        // a new frame was shown
  Standing,   // the screen shows what it showed before
};

// The end of a pass: returns when the next pass, due at `deadline` on the
// clock above, is to begin; the same on every system. On the desktops it
// sleeps until the clock reads at least the deadline (at once when it
// already does: a late pass); the deadline is absolute, and a sleep woken
// early sleeps again to the same instant, so that a loop of them never
// drifts. In a page, whose thread is the browser's and is never slept on,
// the thread is handed back until the animation frame nearest the
// deadline, or not at all when that is the frame under way: a frame takes
// as many passes as the clock owes it, whatever the frames' rate. While the
// picture stands the page asks for no frames and waits on a timer for the
// deadline. A hidden or frozen page gives neither: the program stands still.
void AwaitPass(int64_t deadline, Picture picture);

// The calendar clock in nanoseconds, for a seed that differs at each start.
uint64_t WallClockNanos();

//------------------------------------------------------------------------------
// One copy per user
//------------------------------------------------------------------------------
enum class CopyLock {
  Acquired,        // this process is the one copy (or already was)
  HeldElsewhere,   // another process of the same user holds it
  Failed,          // it could not be taken; the reason says why
};

// Takes the lock named after the caption for the user running the program,
// without waiting. It is held until ReleaseCopyLock or the process ends,
// however it ends. On Linux: an flock on a file in the user's runtime folder
// (single_copy_posix.h). On Windows: a mutex named in the session's own
// namespace after the user's SID and the caption (single_copy_windows.cpp).
// In a browser's page: none is needed, each page being a copy of its own.
CopyLock TakeCopyLock(const std::string& caption, std::string* reason);
void ReleaseCopyLock();

//------------------------------------------------------------------------------
// Files
//------------------------------------------------------------------------------
// What tells one state of a file from another: a file rewritten, replaced or
// touched since it was read has another identity.
struct FileIdentity {
  uint64_t device = 0, inode = 0;                // Windows: the volume's serial number, the file's index
  int64_t size = 0;
  int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  int64_t changedSeconds = 0, changedNanoseconds = 0;  // Windows: the same as modified
  bool operator==(const FileIdentity&) const = default;
};

// Reads the whole of a regular file of at most maxBytes. Whatever is not one
// (a folder, a device, a pipe; on Windows also a link or any other reparse
// point, which is never followed) is refused before a byte is read, and so
// is a larger file. False with a short reason on failure. With `identity`,
// also says which state of which file was read (none when the file could not
// be opened).
bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* reason,
                     std::optional<FileIdentity>* identity);

// The identity of the file a path names now, if any.
std::optional<FileIdentity> IdentityOf(const char* path);

// Calls `found` with the name and size of each regular file of the folder
// whose name `wanted` accepts, in the folder's own order, while `found`
// returns true. False when the folder cannot be read.
bool ListRegularFiles(const std::string& folder, const std::function<bool(std::string_view name)>& wanted,
                      const std::function<bool(const std::string& name, uint64_t size)>& found);

// The files the program carries inside itself, by the relative paths they
// have in its own folders ("data/a.png"): on Windows, copies of its
// pictures and faces in its resources (carried_windows.cpp), so that the
// program alone, without its folders, plays as it should look; none on
// the other systems (files_posix.cpp). The bytes stay where they are for
// the life of the process.
std::optional<std::span<const uint8_t>> CarriedFile(std::string_view path);

// Calls `found` with the name and size of each file carried in the folder
// (its path up to a '/', which it need not end with), in name order.
void ListCarriedFiles(std::string_view folder, const std::function<void(const std::string& name, uint64_t size)>& found);

// The program's own files as the kit reads them (program_files.cpp): file
// by file, the one in the folder where the path names one (the folders
// win, whatever that file holds), else the copy the program carries. A
// carried copy has no identity. False with the file's reason where it
// names nothing and none is carried.
bool ReadProgramFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* reason,
                     std::optional<FileIdentity>* identity);

// ListRegularFiles over the folder's files and then the carried ones that
// it lacks. False when the folder cannot be read and carries nothing.
bool ListProgramFiles(const std::string& folder, const std::function<bool(std::string_view name)>& wanted,
                      const std::function<bool(const std::string& name, uint64_t size)>& found);

// Whether the program carries any file in the folder: such a folder is
// never missing.
bool CarriesFolder(std::string_view folder);

//------------------------------------------------------------------------------
// The program
//------------------------------------------------------------------------------
// Whether the program may start threads of its own: not in a browser's page
// without cross-origin isolation (no shared memory), where making one ends
// the program; the work is then done on the one thread.
bool ThreadsAvailable();

// Makes relative paths (the program's data folders) name its own files. On
// Windows the program's files are beside its .exe, and the program enters
// that folder wherever it was started from. On Linux nothing changes: the
// program reads the folder it was started in (an installed game's launcher
// enters its data folder first); in a browser the files packed with the
// page are at the top of its own file system. False with a reason when the folder cannot
// be entered.
bool EnterProgramFolder(std::string* reason);

// Writes the line on stderr as it is and ends the process at once with the
// status, running nothing more (no destructors, no handlers at exit): for
// where nothing more can be done.
[[noreturn]] void EndAtOnce(std::string_view line, int status);

// What the player is told before the window opens: `line`, the technical
// one, on stderr; where the program has no terminal, also a message box
// titled `title` (the window's caption) that opens with `sentence`, which a
// player understands, and gives `line` after it (the line alone when there
// is no sentence); in a browser, the same on the page. A failure's box
// shows an error's icon, a warning's (the game goes on once it is closed) a
// warning's.
enum class Tone { Failure, Warning };
void TellPlayer(Tone tone, const std::string& title, const std::string& sentence, const std::string& line);

// Where the program's own files are looked for, which is what a player
// missing some must be told: the folder the game was started in (POSIX),
// beside the program, which a player who started it inside its zip has
// not extracted (Windows), or among the files packed with the page (a
// browser).
enum class FilesPlace { StartFolder, BesideProgram, PackedWithPage };
FilesPlace ProgramFilesPlace();

}  // namespace kit::system
