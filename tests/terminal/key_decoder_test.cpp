// The key decoder: the sequences of xterm, rxvt, the Linux console and the kitty
// keyboard protocol into PC keys, the Esc timeout, pastes and the silence that ends
// one whose end was lost, and sequences split across reads.
#include <gtest/gtest.h>

#include "frontends/terminal/key_decoder.h"
#include "platform/pc_keys.h"

namespace vesk {
namespace {

// Feeds terminal byte strings to a KeyDecoder and compares the inputs that come out with expected
// lists. Pressed, Named, Make and Typed build the expected keys, and Describe turns lists of
// inputs into text so that a mismatch can be read. A decoder keeps unfinished bytes between calls
// of Feed. Patience tells how long they may wait, and Silence, called with the time passed,
// settles them. Most cases with several steps therefore depend on using one decoder in order, and
// the split tests cut the same bytes at each inner position to show that the result does not
// depend on the reads.
TermInput Pressed(PcKey key) { return TermKey{key, KeyAction::Press}; }
// The name must be one that KeyForName knows, since its result is dereferenced without a check.
TermInput Named(std::string_view name) { return Pressed(*KeyForName(name)); }
// For keys told by make code and modifiers, such as Shift with an arrow. The action defaults to a
// press, so only repeats and releases spell it out.
TermInput Make(std::uint8_t make, Modifiers mods = {}, KeyAction action = KeyAction::Press) {
  return TermKey{KeyForMake(make, mods), action};
}
// Takes a character code, not a key name, so control codes work too: Typed(3) is the key expected
// for Ctrl with c.
TermInput Typed(std::uint8_t c) { return Pressed(KeyForChar(c)); }

struct Case {
  // A label for failure messages only; the decoder is never told which terminal sent the bytes, so
  // all the dialects must work side by side. The paste cases put the name of the case here.
  const char* terminal;
  // Filled from string literals, whose conversion stops at the first NUL, so a case with a zero
  // byte would need an explicit length.
  std::string bytes;
  std::vector<TermInput> inputs;
};

// Two lists count as equal in the tests when these texts are equal, so each field that matters
// must be written out here. For a key those are the make code, the word and the action.
std::string Describe(const std::vector<TermInput>& inputs) {
  std::string text;
  for (const TermInput& input : inputs) {
    if (const auto* key = std::get_if<TermKey>(&input)) {
      // An entry with a one-digit action takes 29 characters and the closing NUL, so 48 leaves
      // room; snprintf would cut a longer one rather than overrun.
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "[make %02X word %04X action %d] ", key->key.make, key->key.word.Word(),
                    static_cast<int>(key->action));
      text += buffer;
    } else if (const auto* paste = std::get_if<PastedText>(&input)) {
      text += "[paste " + paste->utf8 + "] ";
    } else if (const auto* reply = std::get_if<TerminalReply>(&input)) {
      text += "[reply " + std::to_string(static_cast<int>(reply->kind)) + " " + reply->text + "] ";
    } else {
      // The last alternative is taken without a test: std::get throws if the variant ever gains
      // another type that has no branch above.
      text += "[kitty flags " + std::to_string(std::get<KittyFlags>(input).flags) + "] ";
    }
  }
  return text;
}

// What the decoder makes of `bytes` read in two parts, split at `split`.
std::vector<TermInput> FedInTwo(const std::string& bytes, std::size_t split) {
  // One decoder takes both parts, since the bytes left unfinished by the first read live in it.
  // Silence is not called in between, so no timeout can settle them early.
  KeyDecoder decoder;
  auto inputs = decoder.Feed(bytes.substr(0, split));
  const auto rest = decoder.Feed(bytes.substr(split));
  // Inputs of the first read go before those of the second, which keeps the order in which the
  // keys were sent.
  inputs.insert(inputs.end(), rest.begin(), rest.end());
  return inputs;
}

// Used for failure messages, where a raw Esc would act on the terminal that shows the test's
// output instead of being seen.
std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) text += c == 0x1B ? std::string("\\e") : c < 0x20 || c >= 0x7F ? "\\x" + std::to_string(c) : std::string(1, static_cast<char>(c));
  return text;
}

