// Writes a manual page with its lists filled in from the program's tables: each
// line `.\" keys: NAME` of the page becomes the .TP items of the screen NAME's
// key table, keys that stand together with the same words sharing one item, and
// the line `.\" options` every host option's item in the table's order, so that
// a new option needs no line of the page, and the line `.\" export names` the
// export kinds' default names.
//   man_lists PAGE_IN PAGE_OUT   (exit 1: an unknown or unplaced list, or a file error)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_options.h"
#include "sound/sound_setup.h"
#include "ui/edit_line.h"
#include "ui/export.h"
#include "ui/menu.h"
#include "ui/viewer.h"

namespace vesk {
namespace {

constexpr std::string_view kKeysMarker = ".\\\" keys: ";
constexpr std::string_view kOptionsMarker = ".\\\" options";
constexpr std::string_view kExportNamesMarker = ".\\\" export names";

// A key's name in roff, its hyphen a hyphen and not a line break's.
std::string RoffName(std::string_view key) {
  std::string name;
  for (const char c : key) {
    if (c == '-') name += '\\';
    name += c;
  }
  return name;
}

std::string KeyItems(const std::vector<BoundKey>& keys) {
  std::ostringstream out;
  for (std::size_t first = 0; first < keys.size();) {
    std::size_t end = first + 1;
    while (end < keys.size() && keys[end].words.does == keys[first].words.does) ++end;
    out << ".TP\n" << (end - first == 1 ? ".B " : ".BR ") << RoffName(keys[first].words.key);
    for (std::size_t k = first + 1; k < end; ++k) out << " \", \" " << RoffName(keys[k].words.key);
    out << '\n' << keys[first].words.does << '\n';
    first = end;
  }
  return out.str();
}

// The names as one bold item head, roman commas between them.
std::string ExportNames() {
  std::string names = ExportKinds().size() == 1 ? ".B" : ".BR";
  for (const ExportKindRow* kind : ExportKinds()) {
    if (kind != ExportKinds().front()) names += " \", \"";
    names += ' ' + RoffName(kind->default_name);
  }
  return names + '\n';
}

// Each list's items by the line of the page that stands for it.
std::map<std::string, std::string, std::less<>> Lists() {
  std::map<std::string, std::string, std::less<>> lists;
  const std::pair<std::string_view, std::vector<BoundKey>> key_tables[] = {
      {"main menu", Menu::MoveKeys()},
      {"article viewer", Viewer::TextViewKeys()},
      {"picture viewer", Viewer::PictureViewKeys()},
      {"export prompt", Export::PromptKeys()},
      {"sound setup", SoundSetup::Keys()},
  };
  for (const auto& [name, keys] : key_tables) lists.emplace(std::string(kKeysMarker) + std::string(name), KeyItems(keys));
  std::string options;
  for (const HostOption& option : HostOptionTable()) options += ".TP\n" + std::string(option.manual);
  lists.emplace(kOptionsMarker, options);
  lists.emplace(std::string(kExportNamesMarker), ExportNames());
  return lists;
}

int Run(const char* in_path, const char* out_path) {
  std::ifstream in(in_path);
  if (!in) {
    std::cerr << "man_lists: cannot read " << in_path << '\n';
    return 1;
  }
  auto lists = Lists();
  std::ostringstream page;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kKeysMarker) && line != kOptionsMarker && line != kExportNamesMarker) {
      page << line << '\n';
      continue;
    }
    const auto list = lists.find(line);
    if (list == lists.end()) {
      std::cerr << "man_lists: " << in_path << " asks for '" << line << "', which no table holds\n";
      return 1;
    }
    page << list->second;
    lists.erase(list);
  }
  for (const auto& [marker, items] : lists) {
    std::cerr << "man_lists: " << in_path << " has no place for '" << marker << "'\n";
  }
  if (!lists.empty()) return 1;
  std::ofstream out(out_path, std::ios::binary);
  out << page.str();
  if (!out.flush()) {
    std::cerr << "man_lists: cannot write " << out_path << '\n';
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: man_lists PAGE_IN PAGE_OUT\n";
    return 1;
  }
  return vesk::Run(argv[1], argv[2]);
}
