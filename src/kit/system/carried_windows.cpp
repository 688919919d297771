// The files a Windows program carries inside itself: resources of type
// RCDATA, each file numbered from 1 in the order of the index, an RCDATA
// resource named CARRIED_FILES whose lines are their relative paths
// ("data/a.png"), one a line, ending with '\n'. The build writes both
// (dists/windows/carried.cmake). Resources are mapped with the program and
// stay for its life: nothing is copied.
#include "kit/system/system_windows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/system/system.h"

namespace kit::system {
namespace {

struct Carried {
  std::string path;
  std::string key;                               // the path in lower case, as Windows matches names
  std::span<const uint8_t> bytes;
};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::span<const uint8_t> Resource(const wchar_t* name) {
  HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));   // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const uint8_t*>(bytes), SizeofResource(nullptr, found)};
}

// Sorted by key; read once.
const std::vector<Carried>& CarriedFiles() {
  static const std::vector<Carried> files = [] {
    std::vector<Carried> out;
    const std::span<const uint8_t> index = Resource(L"CARRIED_FILES");
    const std::string_view lines(reinterpret_cast<const char*>(index.data()), index.size());
    size_t start = 0;
    for (WORD number = 1; start < lines.size() && number < 0xFFFF; ++number) {
      const size_t end = lines.find('\n', start);
      if (end == std::string_view::npos) break;   // a line cut short: not a path
      const std::span<const uint8_t> bytes = Resource(MAKEINTRESOURCEW(number));
      const std::string path(lines.substr(start, end - start));
      if (bytes.data()) out.push_back({path, Lower(path), bytes});
      start = end + 1;
    }
    std::sort(out.begin(), out.end(), [](const Carried& a, const Carried& b) { return a.key < b.key; });
    return out;
  }();
  return files;
}

// A path as the keys spell it: "./data/a.png", "data\\a.png" and "DATA/A.png"
// name what "data/a.png" does.
std::string AsKey(std::string_view path) {
  std::string out = Lower(std::string(path));
  std::replace(out.begin(), out.end(), '\\', '/');
  while (out.starts_with("./")) out.erase(0, 2);
  return out;
}

}  // namespace

std::optional<std::span<const uint8_t>> CarriedFile(std::string_view path) {
  const std::string wanted = AsKey(path);
  const auto& files = CarriedFiles();
  const auto at = std::lower_bound(files.begin(), files.end(), wanted,
                                   [](const Carried& file, const std::string& key) { return file.key < key; });
  if (at == files.end() || at->key != wanted) return std::nullopt;
  return at->bytes;
}

void ListCarriedFiles(std::string_view folder, const std::function<void(const std::string& name, uint64_t size)>& found) {
  std::string prefix = AsKey(folder);
  if (prefix == ".") prefix.clear();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const Carried& file : CarriedFiles()) {
    if (!file.key.starts_with(prefix)) continue;
    const std::string name = file.path.substr(prefix.size());
    if (name.find('/') == std::string::npos) found(name, file.bytes.size());   // the folder's own, not its folders'
  }
}

}  // namespace kit::system
