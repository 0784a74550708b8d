// The machine's DOS file services (platform/dos_file_services.h) on the host's
// files. Names are code page 437 and found whatever their case
// (platform/os/dos_names.h), resolved against the machine's current directory; a
// bare name opened for reading is also looked for in the folders of the search
// path behind it, read-only, as DOS's APPEND does.
// Only regular files open: a FIFO, device, socket or directory is not found, and
// opening one never waits. A created file replaces its target only when
// committed (platform/os/replacing_file.h), and never one of the files the program
// has said it reads. A file the program reads all run long is held: every open
// of its name reads the file the first one found, whatever is renamed over the
// name meanwhile. Handles are small numbers as under DOS, each with its own
// position. Every call returns a DOS error number, 0 for success.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file_services.h"
#include "platform/os/host_file.h"
#include "platform/os/replacing_file.h"

namespace vesk {

class DosFiles final : public DosFileServices {
 public:
  explicit DosFiles(std::filesystem::path current_directory);
  ~DosFiles() override;
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // The folders searched, in order, after the current directory.
  void SetSearchPath(std::vector<std::filesystem::path> folders);
  // A file the program reads: no created file may replace it wherever it is
  // found, nor stand in front of it under its name in the current directory or
  // the search path (error 32, as SHARE denies a write to a file held open).
  void ProtectFromWrites(std::string_view name) override;
  // A file the program reads in many operations and must never see change
  // ("vesk.dat": its index is read once, its articles at each view): the first
  // open of the name keeps the host's file for the run, and every later open
  // reads that same file, so a rebuild renamed over the name (vesk-pack's safe
  // write) or the name removed changes nothing the run reads. Should the file
  // itself be written over in place, it no longer holds what the run read:
  // opening and reading it fail from then on (error 100) rather than mix.
  void HoldForTheRun(std::string_view name) override;
  // The held file found written over in place, for the host to say so;
  // std::nullopt while every held file is as it was first opened.
  const std::optional<std::filesystem::path>& WrittenOver() const { return written_over_; }
  // Whether the held name now finds another file than the run holds (a rebuild
  // renamed over it): one look at the name's identity, no read.
  bool HeldNameReplaced(std::string_view name) const override;
  // Lets go of the file held under `name`: the next open finds the name anew and
  // holds that file. Handles open on the old file still read it.
  void LetGo(std::string_view name) override;

  // Whether a file written at the host's `target` would replace a file the
  // program reads, or stand in front of one under its name.
  bool IsProtected(const std::filesystem::path& target) const override;

  int Open(std::string_view name, Handle& handle) override;  // 3Dh, for reading
  // 3Ch as a safe write: a new file beside `name` that replaces it at Commit;
  // Close before Commit drops it.
  int Create(std::string_view name, Handle& handle) override;
  int Commit(Handle handle) override;  // closes the created file and puts it in place
  int Close(Handle handle) override;   // 3Eh
  // 3Fh: reads up to data.size() bytes; `count` is what was read (short at the end).
  int Read(Handle handle, std::span<std::uint8_t> data, std::size_t& count) override;
  int Write(Handle handle, std::span<const std::uint8_t> data) override;  // 40h; a short write is an error
  int Seek(Handle handle, std::int64_t position) override;                // 42h from the start
  int Size(Handle handle, std::int64_t& size) override;

  // Where Open finds `name`: the first entry of that name in the current
  // directory, then in the search path; std::nullopt when there is none.
  std::optional<std::filesystem::path> Find(std::string_view name) const;

  // 47h: the current directory in code page 437 (an absolute path), or
  // std::nullopt when code page 437 cannot show it.
  std::optional<std::string> CurrentDirectory() const override;
  // The same directory as the host names it.
  const std::filesystem::path& HostDirectory() const override { return current_directory_; }

 private:
  class HostFile;  // a host file open for reading; a held one is shared by its handles
  struct OpenFile {
    std::shared_ptr<const HostFile> reading;
    std::int64_t position = 0;
    std::unique_ptr<ReplacingFile> writing;
  };
  struct HeldName {
    std::string name;
    std::shared_ptr<const HostFile> file;  // none before the first open
    std::optional<FileIdentity> identity;  // the file's, as its name found it
  };

  std::filesystem::path Resolve(std::string_view name) const;
  HeldName* HeldAs(std::string_view name);
  const HeldName* HeldAs(std::string_view name) const;
  // Opens the file `name` finds now; a held one keeps its state to be checked against.
  int OpenFound(std::string_view name, bool held, std::shared_ptr<const HostFile>& file) const;
  OpenFile* Reading(Handle handle);
  // Whether `file` still holds what it held when opened; notes it when not.
  bool AsOpened(const HostFile& file);
  Handle Store(OpenFile file);

  std::filesystem::path current_directory_;
  std::vector<std::filesystem::path> search_path_;
  std::vector<std::string> protected_names_;
  std::vector<HeldName> held_;
  std::optional<std::filesystem::path> written_over_;
  std::map<Handle, OpenFile> open_;
  Handle next_handle_ = 5;  // 0 to 4 are the standard devices
};

// The DOS error for the host's errno after a failed call.
int DosErrorFromErrno(int err, int otherwise);

}  // namespace vesk
