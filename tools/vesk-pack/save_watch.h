// Waits for an editor to save one of a set of files, with Linux's inotify: a
// wait blocks in read() until a followed file is written, moved into place or
// removed, then lets the burst of events a save makes settle, so one save
// wakes it once. Files beside them (swap files, the output) are never heard.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace vesk::pack {

class SaveWatch {
 public:
  SaveWatch();  // fails with a PackError when inotify cannot be had
  ~SaveWatch();
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // From now on, exactly these files (watched through their folders).
  void Follow(const std::vector<std::filesystem::path>& files);
  // Blocks until a followed file is saved, then until `settle` passes without
  // another event.
  void WaitForSave(std::chrono::milliseconds settle);

 private:
  bool ReadEvents();  // whether a followed file was among them

  int fd_ = -1;
  std::map<int, std::filesystem::path> folders_;  // by watch descriptor
  std::set<std::filesystem::path> files_;
};

}  // namespace vesk::pack
