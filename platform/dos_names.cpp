/*
 * Translates file names between code page 437 and the host's UTF-8, and finds host entries without
 * regard to ASCII case. MatchCase walks a path part by part, and MatchPart looks each part up in
 * the directory matched so far. No state is kept between calls.
 */
#include "platform/dos_names.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/cp437.h"

namespace vesk {
namespace {

// Only a to z fold; accented letters must match byte for byte.
char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Exists(const std::filesystem::path& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling symbolic link still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` that `part` names without regard to case, or `part` itself.
std::filesystem::path MatchPart(const std::filesystem::path& dir, const std::filesystem::path& part) {
  if (part == "." || part == ".." || Exists(dir / part)) return part;
  std::optional<std::string> first;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Directory order is unspecified, so the smallest name wins: "README" before "Readme".
    if (SameDosName(name, part.string()) && (!first || name < *first)) first = name;
  }
  return first ? std::filesystem::path(*first) : part;
}

}  // namespace

std::filesystem::path HostName(std::string_view cp437) { return Cp437ToUtf8(cp437, false); }

std::optional<std::string> DosName(const std::filesystem::path& host) {
  std::string cp437;
  std::string_view utf8 = host.native();
  while (auto c = DecodeUtf8(utf8)) {
    const auto b = UnicodeToCp437(*c);
    // One unmappable character rejects the whole name, where Utf8ToCp437 would drop it.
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
  for (const auto& part : name.relative_path()) out /= MatchPart(out, part);
  return out;
}

}  // namespace vesk