TEST(KeyDecoder, DecodesTheSequencesOfEachTerminal) {
  using make::kAlt;
  // Some literals are written in two pieces, as \x1b and then 5, because a hex escape takes in
  // every hex digit after it. A modifier parameter is read less 1: in 3;6~ the 6 gives 5, Shift 1
  // and Ctrl 4, on Del. In kitty's form the number after the colon is the event, 2 a repeat and 3
  // a release, and a third field carries the text: 97;2;65u is A. A release of a letter is
  // expected with its make code and an empty word.
  const std::vector<Case> cases = {
      // xterm, normal and application cursor modes, with modifiers
      {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {Named("Up"), Named("Down"), Named("Right"), Named("Left")}},
      {"xterm", "\x1bOA\x1bOB\x1bOC\x1bOD", {Named("Up"), Named("Down"), Named("Right"), Named("Left")}},
      {"xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {Named("Home"), Named("End"), Named("Home"), Named("End")}},
      {"xterm", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Named("Ins"), Named("Del"), Named("PgUp"), Named("PgDn")}},
      {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Named("F1"), Named("F2"), Named("F3"), Named("F4")}},
      {"xterm", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~", {Named("F5"), Named("F6"), Named("F7"), Named("F8")}},
      {"xterm", "\x1b[20~\x1b[21~\x1b[23~\x1b[24~", {Named("F9"), Named("F10"), Named("F11"), Named("F12")}},
      {"xterm", "\x1b[1;5D\x1b[1;5C", {Named("C-Left"), Named("C-Right")}},
      {"xterm", "\x1b[1;2P\x1b[5;5~", {Make(make::kF1, {.shift = true}), Make(make::kPgUp, {.ctrl = true})}},
      {"xterm", "\x1b[Z", {Make(make::kTab, {.shift = true})}},
      // each modifier parameter (1 + Shift 1, Alt 2, Ctrl 4), after a letter and before ~
      {"xterm", "\x1b[1;2A\x1b[1;3A\x1b[1;4A\x1b[1;5A\x1b[1;6A\x1b[1;7A\x1b[1;8A",
       {Make(make::kUp, {.shift = true}), Make(make::kUp, {.alt = true}), Make(make::kUp, {.shift = true, .alt = true}),
        Make(make::kUp, {.ctrl = true}), Make(make::kUp, {.shift = true, .ctrl = true}),
        Make(make::kUp, {.ctrl = true, .alt = true}), Make(make::kUp, {.shift = true, .ctrl = true, .alt = true})}},
      {"xterm", "\x1b[3;2~\x1b[3;3~\x1b[3;4~\x1b[3;5~\x1b[3;6~\x1b[3;7~\x1b[3;8~",
       {Make(make::kDel, {.shift = true}), Make(make::kDel, {.alt = true}),
        Make(make::kDel, {.shift = true, .alt = true}), Make(make::kDel, {.ctrl = true}),
        Make(make::kDel, {.shift = true, .ctrl = true}), Make(make::kDel, {.ctrl = true, .alt = true}),
        Make(make::kDel, {.shift = true, .ctrl = true, .alt = true})}},
      // the keypad's 5 and Enter, in CSI and SS3
      {"xterm", "\x1b[E\x1bOE\x1bOM", {Make(0x4C), Make(0x4C), Named("Enter")}},
      // Alt with the first and the last printable character
      {"xterm", "\x1b \x1b~", {Make(0x39, {.alt = true}), Make(0x29, {.alt = true})}},
      {"xterm", "\x1bx\x1b" "5", {Make(0x2D, {.alt = true}), Make(0x06, {.alt = true})}},
      // rxvt
      {"rxvt", "\x1b[7~\x1b[8~", {Named("Home"), Named("End")}},
      {"rxvt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {Named("F1"), Named("F2"), Named("F3"), Named("F4")}},
      {"rxvt", "\x1bOd\x1bOc", {Named("C-Left"), Named("C-Right")}},
      {"rxvt", "\x1b[a\x1b[2^\x1b[3$", {Make(make::kUp, {.shift = true}), Make(make::kIns, {.ctrl = true}),
                                         Make(make::kDel, {.shift = true})}},
      {"rxvt", "\x1b[b\x1b[c\x1b[d\x1bOa\x1bOb",
       {Make(make::kDown, {.shift = true}), Make(make::kRight, {.shift = true}), Make(make::kLeft, {.shift = true}),
        Make(make::kUp, {.ctrl = true}), Make(make::kDown, {.ctrl = true})}},
      {"rxvt", "\x1b[3@\x1b[5^\x1b[6$", {Make(make::kDel, {.shift = true, .ctrl = true}),
                                         Make(make::kPgUp, {.ctrl = true}), Make(make::kPgDn, {.shift = true})}},
      {"rxvt", "\x1b[25~\x1b[34~", {Make(make::kF1 + 2, {.shift = true}), Make(make::kF1 + 9, {.shift = true})}},
      // the Linux console
      {"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {Named("F1"), Named("F2"), Named("F3"), Named("F4"), Named("F5")}},
      {"linux", "\x1b[1~\x1b[4~", {Named("Home"), Named("End")}},
      // kitty: keys as CSI u with event types and text
      {"kitty", "\x1b[27u\x1b[13u\x1b[9u\x1b[127u", {Named("Esc"), Named("Enter"), Named("Tab"), Named("Bksp")}},
      {"kitty", "\x1b[97u\x1b[97;1:3u", {Typed('a'), TermKey{{0x1E, {}}, KeyAction::Release}}},
      {"kitty", "\x1b[97;2;65u\x1b[49;2;33u", {Typed('A'), Typed('!')}},
      {"kitty", "\x1b[99;5u\x1b[120;3u", {Typed(3), Make(0x2D, {.alt = true})}},
      {"kitty", "\x1b[1;1:2B\x1b[1;1:3B", {Make(make::kDown, {}, KeyAction::Repeat),
                                            Make(make::kDown, {}, KeyAction::Release)}},
      {"kitty", "\x1b[13~\x1b[5;1:3~", {Named("F3"), Make(make::kPgUp, {}, KeyAction::Release)}},
      {"kitty", "\x1b[57441u\x1b[57441;2:3u", {Make(make::kLeftShift), Make(make::kLeftShift, {.shift = true},
                                                                           KeyAction::Release)}},
      {"kitty", "\x1b[?27u", {KittyFlags{27}}},
      // the keypad's keys and the modifiers by their own codes
      {"kitty", "\x1b[57414u\x1b[57417u\x1b[57418u\x1b[57419u\x1b[57420u\x1b[57421u\x1b[57422u",
       {Named("Enter"), Named("Left"), Named("Right"), Named("Up"), Named("Down"), Named("PgUp"), Named("PgDn")}},
      {"kitty", "\x1b[57423u\x1b[57424u\x1b[57425u\x1b[57426u",
       {Named("Home"), Named("End"), Named("Ins"), Named("Del")}},
      {"kitty", "\x1b[57442u\x1b[57443u\x1b[57447u\x1b[57448u\x1b[57449u",
       {Make(make::kCtrl), Make(make::kAlt), Make(0x36), Make(make::kCtrl), Make(make::kAlt)}},
      // bytes: control characters, DEL as Backspace, Ctrl-C as a key, UTF-8 into code page 437
      {"any", "\r\t\x7f\x08", {Named("Enter"), Named("Tab"), Named("Bksp"), Named("Bksp")}},
      {"any", "\x03\x1a", {Named("C-c"), Named("C-z")}},
      {"any", "aZ 9", {Typed('a'), Typed('Z'), Typed(' '), Typed('9')}},
      {"any", "\xc3\xa9\xe2\x96\x91", {Pressed({kAlt, {0x82, 0}}), Pressed({kAlt, {0xB0, 0}})}},
      {"any", "\xe2\x98\xba", {Pressed({kAlt, {0x01, 0}})}},
      {"any", "\xe2\x82\xac" "b", {Typed('b')}},  // the euro sign has no code page 437 form
      // what is not a key goes unheard, answers are told apart
      {"any", "\x1b[I\x1b[200~", {}},
      {"any", "\x1b[?62;22c", {TerminalReply{TerminalReply::Kind::DeviceAttributes, "62;22"}}},
  };
  for (const Case& c : cases) {
    // A new decoder for each case, as one case ends inside an open paste that would take the next
    // case's bytes as its text.
    KeyDecoder decoder;
    const auto inputs = decoder.Feed(c.bytes);
    EXPECT_EQ(Describe(inputs), Describe(c.inputs)) << c.terminal << " " << Printable(c.bytes);
    // Compared with the Esc timeout rather than with no wait at all, because the case that leaves
    // a paste open still waits for the paste's own silence.
    EXPECT_NE(decoder.Patience(), std::optional<Nanos>(KeyDecoder::kEscTimeout))
        << "nothing waits for the Esc timeout: " << c.terminal << " " << Printable(c.bytes);
  }
}

// Esc is both a key and the first byte of the sequences, so the decoder can't report it until more
// bytes or enough silence tell which it is.
TEST(KeyDecoder, ALoneEscIsTheEscKeyOnlyWhenTheTimeoutPasses) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_EQ(decoder.Patience(), KeyDecoder::kEscTimeout);
  // The limit is inclusive: one nanosecond less gives nothing, and exactly the timeout gives the
  // key.
  EXPECT_TRUE(decoder.Silence(KeyDecoder::kEscTimeout - 1).empty());
  EXPECT_EQ(decoder.Silence(KeyDecoder::kEscTimeout), std::vector<TermInput>{Named("Esc")});
  // With nothing held there is no wait to time, so Patience is empty.
  EXPECT_FALSE(decoder.Patience());

  // The same start, but the rest arrives in the next read, so the held Esc must become part of the
  // cursor key and not a key of its own.
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_EQ(decoder.Feed("[B"), std::vector<TermInput>{Named("Down")}) << "the rest came before the timeout";

  EXPECT_EQ(decoder.Feed("\x1b\x1b"), std::vector<TermInput>{Named("Esc")}) << "a second Esc ends the first";
  // The second Esc was held in its turn, and needs its own timeout to come out.
  EXPECT_EQ(decoder.Silence(KeyDecoder::kEscTimeout), std::vector<TermInput>{Named("Esc")});
}

TEST(KeyDecoder, SequencesAndCharactersSplitAcrossReadsComeWhole) {
  // Four inputs in 23 bytes: Ctrl-Right, a three-byte UTF-8 character, F5 and a release of a. A
  // split at 7, for example, leaves only the character's first byte in the first read.
  const std::string bytes = "\x1b[1;5C\xe2\x96\x91\x1b[15~\x1b[97;1:3u";
  const std::vector<TermInput> whole = KeyDecoder().Feed(bytes);
  // The loop compares split reads with this unsplit result, so a wrong count here would otherwise
  // go unseen. The assertion ends the test before that.
  ASSERT_EQ(whole.size(), 4u);
  // From 1 to one less than the length, so that neither read is empty.
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    KeyDecoder decoder;
    auto inputs = decoder.Feed(bytes.substr(0, split));
    const auto rest = decoder.Feed(bytes.substr(split));
    inputs.insert(inputs.end(), rest.begin(), rest.end());
    EXPECT_EQ(inputs, whole) << "split at " << split;
  }
}

