#include "kit/image/decode_ahead.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "kit/system/system.h"

namespace kit {

// One picture of the folder: waiting for a core, being decoded, decoded, or
// taken by its ask.
struct ImageReader::Decoding {
  enum class State { Waiting, Working, Done, Taken };
  std::string path;
  State state = State::Waiting;
  // Written by the core that works on it, read by the caller once Done.
  bool loaded = false;
  Image image;
  std::string reason;
  std::optional<FileIdentity> identity;
};

namespace {

bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
  if (name.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool LooksLikePicture(std::string_view name) {
  return EndsWithIgnoringCase(name, ".png") || EndsWithIgnoringCase(name, ".jpg") ||
         EndsWithIgnoringCase(name, ".jpeg");
}

size_t BytesOf(const Image& image) {
  return image.pixels.size() * sizeof(uint32_t) + image.rows.size() * sizeof(RowAlpha) +
         image.bounds.size() * sizeof(RowBounds);
}

// The names of the folder's regular picture files (and of the copies the
// program carries that it lacks), sorted; none when the folder cannot be
// read or holds more than a game's pictures.
std::vector<std::string> PictureNames(const std::string& folder) {
  std::vector<std::string> names;
  size_t bytes = 0;
  bool tooMany = false;
  system::ListProgramFiles(folder, LooksLikePicture, [&](const std::string& name, uint64_t size) {
    if (size == 0 || size > kMaxImageFileBytes) return true;   // the caller's own read says why
    bytes += static_cast<size_t>(size);
    names.push_back(name);
    tooMany = names.size() > ImageReader::kMaxFiles || bytes > ImageReader::kMaxFolderBytes;
    return !tooMany;
  });
  if (tooMany) names.clear();
  std::sort(names.begin(), names.end());
  return names;
}

unsigned CoresToUse() {
  if (!system::ThreadsAvailable()) return 0;   // the caller decodes them all
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 2u, 8u) - 1;   // the caller decodes too
}

}  // namespace

ImageReader::ImageReader() = default;
ImageReader::~ImageReader() { Stop(); }

void ImageReader::JoinWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  decoded_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  files_.clear();
  next_ = 0;
  heldBytes_ = 0;
}

void ImageReader::Stop() {
  JoinWorkers();
  foldersSeen_.clear();
}

void ImageReader::WaitForCores() {
  std::unique_lock lock(mutex_);
  decoded_.wait(lock, [&] {
    if (workers_.empty()) return true;
    bool waiting = false;
    for (const auto& ahead : files_) {
      if (ahead->state == Decoding::State::Working) return false;
      waiting = waiting || ahead->state == Decoding::State::Waiting;
    }
    return !waiting || heldBytes_ >= kMaxHeldBytes;
  });
}

// The folder before, if any, is done with: what is left of it goes.
void ImageReader::StartFolder(const std::string& prefix) {
  JoinWorkers();
  std::lock_guard lock(mutex_);
  for (const std::string& name : PictureNames(prefix.empty() ? "." : prefix)) {
    auto ahead = std::make_unique<Decoding>();
    ahead->path = prefix + name;
    files_.push_back(std::move(ahead));
  }
  if (files_.size() < 2) return;
  for (unsigned i = 0; i < CoresToUse(); ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;   // fewer cores then; the caller reads what none takes
    }
  }
}

void ImageReader::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    while (next_ < files_.size() && files_[next_]->state != Decoding::State::Waiting) ++next_;
    if (stopping_ || next_ >= files_.size()) return;
    if (heldBytes_ >= kMaxHeldBytes) {   // until the caller takes some
      decoded_.wait(lock);
      continue;
    }
    Decoding& ahead = *files_[next_++];
    ahead.state = Decoding::State::Working;
    lock.unlock();
    try {
      ahead.loaded = LoadImageFile(ahead.path.c_str(), &ahead.image, &ahead.reason, &ahead.identity);
    } catch (...) {
      ahead.loaded = false;
      ahead.identity.reset();   // not to be trusted: the caller reads it again
    }
    lock.lock();
    ahead.state = Decoding::State::Done;
    heldBytes_ += BytesOf(ahead.image);
    decoded_.notify_all();
  }
}

ImageReader::Decoding* ImageReader::Find(const char* path) {
  for (auto& ahead : files_)
    if (ahead->path == path) return ahead.get();
  return nullptr;
}

bool ImageReader::Load(const char* path, Image* out, std::string* reason) {
  const std::string_view whole(path);
  const size_t slash = whole.rfind('/');
  const std::string prefix(slash == std::string_view::npos ? std::string_view() : whole.substr(0, slash + 1));
  if (foldersSeen_.insert(prefix).second) StartFolder(prefix);

  std::optional<FileIdentity> identity;
  Image image;
  std::string why;
  bool loaded = false;
  {
    std::unique_lock lock(mutex_);
    Decoding* ahead = Find(path);
    if (!ahead || ahead->state == Decoding::State::Taken) {
      lock.unlock();
      return LoadImageFile(path, out, reason);
    }
    if (ahead->state == Decoding::State::Waiting) {   // no core has begun it: read it here
      ahead->state = Decoding::State::Taken;
      lock.unlock();
      decoded_.notify_all();   // a core waiting for room may have nothing left to take
      return LoadImageFile(path, out, reason);
    }
    decoded_.wait(lock, [&] { return ahead->state == Decoding::State::Done; });
    ahead->state = Decoding::State::Taken;
    heldBytes_ -= BytesOf(ahead->image);
    identity = ahead->identity;
    loaded = ahead->loaded;
    image = std::move(ahead->image);
    why = std::move(ahead->reason);
    ahead->image = Image{};
  }
  decoded_.notify_all();   // room for more to be decoded ahead
  // A file changed since it was read gets a read of its own; a copy the
  // program carries, which has no identity, stands while the folder still
  // has no such file.
  const bool carried = !identity && loaded && !IdentityOf(path) && system::CarriedFile(path);
  if (!carried && (!identity || IdentityOf(path) != identity)) return LoadImageFile(path, out, reason);
  if (!loaded) {
    *reason = std::move(why);
    return false;
  }
  *out = std::move(image);
  return true;
}

}  // namespace kit
