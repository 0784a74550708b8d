// The screen's words as the line mode tells them, in whole runs of the sample
// issue on the headless machine: through the sound setup, every section, a
// picture and its export prompt, the fonts and music menus, a text export with
// its answer and one that fails; and the shortest way to article 12 exported, in keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/key_script.h"
#include "frontends/render/told_words.h"
#include "platform/cp437.h"
#include "platform/screen_words.h"
#include "sound/mod_player_kit.h"
#include "tests/support/file_contents.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

struct ToldRun {
  std::filesystem::path dir;
  std::vector<std::string> lines;  // every line told, in order
};

// The sample issue copied into a fresh folder, run from the sound setup (/C)
// with `keys`, its words told at every wait as the line mode tells them.
ToldRun TellRun(const std::string& name, const std::string& keys) {
  ToldRun run{.dir = testing::FreshDirectory(name), .lines = {}};
  for (const auto& file : std::filesystem::directory_iterator(VESK_MODULE_DIR)) {
    std::filesystem::copy_file(file.path(), run.dir / file.path().filename());
  }
  WordsTeller teller;
  testing::RunMagazine(
      run.dir, keys, "/C",
      [](Machine& machine) -> std::unique_ptr<MusicKit> {
        return std::make_unique<ModPlayerKit>(machine, SilentAudio());
      },
      [&](const Machine& machine) {
        for (std::string& line : teller.Tell(machine.Words())) run.lines.push_back(std::move(line));
      });
  return run;
}

// The first character of `line` in the Unicode blocks of drawing, if any.
std::optional<char32_t> DrawingIn(std::string_view line) {
  while (const auto c = DecodeUtf8(line)) {
    if (IsDrawing(*c)) return c;
  }
  return std::nullopt;
}

// Each expected line is told, in this order, from `from` on; a '*' at its end
// or its start stands for the rest of the line. Returns where the last one was told.
std::size_t ExpectToldInOrder(const std::vector<std::string>& told, const std::vector<std::string>& expected,
                              std::size_t from = 0) {
  for (const std::string& want : expected) {
    const bool head = want.ends_with('*'), tail = want.starts_with('*');
    const std::string_view text = std::string_view(want).substr(tail ? 1 : 0, want.size() - (head || tail ? 1 : 0));
    const auto matches = [&](const std::string& line) {
      return head ? line.starts_with(text) : tail ? line.ends_with(text) : line == text;
    };
    const auto at = std::find_if(told.begin() + static_cast<std::ptrdiff_t>(from), told.end(), matches);
    if (at == told.end()) {
      std::string next;
      for (std::size_t k = from; k < std::min(from + 4, told.size()); ++k) next += "\n  " + told[k];
      ADD_FAILURE() << "not told (in this order): " << want << "\nthe lines told next:" << next;
      return from;
    }
    from = static_cast<std::size_t>(at - told.begin()) + 1;
  }
  return from;
}

constexpr std::string_view kMainMenuItems =
    "editorial, articles, feature, ansi art, tutors, from the past, about, fonts, music, exit";