TEST(KeyDecoder, ABracketedPasteComesWholeAsItsTextWhereverTheReadsSplitIt) {
  // The text is bytes 7 to 14 and the end marker starts at 15. With a split at 17 the first read
  // ends in Esc and the bracket, which must be held back and not added to the text.
  const std::string bytes = "a\x1b[200~x\t\xc3\xa9\r\n y\x1b[201~b";
  const std::vector<TermInput> whole = {Typed('a'), PastedText{"x\t\xc3\xa9\r\n y"}, Typed('b')};
  EXPECT_EQ(KeyDecoder().Feed(bytes), whole) << "the tab and line breaks inside are text, not keys";
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    EXPECT_EQ(Describe(FedInTwo(bytes, split)), Describe(whole)) << "split at " << split;
  }
}

TEST(KeyDecoder, APasteWaitsForItsEndWithoutTheEscTimeout) {
  KeyDecoder decoder;
  // The Esc at the end may be the first byte of the end marker, so it is neither reported nor
  // taken as text yet.
  EXPECT_TRUE(decoder.Feed("\x1b[200~file\x1b").empty());
  EXPECT_EQ(decoder.Patience(), KeyDecoder::kPasteSilence) << "no Esc timeout inside a paste";
  // The paste is still open just short of its limit, which lets the next read complete the marker.
  // The Esc held since the first read then belongs to the marker, and the text is file alone.
  EXPECT_TRUE(decoder.Silence(KeyDecoder::kPasteSilence - 1).empty());
  EXPECT_EQ(decoder.Feed("[201~"), std::vector<TermInput>{PastedText{"file"}});
}

