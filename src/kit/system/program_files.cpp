// The program's own files, file by file: the one in its folder where there
// is one, else the copy the program carries inside itself. The same on
// every system; only Windows' programs carry copies.
#include <new>
#include <set>

#include "kit/system/system.h"

namespace kit::system {
bool ReadProgramFile(const char* path, size_t maxBytes, std::vector<uint8_t>* bytes, std::string* reason,
                     std::optional<FileIdentity>* identity) {
  if (identity) identity->reset();
  // A file the folder holds is read, or refused, as it is: never replaced.
  if (IdentityOf(path)) return ReadRegularFile(path, maxBytes, bytes, reason, identity);
  const std::optional<std::span<const uint8_t>> carried = CarriedFile(path);
  if (!carried) return ReadRegularFile(path, maxBytes, bytes, reason, identity);   // its own reason
  if (carried->size() > maxBytes) {
    *reason = "file larger than " + std::to_string(maxBytes >> 20) + " MiB";
    return false;
  }
  try {
    bytes->assign(carried->begin(), carried->end());
  } catch (const std::bad_alloc&) {
    *reason = "out of memory";
    return false;
  }
  return true;
}

bool ListProgramFiles(const std::string& folder, const std::function<bool(std::string_view name)>& wanted,
                      const std::function<bool(const std::string& name, uint64_t size)>& found) {
  std::set<std::string> listed;
  bool more = true;
  const bool readable = ListRegularFiles(folder, wanted, [&](const std::string& name, uint64_t size) {
    listed.insert(name);
    return more = found(name, size);
  });
  bool carries = false;
  ListCarriedFiles(folder, [&](const std::string& name, uint64_t size) {
    carries = true;
    if (more && !listed.contains(name) && wanted(name)) more = found(name, size);
  });
  return readable || carries;
}

bool CarriesFolder(std::string_view folder) {
  bool carries = false;
  ListCarriedFiles(folder, [&](const std::string&, uint64_t) { carries = true; });
  return carries;
}

}  // namespace kit::system
