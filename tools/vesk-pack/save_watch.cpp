#include "tools/vesk-pack/save_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "tools/vesk-pack/pack_error.h"

namespace vesk::pack {
namespace {

// A save: written and closed, renamed over the old file, or the file removed.
constexpr std::uint32_t kSaveEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE;

// The names a save of `file` may come by: the name the manifest gives, made
// absolute but not resolved (an editor renaming over it, a link replaced by a
// rename), and, when a link stands on the way, the file it leads to (an
// editor writing through the link saves there).
std::vector<std::filesystem::path> NamesOf(const std::filesystem::path& file) {
  std::error_code ec;
  const auto named = std::filesystem::absolute(file, ec).lexically_normal();
  if (ec) return {file};
  std::vector<std::filesystem::path> names{named};
  const auto target = std::filesystem::weakly_canonical(named, ec);
  if (!ec && target != named) names.push_back(target);
  return names;
}

// An inotify instance following a set of files through their folders.
class SaveWatch {
 public:
  SaveWatch();  // fails with a PackError when inotify cannot be had
  ~SaveWatch();
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // From now on, exactly these files.
  void Follow(const std::vector<std::filesystem::path>& files);
  // Blocks until a followed file is saved, then until `settle` passes without
  // another event.
  void WaitForSave(std::chrono::milliseconds settle);

 private:
  bool ReadEvents();  // whether a followed file was among them

  int fd_ = -1;
  // By watch descriptor: a folder and a link to it are one watch.
  std::map<int, std::set<std::filesystem::path>> folders_;
  std::set<std::filesystem::path> files_;
};

SaveWatch::SaveWatch() : fd_(inotify_init1(IN_CLOEXEC)) {
  if (fd_ < 0) throw PackError(std::string("watch cannot follow files: inotify: ") + std::strerror(errno));
}

SaveWatch::~SaveWatch() { close(fd_); }

void SaveWatch::Follow(const std::vector<std::filesystem::path>& files) {
  for (const auto& [wd, folder] : folders_) inotify_rm_watch(fd_, wd);
  folders_.clear();
  files_.clear();
  for (const auto& file : files) {
    for (const auto& name : NamesOf(file)) {
      files_.insert(name);
      const int wd = inotify_add_watch(fd_, name.parent_path().c_str(), kSaveEvents);
      if (wd >= 0) folders_[wd].insert(name.parent_path());  // a folder that is gone has nothing to save
    }
  }
}

bool SaveWatch::ReadEvents() {
  alignas(inotify_event) char buffer[16384];
  const ssize_t got = read(fd_, buffer, sizeof buffer);
  if (got < 0) {
    if (errno == EINTR) return false;
    throw PackError(std::string("watch cannot follow files: ") + std::strerror(errno));
  }
  bool saved = false;
  for (ssize_t at = 0; at < got;) {
    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
    const auto folder = folders_.find(event->wd);
    if (folder != folders_.end() && event->len > 0) {
      for (const auto& path : folder->second) saved = saved || files_.contains(path / event->name);
    }
    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
  }
  return saved;
}

void SaveWatch::WaitForSave(std::chrono::milliseconds settle) {
  while (!ReadEvents()) {  // read() blocks until an event comes
  }
  pollfd more{fd_, POLLIN, 0};
  while (poll(&more, 1, static_cast<int>(settle.count())) > 0) ReadEvents();
}

}  // namespace

void BuildAtEverySave(const BuildReading& build, std::chrono::milliseconds settle) {
  SaveWatch saves;
  for (;;) {
    saves.Follow(build());
    saves.WaitForSave(settle);
  }
}

}  // namespace vesk::pack