// A paste start whose end never comes (lost, or a stray start from elsewhere)
// would make every later key paste text: the paste ends after its silence.
TEST(KeyDecoder, APasteWhoseEndNeverComesEndsAfterItsSilence) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b[200~name").empty());
  EXPECT_TRUE(decoder.Silence(KeyDecoder::kPasteSilence - 1).empty());
  // Both reads add to one text, and the paste is reported once, when it ends. The trailing Esc
  // again may begin the end marker and is held apart from the text.
  EXPECT_TRUE(decoder.Feed(".txt\x1b").empty()) << "more came: the silence starts again";
  EXPECT_EQ(decoder.Silence(KeyDecoder::kPasteSilence), (std::vector<TermInput>{PastedText{"name.txt"}, Named("Esc")}))
      << "an Esc that could have begun the end is the Esc key";
  // The decoder is out of the paste and holds nothing, so q and Enter below come as keys at once.
  EXPECT_FALSE(decoder.Patience());
  EXPECT_EQ(decoder.Feed("q\r"), (std::vector<TermInput>{Typed('q'), Named("Enter")})) << "the next keys act";

  // A paste that ends with no text is still reported, as an empty one, and not dropped.
  EXPECT_TRUE(decoder.Feed("\x1b[200~").empty());
  EXPECT_EQ(decoder.Silence(KeyDecoder::kPasteSilence), std::vector<TermInput>{PastedText{""}});
}