TEST(ToldWords, EveryScreenIsToldInPlainLinesOnce) {
  // The sound setup's second line, every section from the main menu, a picture's
  // export prompt left with Esc, a text exported under the name offered.
  const ToldRun run = TellRun("tour",
                              "Down Enter "                                   // no sound
                              "Enter Down PgDn Esc "                          // editorial, scrolled
                              "Down Enter Down Enter Esc Esc "                // articles: the second one
                              "Down Enter Esc "                               // feature
                              "Down Enter Enter wait:300 e wait:300 Esc wait:300 Esc Esc "  // ansi art
                              "Down Enter Enter e Enter "                     // tutors: exported,
                              "e C-y \"no/such/folder/a.txt\" Enter Space Esc Esc "  // then not
                              "Down Enter Esc Down Enter Esc "                // from the past, about
                              "Down Enter Down Esc Down Enter Esc "           // fonts, music
                              "Down Enter");                                  // exit
  const std::string main_menu_items(kMainMenuItems);
  // The words of each screen, as told when it comes and as the reader moves.
  const std::vector<std::vector<std::string>> screens = {
      // The host's output devices (none here, some under wine) stand between.
      {"sound setup", "automatic choice, chosen, no sound, *", "automatic choice, chosen, 1 of *",
       "no sound, 2 of *"},
      {"main menu", main_menu_items, "editorial, 1 of 10"},
      {"Eighty Columns Wide, by The Editors", "Editorial: Eighty Columns Wide", "Welcome to issue x005 *",
       "line 17 of 78, 22 percent", "People ask why *", "line 18 of 78, 23 percent", "line 35 of 78, 45 percent"},
      {"main menu", "articles, 2 of 10", "articles", "News From the Scene, Five Questions for Cinder, *",
       "News From the Scene, 1 of 10", "Five Questions for Cinder, 2 of 10", "Five Questions for Cinder, by Kestrel",
       "line 17 of 46, 37 percent", "articles", "Five Questions for Cinder, 2 of 10"},
      {"main menu", "feature, 3 of 10", "Anatomy of a Picture, by Kestrel", "line 17 of 146, 12 percent"},
      {"main menu", "ansi art, 4 of 10", "ansi art", "VESK Logo, 1 of 10", "VESK Logo, by Kestrel", "issue x005",
       "line 25 of 26, 96 percent", "export", "Enter filename:", "*article.ans", "...press esc to abort...",
       "VESK Logo, by Kestrel", "ansi art"},
      {"main menu", "tutors, 5 of 10", "tutors", "Writing a Palette Fade, 1 of 20", "Writing a Palette Fade, by Dac",
       "line 17 of 128, 13 percent", "export", "*article.txt", "saved as text: *", "Writing a Palette Fade, by Dac",
       "export", "no/such/folder/a.txt", "cannot create the file: path not found", "...press a key to go on...", "Writing a Palette Fade, by Dac"},
      {"main menu", "from the past, 6 of 10", "Paper Without Paper, by Old Moss", "main menu", "about, 7 of 10",
       "About This Reader, by The Editors"},
      {"main menu", "fonts, 8 of 10", "fonts", "Fixed, 1 of 19", "Spleen, 2 of 19", "main menu", "music, 9 of 10",
       "music", "adsr, 1 of 7", "main menu", "exit, 10 of 10"},
  };
  std::size_t at = 0;
  for (const auto& screen : screens) at = ExpectToldInOrder(run.lines, screen, at);

  for (const std::string& line : run.lines) {
    EXPECT_FALSE(DrawingIn(line)) << "a drawing character told: " << line;
    EXPECT_FALSE(line.empty());
  }
  // The picture view draws its page at every retrace: its words are told when
  // it opens and once more after the prompt over it, never in between.
  EXPECT_EQ(std::ranges::count(run.lines, std::string("line 25 of 26, 96 percent")), 2);
  // A scroll by one row tells the row that came into view and the place, nothing else.
  const auto down = std::ranges::find(run.lines, std::string("line 17 of 78, 22 percent"));
  ASSERT_LT(down + 2, run.lines.end());
  EXPECT_EQ(*(down + 2), "line 18 of 78, 23 percent");
}

// From the main menu: down to tutors, into it, article 12 (its first item)
// opened, the export prompt, its name taken as offered.
TEST(ToldWords, ArticleTwelveIsExportedInAtMostTenKeysAfterTheMainMenu) {
  const std::string path = "Down Down Down Down Enter Enter e Enter";
  const std::size_t keys = ParseKeyScript(path).tokens.size();
  EXPECT_LE(keys, 10U);
  const ToldRun run = TellRun("twelve", "Down Enter " + path + " Esc Esc Up Enter");
  ExpectToldInOrder(run.lines, {"main menu", "tutors, 5 of 10", "Writing a Palette Fade, 1 of 20",
                                "Writing a Palette Fade, by Dac", "export", "saved as text: *"});
  EXPECT_NE(testing::FileContents(run.dir / "article.txt").find("Writing a Palette Fade"), std::string::npos);
  RecordProperty("keys_after_main_menu", static_cast<int>(keys));
}

}  // namespace
}  // namespace vesk
