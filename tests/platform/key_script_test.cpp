// Key scripts: parsing, and the rule that a token is taken only when the program
// asks for input.
#include <gtest/gtest.h>

#include "frontends/headless/headless.h"
#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

TEST(KeyScript, ParsesEveryKindOfToken) {
  // A quoted string gives one key token for each character, with \" as an escaped quote, so "a\"é"
  // fills tokens 1 to 3. A paste stays one token however long it is. That makes 13 in all: 1 + 3 +
  // 8 + 1.
  const KeyScript s =
      ParseKeyScript("Enter \"a\\\"é\" hold:Down:5 hold:E:2 wait:250 dump:out.txt C-y F10 e é paste:\"x \\\"é\\\"\n\"");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.tokens.size(), 13u);
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[0]).key, *KeyForName("Enter"));
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[1]).key.word.character, 'a');
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[2]).key.word.character, '"');
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[3]).key.word.character, 0x82) << "é in code page 437";
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[4]), (ScriptKey{*KeyForName("Down"), 5}));
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[5]).key.make, make::kE);
  EXPECT_EQ(std::get<ScriptWait>(s.tokens[6]).ms, 250);
  EXPECT_EQ(std::get<ScriptDump>(s.tokens[7]).path, "out.txt");
  // The high byte is the scan code 0x15, the low byte the control character 0x19, as y is the 25th
  // letter. F10 below has no character, so its low byte is 0.
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[8]).key.word.Word(), 0x1519);
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[9]).key.word.Word(), 0x4400);
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[10]).key.word.character, 'e') << "a single character is a token";
  EXPECT_EQ(std::get<ScriptKey>(s.tokens[11]).key.word.character, 0x82);
  EXPECT_EQ(std::get<ScriptPaste>(s.tokens[12]).utf8, "x \"é\"\n") << "a paste keeps its UTF-8 and line breaks";
}

TEST(KeyScript, RejectsMalformedTokensByName) {
  // One bad token for each rule: unknown names, a missing or zero count, a number that is no
  // number or is negative, an empty path, and quotes missing or left open.
  for (const char* bad : {"Enterr", "hold:Down", "hold:Down:0", "hold:Nope:3", "wait:x", "wait:-5", "dump:", "\"open", "paste:x",
                          "paste:\"open"}) {
    const KeyScript s = ParseKeyScript(bad);
    EXPECT_NE(s.error, "") << bad;
    EXPECT_TRUE(s.tokens.empty()) << bad;
  }
  // The good token in front does not hide the error, and the message quotes the token that failed.
  EXPECT_NE(ParseKeyScript("Esc Upp").error.find("'Upp'"), std::string::npos);
}

struct ScriptedMachine {
  // The callback holds this, so the object must stay where it was built. It sets ended only when
  // the script runs out, long after the members are initialised.
  explicit ScriptedMachine(const std::string& keys)
      : frontend(ParseKeyScript(keys).tokens, false, [this](Machine&) { ended = true; }, nullptr) {
    machine.Attach(frontend);
  }
  FolderMachine machine{"."};
  HeadlessFrontend frontend;
  bool ended = false;
};

TEST(HeadlessFrontend, TakesATokenOnlyWhenTheProgramAsks) {
  ScriptedMachine s("\"a\" \"b\"");
  // BiosWait counts microseconds, so this is 100 ms.
  s.machine.BiosWait(100'000);
  EXPECT_TRUE(s.machine.Keys().BufferEmpty()) << "waiting is not asking for a key";
  EXPECT_EQ(s.machine.DosReadKey(), 'a');
  // Setting the tail to the head empties the ring, as a program flushing its keys does. The b
  // survives because it is still in the script, not in the ring.
  s.machine.Bda().Write16(bda::kKeyboardTail, s.machine.Bda().Read16(bda::kKeyboardHead));
  EXPECT_EQ(s.machine.DosReadKey(), 'b') << "a flush eats no script key";
}

TEST(HeadlessFrontend, ANamedKeyIsReleasedAtTheNextRetraceAndAHeldOneAfterN) {
  ScriptedMachine s("Down hold:Up:3");
  // In() on the keyboard port counts as asking for input and may take a token. Port60() only looks
  // at the keyboard, so the release can be checked without starting the next key.
  EXPECT_EQ(s.machine.In(port::kKeyboardData), 80);
  s.machine.WaitRetrace();
  EXPECT_EQ(s.machine.Keys().Port60(), 80 | 0x80);
  EXPECT_EQ(s.machine.In(port::kKeyboardData), 72) << "no key down: the next token";
  // A hold of 3 stays down through two retraces and is released at the third; reading the port
  // meanwhile takes no further token.
  for (int i = 0; i < 2; ++i) {
    s.machine.WaitRetrace();
    EXPECT_EQ(s.machine.In(port::kKeyboardData), 72) << "still held after retrace " << i + 1;
  }
  s.machine.WaitRetrace();
  EXPECT_EQ(s.machine.Keys().Port60(), 72 | 0x80);
}

// A key wait given an end (a board's limit) ends there when the script's next
// key comes later; that key still comes at its own time.
TEST(HeadlessFrontend, AKeyWaitGivenAnEndEndsThereBeforeALaterKey) {
  ScriptedMachine s("wait:1000 Esc");
  // The wait ends after 300 ms, well before the Esc that the script puts at 1000 ms.
  const Nanos end = s.machine.Now() + 300'000'000;
  s.frontend.Wait(s.machine, end, /*for_key=*/true);
  EXPECT_TRUE(s.machine.Keys().BufferEmpty());
  EXPECT_EQ(s.machine.Now(), end);
  EXPECT_EQ(s.machine.DosReadKey(), 27);
  // Taking end back by 300 ms gives the starting time. Esc comes one second after that, so the
  // wait that was cut short did not restart the script's own wait.
  EXPECT_EQ(s.machine.Now(), end - 300'000'000 + 1'000'000'000);
}
TEST(HeadlessFrontend, WaitTokenLetsTimePassAndTheEndOfTheScriptEndsTheRun) {
  ScriptedMachine s("wait:1000 Esc");
  const Nanos before = s.machine.Now();
  EXPECT_EQ(s.machine.DosReadKey(), 27);
  EXPECT_GE(s.machine.Now() - before, 1'000'000'000);
  // With no token left, a key read cannot return. It leaves by throwing ProgramHalt, after the
  // callback has run.
  try {
    s.machine.DosReadKey();
    FAIL() << "the script is used up";
  } catch (const ProgramHalt& end) {
    EXPECT_EQ(end.cause, ProgramHalt::Cause::Host);
    EXPECT_EQ(end.exit_code, 124);
  }
  EXPECT_TRUE(s.ended);
}

}  // namespace
}  // namespace vesk