// A key sequence or a control character is no pasted text: the paste's end was
// lost, the paste ends there and the key acts, wherever the reads split them.
TEST(KeyDecoder, AKeyThatNoPasteHoldsEndsThePaste) {
  // Tab, CR and LF count as text, while Ctrl-C and DEL end the paste. The characters [201~ without
  // an Esc before them are text too. In the second-start case a read of 12 bytes ends in Esc [20,
  // which can still become the end marker or another start, so the decoder must wait for the next
  // digit.
  const std::vector<Case> cases = {
      {"a cursor key", "\x1b[200~ab\x1b[B", {PastedText{"ab"}, Named("Down")}},
      {"kitty's Esc", "\x1b[200~ab\x1b[27u", {PastedText{"ab"}, Named("Esc")}},
      {"Ctrl-C", "\x1b[200~ab\x03", {PastedText{"ab"}, Named("C-c")}},
      {"DEL", "\x1b[200~ab\x7f", {PastedText{"ab"}, Named("Bksp")}},
      {"a second start", "\x1b[200~ab\x1b[200~c\x1b[201~", {PastedText{"ab"}, PastedText{"c"}}},
      // text and the end itself stay the paste's
      {"text", "\x1b[200~a\tb\r\n\xe2\x96\x91~[201~\x1b[201~", {PastedText{"a\tb\r\n\xe2\x96\x91~[201~"}}},
  };
  for (const Case& c : cases) {
    // Fed whole first, as the loop below begins with a split at 1 and so never covers a single
    // read.
    EXPECT_EQ(Describe(KeyDecoder().Feed(c.bytes)), Describe(c.inputs)) << c.terminal;
    for (std::size_t split = 1; split < c.bytes.size(); ++split) {
      EXPECT_EQ(Describe(FedInTwo(c.bytes, split)), Describe(c.inputs)) << c.terminal << " split at " << split;
    }
  }
}

