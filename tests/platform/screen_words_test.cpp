// The screen's words: lines said without drawing, and a change counted only
// when the words are new.
#include "platform/screen_words.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

TEST(ScreenWords, LinesAreSaidWithoutDrawing) {
  struct Case {
    std::string cp437;
    std::string said;
  };
  const Case cases[] = {
      {"  plain   words  ", "plain words"},
      {"\xC9\xCD\xCD\xBB title \xBA", "title"},             // a frame's corners and sides
      {"\xDB\xDB\xB0\xB1\xB2 shade \xDF\xDC", "shade"},      // blocks, halves and shades
      {"\xFE bullet \x10 arrow \x03", "bullet arrow \xE2\x99\xA5"},  // geometric shapes go, other signs stay
      {"caf\x82 \xE1", "caf\xC3\xA9 \xC3\x9F"},              // letters beyond ASCII are UTF-8
      {"\xC4\xC4\xC4\xC4 - \xC4\xC4", ""},                   // a rule has no words
      {std::string("a\0b", 3), "a b"},                        // character 0 shows as a blank
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenLine(c.cp437), c.said) << c.cp437;
}

TEST(ScreenWords, TheSameWordsAreNoChange) {
  WordsStore store;
  store.Say({.shown = "articles", .heading = "articles", .lines = {"one", "two"}, .chosen = 0, .place = "1 of 2"});
  EXPECT_EQ(store.Changes(), 1U);
  store.Say({.shown = "articles", .heading = "articles", .lines = {"one", "two"}, .chosen = 0, .place = "1 of 2"});
  EXPECT_EQ(store.Changes(), 1U);
  // What is shown stays when the next words leave it out (a prompt over an article).
  store.Say({.heading = "export", .lines = {"Enter filename:"}});
  EXPECT_EQ(store.Changes(), 2U);
  EXPECT_EQ(store.Words().shown, "articles");
  store.Note("saved as text: a.txt");
  store.Note("saved as text: a.txt");
  EXPECT_EQ(store.Notes(), 2U) << "each note is told, even the same one again";
  EXPECT_EQ(store.LastNote(), "saved as text: a.txt");
}

}  // namespace
}  // namespace vesk
