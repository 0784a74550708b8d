// A machine whose DOS file services are a host folder's (DosFiles): the pair the
// host, the tools and the tests run the program on, the files made first and
// gone last. State: the files; the rest is the machine's.
#pragma once

#include <filesystem>
#include <utility>

#include "platform/machine.h"
#include "platform/os/dos_files.h"

namespace vesk {

namespace folder_machine_detail {
// Holds the files ahead of the machine, so they are made before it takes them.
struct FilesFirst {
  DosFiles files;
};
}  // namespace folder_machine_detail

class FolderMachine : private folder_machine_detail::FilesFirst, public Machine {
 public:
  explicit FolderMachine(std::filesystem::path current_directory)
      : FilesFirst{DosFiles(std::move(current_directory))}, Machine(files) {}

  // The files as the host sees them: their search path, where a name is found,
  // a held file written over.
  DosFiles& HostFiles() { return files; }
  const DosFiles& HostFiles() const { return files; }
};

}  // namespace vesk