TEST(KeyDecoder, TheTerminalsAnswersAreRepliesNotKeysWhereverTheReadsSplitThem) {
  using Kind = TerminalReply::Kind;
  // The first color answer ends with Esc and a backslash, the second with BEL, and both must give
  // the text without introducer or ending. The q right after the first shows that the backslash is
  // consumed with the answer and that keys act again at once.
  const std::string bytes =
      "\x1b]4;0;rgb:0000/0000/0000\x1b\\q\x1b]4;3;rgb:aaaa/5555/0000\a\x1b_Gi=31;OK\x1b\\\x1b[?62;4;22c";
  const std::vector<TermInput> whole = {TerminalReply{Kind::Osc, "4;0;rgb:0000/0000/0000"}, Typed('q'),
                                        TerminalReply{Kind::Osc, "4;3;rgb:aaaa/5555/0000"},
                                        TerminalReply{Kind::Graphics, "Gi=31;OK"},
                                        TerminalReply{Kind::DeviceAttributes, "62;4;22"}};
  // A split between the Esc and the backslash of an ending is among these; it must not turn into
  // an Esc key or Alt with the backslash.
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    EXPECT_EQ(Describe(FedInTwo(bytes, split)), Describe(whole)) << "split at " << split;
  }
}

TEST(KeyDecoder, AltWithTheBracketOrUnderscoreStaysAKey) {
  KeyDecoder decoder;
  // Esc and ] also begin a color answer, such as ]4;0;... in the test above. The x can't continue
  // one, so the pair is settled as Alt with ] without waiting, and x is a key of its own.
  EXPECT_EQ(decoder.Feed("\x1b]x"), (std::vector<TermInput>{Make(0x1B, {.alt = true}), Typed('x')}));
  // Nothing follows this time, so the decoder can't yet tell Alt with the underscore from the
  // start of a graphics answer, and only the timeout decides.
  EXPECT_TRUE(decoder.Feed("\x1b_").empty());
  EXPECT_EQ(decoder.Silence(KeyDecoder::kEscTimeout), std::vector<TermInput>{Make(0x0C, {.alt = true})});
}

TEST(KeyDecoder, ABrokenSequenceIsDroppedAtTheTimeout) {
  KeyDecoder decoder;
  // Two bytes of a three-byte UTF-8 character. Unlike a lone Esc they stand for no key, so the
  // timeout yields nothing, and they must be gone before x arrives or they would spoil it.
  EXPECT_TRUE(decoder.Feed("\xe2\x96").empty());
  EXPECT_TRUE(decoder.Silence(KeyDecoder::kEscTimeout).empty());
  EXPECT_EQ(decoder.Feed("x"), std::vector<TermInput>{Typed('x')});
}

}  // namespace
}  // namespace vesk
