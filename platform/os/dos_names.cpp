/*
 * Converts names between code page 437 and UTF-8, and finds host entries whose case differs from
 * the name given. MatchCase walks a path part by part, and MatchPart lists a folder only when the
 * exact spelling is absent.
 */
#include "platform/os/dos_names.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/os/host_file.h"
#include "platform/os/utf8_path.h"

namespace vesk {
namespace {

// Folds ASCII only; bytes of multi-byte UTF-8 characters pass unchanged.
char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The entry of `dir` that `part` names without regard to case, or `part` itself.
std::filesystem::path MatchPart(const std::filesystem::path& dir, const std::filesystem::path& part) {
  if (part == "." || part == ".." || EntryExists(dir / part)) return part;
  std::optional<std::string> first;
  std::error_code ec;
  // A folder that cannot be listed yields no entries, so the part stays as typed.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = Utf8Of(entry.path().filename());
    // Listing order is unspecified, so the smallest name wins: README before ReadMe.
    if (SameDosName(name, Utf8Of(part)) && (!first || name < *first)) first = name;
  }
  return first ? PathFromUtf8(*first) : part;
}

}  // namespace

std::filesystem::path HostName(std::string_view cp437) { return PathFromUtf8(Cp437ToUtf8(cp437, false)); }

std::optional<std::string> DosName(const std::filesystem::path& host) {
  std::string cp437;
  const std::string host_utf8 = Utf8Of(host);
  std::string_view utf8 = host_utf8;
  while (auto c = DecodeUtf8(utf8)) {
    const auto b = UnicodeToCp437(*c);
    if (!b) return std::nullopt;
    cp437 += static_cast<char>(*b);
  }
  return cp437;
}

bool SameDosName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

std::filesystem::path MatchCase(const std::filesystem::path& dir, const std::filesystem::path& name) {
  std::filesystem::path out = name.is_absolute() ? name.root_path() : dir;
  // Each part is sought in the folder already matched: docs/a.txt finds DOCS, then looks inside
  // it.
  for (const auto& part : name.relative_path()) out /= MatchPart(out, part);
  return out;
}

}  // namespace vesk
