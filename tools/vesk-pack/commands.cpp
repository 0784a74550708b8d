/*
 * Runs the vesk-pack command line: the first argument picks an entry of a command table, the rest
 * are parsed into one set of options, and the entry's function gets these with an output and an
 * error stream. The commands share helpers that load an issue, build one from a manifest, draw a
 * body, and refuse an output that would replace an input. Failures travel as exceptions to the
 * dispatcher, where std::invalid_argument becomes a usage line with exit code 2 and other standard
 * exceptions give 1. The watch catches failed builds itself, so that it can go on.
 */
#include "tools/vesk-pack/commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "coloured_text/coloured_text.h"
#include "format/article_record.h"
#include "format/font_layout.h"
#include "frontends/render/text_png.h"
#include "platform/builtin_font.h"
#include "platform/cell.h"
#include "platform/cp437.h"
#include "platform/os/host_file.h"
#include "platform/os/replacing_file.h"
#include "platform/os/utf8_path.h"
#include "platform/vga_dac.h"
#include "platform/whole_number.h"
#include "tools/vesk-pack/ansi_source.h"
#include "tools/vesk-pack/blink_preview.h"
#include "tools/vesk-pack/font_source.h"
#include "tools/vesk-pack/issue_music.h"
#include "tools/vesk-pack/issue_reader.h"
#include "tools/vesk-pack/manifest.h"
#include "tools/vesk-pack/pack_error.h"
#include "tools/vesk-pack/printable.h"
#include "tools/vesk-pack/skeleton.h"
#include "tools/vesk-pack/save_watch.h"

namespace vesk::pack {
namespace {

// Exit code for a command line that makes no sense; 1 is for a command that ran and failed, or a
// check that found problems.
constexpr int kBadUsage = 2;

// The command line after the command's name: positional arguments and -o.
struct Arguments {
  // Each command tests the count before it touches element 0, because File() and ManifestOf()
  // index it without looking.
  std::vector<std::string> positional;
  // When -o is given more than once, the last one counts.
  std::optional<std::filesystem::path> output;
  // The first positional argument, a file named in UTF-8.
  std::filesystem::path File() const { return PathFromUtf8(positional[0]); }
  bool help = false;
  bool ice = false;  // --ice: bit 7 of an attribute as a bright background
  bool allow_outside = false;  // --allow-outside: manifest sources outside its folder
  bool strict_typography = false;  // --strict-typography: no look-alikes, typography refused
  Typography TypographyChosen() const { return strict_typography ? Typography::Strict : Typography::LookAlikes; }
};

// Options may stand before, between or after the positional arguments. Parsing does not know which
// command is running, so a flag is accepted here for all of them, and a command that cares about a
// misplaced one, as extract does with --ice, has to refuse it itself. On a fault, error is filled
// and nothing is returned.
std::optional<Arguments> Parse(std::span<const std::string> args, std::string& error) {
  Arguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      a.help = true;
    } else if (args[i] == "--ice") {
      a.ice = true;
    } else if (args[i] == "--allow-outside") {
      a.allow_outside = true;
    } else if (args[i] == "--strict-typography") {
      a.strict_typography = true;
    } else if (args[i] == "-o") {
      // Tested before the ++i below, which would otherwise read past the last argument. Whatever
      // follows -o is taken as the name, even if it begins with a dash.
      if (i + 1 == args.size()) {
        error = "-o needs a file name";
        return std::nullopt;
      }
      a.output = PathFromUtf8(args[++i]);
    } else if (args[i].starts_with("-") && args[i] != "-") {
      error = "unknown option " + args[i];
      return std::nullopt;
    } else {
      // A lone "-" arrives here too, since the branch above lets it through; "-1" does not, and is
      // told as an unknown option.
      a.positional.push_back(args[i]);
    }
  }
  return a;
}

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

// Has to run before Utf8(), after which a character may take several bytes and size() no longer
// counts columns. A text longer than the width comes back whole, so its table row grows instead of
// losing characters.
std::string Padded(std::string text, std::size_t width) {
  // Width in characters: code page 437 strings have one byte a character.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Keeps a file's bytes together with the view made from them, so that holding the one pointer from
// Load() keeps both alive.
struct LoadedIssue {
  std::vector<std::uint8_t> bytes;
  IssueView view{std::span<const std::uint8_t>()};
};

// The view is made once the bytes are at their final place in the heap object. Returning the
// pointer moves neither, so spans into the bytes stay valid as long as the caller holds it; a
// caller that lets it go must not use the view or a body any more.
std::unique_ptr<LoadedIssue> Load(const std::filesystem::path& file) {
  auto issue = std::make_unique<LoadedIssue>();
  issue->bytes = ReadRawFile(file, kDataFileLimit);
  issue->view = IssueView(issue->bytes);
  return issue;
}

// A failure told on `err`: a PackError's lines, or the one line of whatever
// else was thrown (the host refusing a path, memory running out), so that no
// input ever ends the tool in an abort.
void TellFailure(const std::exception& e, std::ostream& err) {
  // The conditional yields a vector of its own, either a copy of the PackError's lines or a list
  // of the one what(), and the range-for keeps it alive through the loop. Every line gets the
  // prefix, not just the first.
  const auto* pack = dynamic_cast<const PackError*>(&e);
  for (const auto& line : pack ? pack->lines : std::vector<std::string>{e.what()}) WriteLine(err, "vesk-pack: " + line);
}

// Notes and warnings told on `err`, the warnings counted in `warnings`.
BuildMessages Telling(std::ostream& err, int& warnings) {
  // Both lambdas hold references, so the stream and the counter must outlive the messages returned
  // here.
  return {[&err](const std::string& note) { WriteLine(err, "vesk-pack: note: " + note); },
          [&err, &warnings](const std::string& warning) {
            ++warnings;
            WriteLine(err, "vesk-pack: warning: " + warning);
          }};
}

// The choice of --allow-outside is set after the manifest has been read, so it can only affect the
// steps that come later.
Manifest ManifestOf(const Arguments& a) {
  Manifest manifest = ReadManifest(a.positional[0], a.TypographyChosen());
  manifest.sources_may_leave_folder = a.allow_outside;
  return manifest;
}

// The files a build reads: the manifest and every source it names.
std::vector<std::filesystem::path> InputsOf(const Manifest& m) {
  std::vector<std::filesystem::path> inputs{m.file};
  for (const auto& a : m.articles) inputs.push_back(a.source);
  for (const auto& f : m.fonts) inputs.push_back(f.source);
  return inputs;
}

// An output is never written over one of the command's own inputs: by the
// file's identity, so a link to one, a second hard link or another spelling of
// its name is refused as the name itself is, and the input stays as it was.
void RefuseOutputOverInput(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs) {
  const auto target = IdentityOf(output);
  if (!target) return;  // nothing there yet
  for (const auto& input : inputs) {
    // An input that has no identity, such as a source that does not exist, compares unequal to the
    // target's and is passed over; reporting it is left to the reading of that source.
    if (IdentityOf(input) == target) {
      Fail(output, "is " + input.string() + ", one of the command's own inputs: it is left as it was (give -o "
                   "another name)");
    }
  }
}

// "8 records, 17 fonts, 41234 bytes": what a data file holds, for the one line
// a build or a clean check ends with.
std::string Contents(const IssueView& issue) {
  // The font count is all or nothing: kFonts when the font area is there, 0 when the file is too
  // short for it.
  const std::size_t records = issue.Records().size();
  return std::to_string(records) + (records == 1 ? " record, " : " records, ") +
         std::to_string(issue.HasFontArea() ? font_layout::kFonts : 0) + " fonts, " +
         std::to_string(issue.FileSize()) + " bytes";
}

// The issue a manifest makes, its notes and warnings told on `err`; the count
// of warnings in `warnings`.
std::vector<std::uint8_t> BuildTelling(const Manifest& manifest, const std::filesystem::path& output,
                                       std::ostream& err, int& warnings) {
  // The finished bytes go through the same CheckIssue as a data file given to check, and each
  // problem it finds is counted as a warning, not thrown. So a build can succeed with warnings.
  // This function writes no file itself; output is only passed on to CheckIssue.
  const BuildMessages messages = Telling(err, warnings);
  const auto bytes = BuildIssue(manifest, messages);
  for (const auto& problem : CheckIssue(IssueView(bytes), output)) messages.warning(problem);
  return bytes;
}

// Builds the output; "built vesk.dat: 8 records, 17 fonts, 41234 bytes, 0
// warnings", the line that says so.
std::string BuildInto(const Arguments& a, const std::filesystem::path& output, std::ostream& err) {
  const Manifest manifest = ManifestOf(a);
  // Comes before the build, so a refused output costs no work and the write below is never
  // reached.
  RefuseOutputOverInput(output, InputsOf(manifest));
  int warnings = 0;
  const auto bytes = BuildTelling(manifest, output, err, warnings);
  // Reached only when nothing above has thrown, which is why a failed build leaves an earlier
  // output in place.
  WriteFileAtomically(output, bytes);
  return "built " + output.string() + ": " + Contents(IssueView(bytes)) + ", " + std::to_string(warnings) +
         (warnings == 1 ? " warning" : " warnings");
}

// The exception carries only the shape of the arguments; RunVeskPack puts "usage: vesk-pack " in
// front. Warnings do not change the exit code here, unlike in check.
int Build(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !a.output) throw std::invalid_argument("build MANIFEST -o vesk.dat");
  WriteLine(out, "vesk-pack: " + BuildInto(a, *a.output, err));
  return 0;
}

// The extension alone decides whether check builds a manifest in memory or opens a data file; the
// content is not looked at.
bool IsManifest(const std::filesystem::path& file) { return LowerExtension(file) == ".toml"; }

// The files a build reads (the last ones known while the manifest cannot be read).
std::vector<std::filesystem::path> FilesOfBuild(const std::filesystem::path& manifest,
                                                std::vector<std::filesystem::path> known) {
  try {
    // Only the paths are wanted from this reading, so the typography option is not passed on.
    known = InputsOf(ReadManifest(manifest));
  } catch (const std::exception&) {
    // The manifest has to stay among the followed files even when it cannot be read, or the save
    // that mends it would go unnoticed. With nothing known yet, as when the watch starts, the
    // result is the manifest alone.
    known.push_back(manifest);
  }
  return known;
}

// One build of the watch: the file replaced only when the build succeeds.
void Rebuild(const Arguments& a, const std::filesystem::path& output, std::ostream& out, std::ostream& err) {
  // A steady clock, so that setting the system's time during a build cannot falsify the duration.
  const auto start = std::chrono::steady_clock::now();
  try {
    const std::string built = BuildInto(a, output, err);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    WriteLine(out, "vesk-pack: " + built + " in " + std::to_string(ms.count()) + " ms");
  } catch (const std::exception& e) {
    // The exception ends here and is not passed on, since leaving this function by a throw would
    // end the whole watch.
    TellFailure(e, err);
    WriteLine(err, "vesk-pack: the build failed; " + output.string() + " is left as it was");
  }
  // The watch does not end after a build, so without flushing, the lines could sit in a buffer
  // when the streams go to a pipe or a file.
  out.flush();
  err.flush();
}

// A save's burst of events (a write, a rename, an editor's backup) within this is one save.
constexpr std::chrono::milliseconds kSaveSettles{40};

int Watch(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !a.output) throw std::invalid_argument("watch MANIFEST -o vesk.dat");
  const std::filesystem::path manifest = a.positional[0], output = *a.output;
  std::vector<std::filesystem::path> files = FilesOfBuild(manifest, {});
  // Tested once before the watch starts, where the throw ends the command. The same refusal inside
  // Rebuild is only told, and the watch goes on.
  RefuseOutputOverInput(output, files);  // later builds refuse it in their turn
  BuildAtEverySave(
      [&] {
        // Builds first, then reads the list of files afresh, so a source just added to the
        // manifest is followed from then on. The list is also kept in files, as the fallback for a
        // manifest that cannot be read the next time.
        Rebuild(a, output, out, err);
        return files = FilesOfBuild(manifest, files);
      },
      kSaveSettles);
}

int List(const Arguments& a, std::ostream& out, std::ostream&) {
  if (a.positional.size() != 1) throw std::invalid_argument("list vesk.dat");
  const auto issue = Load(a.File());
  const IssueView& v = issue->view;
  out << "  #  kind   title                           author                          category              "
         "  offset     size  rows  sections\n";
  // Every record of the index is shown, also those from kMaxRecords on, which are marked "(not
  // loaded)" in place of their sections.
  for (std::size_t n = 0; n < v.Records().size(); ++n) {
    const ArticleRecord& r = v.Records()[n];
    std::string sections;
    for (const auto& s : SectionsShowing(v, n)) sections += (sections.empty() ? "" : ", ") + s;
    char numbers[64];
    // Rows are whole rows: with 160 bytes a row, a size of 330 shows as 2. A size that is no
    // multiple is for check to report.
    std::snprintf(numbers, sizeof numbers, "%9d %8d %5d", r.Offset(), r.Size(), r.Size() / kRowBytes);
    char number[24];
    // Counted from 0 in the code and from 1 in print, so that the number shown can be typed as
    // extract's N.
    std::snprintf(number, sizeof number, "%3zu", n + 1);
    // The inner brackets matter: number is a char array, and adding a literal to it directly would
    // not compile, so a std::string is made first.
    WriteLine(out, number + ("  " + Utf8(Padded(r.Kind(), 5))) + "  " + Utf8(Padded(r.Title(), 30)) + "  " +
                       Utf8(Padded(r.Author(), 30)) + "  " + Utf8(Padded(r.Category(), 20)) + " " + numbers + "  " +
                       (n >= record_layout::kMaxRecords ? "(not loaded)" : sections));
  }
  out << "\nfonts\n";
  if (!v.HasFontArea()) {
    // Not a failure for list, which has already shown the index and still returns 0; the fonts
    // command refuses the same file.
    out << "  (the file is shorter than its font area)\n";
    return 0;
  }
  // Fonts are numbered from 1 in the view's own calls as well, so k needs no shift, unlike the
  // record index above.
  for (int k = 1; k <= font_layout::kFonts; ++k) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d", k);
    WriteLine(out, number + ("  " + Utf8(v.FontName(k))));
  }
  return 0;
}

// The modules beside the issue, each warning told by `warn`; whether there is
// none at all (the magazine runs silent).
bool CheckMusic(const std::filesystem::path& issue_file, const std::function<void(const std::string&)>& warn) {
  // Looks in the folder that holds the issue or the manifest. For a bare file name that path is
  // empty and is handed on as it is.
  const MusicFindings music = ExamineMusic(issue_file.parent_path());
  for (const auto& warning : music.warnings) warn(warning);
  return music.none_there;
}

// A check that found nothing says so, and what it looked at, in one line.
void TellClean(std::ostream& out, const std::filesystem::path& checked, const IssueView& issue, bool silent) {
  // The bracket opened here is closed by whichever ending is chosen below, as in "no problems (8
  // records, 17 fonts, 41234 bytes)".
  WriteLine(out, "vesk-pack: " + checked.string() + ": no problems (" + Contents(issue) +
                     (silent ? "; no module beside it: the magazine runs silent)" : ")"));
}

// A manifest's warnings go to err with the tool's prefix, while a data file's problems go to out
// as bare lines. Either way the exit code is 1 as soon as there is one, and the clean line appears
// only when there is none.
int Check(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1) throw std::invalid_argument("check vesk.dat|MANIFEST");
  if (IsManifest(a.File())) {
    int warnings = 0;
    const auto bytes = BuildTelling(ManifestOf(a), "vesk.dat", err, warnings);
    // Made over the same counter as the build's messages, so a warning about a module also
    // prevents the clean line and turns the exit code to 1.
    const bool silent = CheckMusic(a.File(), Telling(err, warnings).warning);
    if (warnings == 0) TellClean(out, a.File(), IssueView(bytes), silent);
    return warnings == 0 ? 0 : 1;
  }
  const auto issue = Load(a.File());
  auto problems = CheckIssue(issue->view, a.File());
  // The callback adds to problems, so this must run before the loop that prints them and before
  // the list is tested for being empty.
  const bool silent = CheckMusic(a.File(), [&](const std::string& warning) { problems.push_back(warning); });
  for (const auto& p : problems) WriteLine(out, p);
  if (problems.empty()) TellClean(out, a.File(), issue->view, silent);
  return problems.empty() ? 0 : 1;
}

// Keeps the character byte of each cell and drops the attribute, so colours are lost. Blanks and
// zero bytes at a row's end are cut while the line is still one byte a character; a row of nothing
// else becomes an empty line, which keeps the row count.
std::vector<std::uint8_t> BodyAsText(std::span<const std::uint8_t> body) {
  std::string text;
  // row counts bytes, not rows. A body of 330 bytes gives rows at 0 and 160; the next would need
  // 480 bytes, so the last 10 are left out.
  for (std::size_t row = 0; row + kRowBytes <= body.size(); row += kRowBytes) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) line += static_cast<char>(body[row + CellOffset(c, 0)]);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    text += Cp437ToUtf8(line) + "\n";
  }
  return {text.begin(), text.end()};
}

// The body drawn as the reader's screen shows it (blinking characters in their
// visible phase), or with iCE colours, 25 rows a frame, frames stacked, written
// a text row at a time.
void WriteBodyPng(std::span<const std::uint8_t> body, const std::filesystem::path& target, bool ice) {
  const std::size_t rows = body.size() / kRowBytes;
  ScreenBytes screen{};
  // Made once over the blank screen; the loop below refills that screen and draws through this
  // same frame, so the screen must stay in place until the writing is done.
  const FrameView frame{screen, Mode3Palette(), BuiltinFont(), CursorShape{0x20, 0}, 0, 0, true, false, ice};
  const auto write = [&](std::FILE* file) {
    // The colours are gathered from the whole body before the first row is written, because a
    // PNG's palette stands ahead of its pixels.
    TextPng png(file, static_cast<int>(rows), PaletteOf(frame, ColoursNamed(body, ice)));
    for (std::size_t first = 0; first < rows; first += kRows) {
      const std::size_t count = std::min<std::size_t>(kRows, rows - first);
      std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(first * kRowBytes), count * kRowBytes, screen.begin());
      png.Write(frame, 0, static_cast<int>(count));
    }
    return png.Finish();
  };
  // Each step runs only if the one before returned 0. Commit comes last, so a picture that failed
  // halfway never takes the target's name.
  ReplacingFile out;
  int error = out.Create(target);
  if (!error) error = out.WriteStream(write);
  if (!error) error = out.Commit();
  if (error) Fail(target, std::string("cannot be written: ") + std::strerror(error));
}

// libpng, and most readers after it, refuse pictures over a million pixel rows
// unless told otherwise: a body taller than that gets one line, not a PNG that
// nothing opens (nor the minutes of work to make it).
constexpr std::size_t kMaxPictureRows = 1'000'000 / kCellHeight;

// `what` names the body in the refusal: "record 12: ", or nothing for a source.
void RefuseTallPicture(std::span<const std::uint8_t> body, const std::filesystem::path& file, const std::string& what) {
  // With cells 16 pixels high the limit is 62,500 rows: a body of 62,500 passes and one of 62,501
  // is refused.
  const std::size_t rows = body.size() / kRowBytes;
  if (rows > kMaxPictureRows) {
    Fail(file, what + std::to_string(rows) + " rows are more than a PNG can show (" + std::to_string(kMaxPictureRows) +
                   ")");
  }
}

// The record, its body and the output's name are judged before anything is written, so a refused
// command leaves no file behind.
int Extract(const Arguments& a, std::ostream&, std::ostream&) {
  if (a.positional.size() != 2 || !a.output) throw std::invalid_argument("extract vesk.dat N -o FILE");
  const auto issue = Load(a.File());
  const std::string& number = a.positional[1];
  const std::size_t count = issue->view.Records().size();
  // Counted from 1, as list and the reader's --read=N count them; 0 and no number name none.
  const std::size_t typed = ParseWholeNumber<std::size_t>(number).value_or(0);
  // Besides refusing numbers beyond the index, this keeps 0 away from the subtraction below, which
  // would wrap round to a huge index. With an empty index every number is refused and the message
  // says "none".
  if (typed == 0 || typed > count) {
    Fail(a.File(), "there is no record " + number + " (the index holds " +
                       (count == 0 ? std::string("none") : "1 to " + std::to_string(count)) + ")");
  }
  const std::size_t n = typed - 1;
  const auto body = issue->view.Body(n);
  // Without one whole row there is nothing to draw or to write as text, and the same rule holds
  // for .bin.
  if (body.size() < static_cast<std::size_t>(kRowBytes)) {
    Fail(a.File(), "record " + number + ": the body lies outside the file or holds no whole row");
  }
  const std::filesystem::path target = *a.output;
  RefuseOutputOverInput(target, std::array{a.File()});
  const std::string ext = LowerExtension(target);
  const ArticleRecord& r = issue->view.Records()[n];
  // Tested ahead of the list of extensions, so --ice with an unknown extension gets this message
  // and not the one about names.
  if (a.ice && ext != ".png") Fail(target, "--ice is for .png pictures");
  // The cells go out just as Body() gave them, with no conversion; the other formats work row by
  // row.
  if (ext == ".bin") WriteFileAtomically(target, body);
  else if (ext == ".txt") WriteFileAtomically(target, BodyAsText(body));
  else if (ext == ".ans") WriteFileAtomically(target, ExportAnsi(body, r.Title(), r.Author()));
  else if (ext == ".png") {
    // Must come before WriteBodyPng, which would otherwise start on the picture.
    RefuseTallPicture(body, a.positional[0], "record " + number + ": ");
    WriteBodyPng(body, target, a.ice);
  }
  else Fail(target, "the name must end in .txt, .ans, .bin or .png");
  return 0;
}

// One source's body as the reader shows it, without packing an issue: a PNG,
// its blink as an animation, or in this terminal, a row a line.
int Preview(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1) throw std::invalid_argument("preview SOURCE [-o FILE.png|.apng|.gif [--ice]]");
  const std::filesystem::path source = a.positional[0];
  // Text in the terminal takes no such choice, so the flag is refused there instead of being
  // silently ignored.
  if (a.ice && !a.output) Fail(source, "--ice is for a picture (-o FILE.png, .apng or .gif)");
  // Neither this count nor the sauce is read after the import, so a source with warnings is still
  // shown and the exit code stays 0.
  int warnings = 0;
  std::optional<Sauce> sauce;
  const auto body = ImportSource(ReadInputFile(source, kSourceLimit), source, 7, a.TypographyChosen(), sauce,
                                 Telling(err, warnings));
  if (!a.output) {
    out << ColouredRows(body, kPreviewColours);
    return 0;
  }
  const std::string ext = LowerExtension(*a.output);
  if (ext != ".png" && ext != ".apng" && ext != ".gif") {
    Fail(*a.output, "the preview's name must end in .png, .apng or .gif");
  }
  RefuseOutputOverInput(*a.output, std::array{source});
  // The animation has a lower limit of its own, tested in WriteBlinkAnimation, so the PNG's limit
  // is tested only past this branch.
  if (ext == ".apng" || ext == ".gif") {
    WriteBlinkAnimation(body, *a.output, a.ice);
    return 0;
  }
  RefuseTallPicture(body, source, "");
  WriteBodyPng(body, *a.output, a.ice);
  return 0;
}

// Turns every byte other than a letter, a digit or "-" into "_", so no separator or dot in a
// font's name can change the path: "a/b.c" becomes "a_b_c". The cast is needed because bytes from
// 80h up may be negative as char, which std::isalnum does not accept.
std::string FileNamePart(const std::string& cp437) {
  std::string out;
  for (const char c : cp437) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  return out;
}

int Fonts(const Arguments& a, std::ostream&, std::ostream&) {
  if (a.positional.size() != 1 || !a.output) throw std::invalid_argument("fonts vesk.dat -o DIR");
  const auto issue = Load(a.File());
  // Tested before the folder is made, so a file without fonts leaves no empty folder.
  if (!issue->view.HasFontArea()) Fail(a.File(), "the file is shorter than its font area");
  const std::filesystem::path dir = *a.output;
  std::error_code ec;
  // Makes missing parents too, and a folder that is already there is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) Fail(dir, "cannot be made: " + ec.message());
  for (int k = 1; k <= font_layout::kFonts; ++k) {
    char number[4];
    // Two digits keep a sorted listing in font order, and the number keeps two fonts of the same
    // name in separate files. Each file is written by itself, so a failure partway leaves the
    // earlier ones there.
    std::snprintf(number, sizeof number, "%02d", k);
    WriteFileAtomically(dir / (std::string(number) + "-" + FileNamePart(issue->view.FontName(k)) + ".psf"),
                        ExportPsf2(issue->view.Font(k)));
  }
  return 0;
}

// The sample issue's manifest, installed beside this vesk-pack or in its source tree.
std::filesystem::path ExampleManifest() {
  std::error_code ec;
  const auto candidates = ExampleManifestCandidates(OwnExecutable());
  std::string tried;
  for (const auto& c : candidates) {
    // The first candidate that exists wins. With ec passed, one that cannot be examined counts as
    // missing instead of throwing, and its name joins the list in the error.
    if (std::filesystem::is_regular_file(c, ec)) return c;
    tried += (tried.empty() ? "" : ", ") + c.string();
  }
  throw PackError("vesk-pack new takes the sample issue's fonts, and its manifest is in none of: " + tried);
}

int New(const Arguments& a, std::ostream& out, std::ostream&) {
  if (a.positional.size() != 1) throw std::invalid_argument("new DIR");
  const std::filesystem::path dir = a.File();
  // The example is looked for before WriteSkeleton is entered, so when it is missing nothing has
  // been written into the new folder.
  WriteSkeleton(dir, ExampleManifest());
  WriteLine(out, "a new issue in " + dir.string() + "; build it with: vesk-pack build " + (dir / "issue.toml").string() +
                     " -o " + (dir / "vesk.dat").string());
  return 0;
}

// One row of the command table. run takes the parsed options, then the output and error streams,
// and returns the exit code; it may throw, and RunVeskPack turns that into a message and a code.
struct Command {
  const char* name;
  int (*run)(const Arguments&, std::ostream&, std::ostream&);
  const char* help;
};

// A new command needs an entry here and a line in kUsage, which is a text of its own and not made
// from this table.
constexpr std::array kCommands = std::to_array<Command>({
    {"new", New,
     "usage: vesk-pack new DIR\n"
     "Writes a new issue into DIR (which must not exist, or be empty): issue.toml naming every\n"
     "section once, a placeholder text for each and a picture with SAUCE, and the sample issue's 17\n"
     "fonts copied into DIR/fonts, and the six modules the reader plays (adsr.mod, adsr2.mod,\n"
     "free.mod, shades.mod, armani.mod, 1.mod) as placeholder tunes. It builds without a warning\n"
     "and reads and plays as it is.\n"},
    {"build", Build,
     "usage: vesk-pack build MANIFEST -o vesk.dat [--allow-outside] [--strict-typography]\n"
     "Builds the data file from a TOML manifest: [[article]] entries in index order (title, author,\n"
     "category, kind, source, attribute) and exactly 17 [[font]] entries (name, source). Article\n"
     "sources: .txt (UTF-8 or code page 437, pipe codes, tabs every 8 columns, wrapped at 80), .ans\n"
     "(ANSI art in code page 437, SAUCE optional; the title may come from SAUCE), .bin (raw cells, 160\n"
     "bytes a row). Fonts: PSF1, PSF2, BDF of 8x16, raw 4096-byte sets; .gz files are unpacked. The\n"
     "output appears only when complete. Every fault of every source is told in one run; likely\n"
     "mistakes are warnings with file and line (see check). A source outside the manifest's folder\n"
     "(../, an absolute path, a link pointing out) is refused unless --allow-outside is given.\n"
     "An output that is one of the build's inputs, by any name or link, is refused.\n"
     "Typography code page 437 lacks (curly quotes, dashes, the ellipsis) is written as its\n"
     "look-alike (' \" - ...), one warning a character naming every place; --strict-typography\n"
     "refuses it instead. A character with no look-alike (the euro sign, emoji) is refused.\n"},
    {"watch", Watch,
     "usage: vesk-pack watch MANIFEST -o vesk.dat [--allow-outside] [--strict-typography]\n"
     "Builds as build does, then again each time the manifest or one of its sources is saved\n"
     "(a burst of events within 40 ms is one save), until interrupted. A build that fails tells\n"
     "why and leaves the last good vesk.dat as it was. Each build says how long it took.\n"
     "On Windows it cannot follow files: it says so and ends with exit code 1.\n"},
    {"list", List,
     "usage: vesk-pack list vesk.dat\n"
     "Shows the index (number, kind, title, author, category, offset, size, rows, the sections that\n"
     "show each record) and the 17 font names. Records are numbered from 1, as vesk --read=N and\n"
     "extract number them.\n"},
    {"check", Check,
     "usage: vesk-pack check vesk.dat|MANIFEST [--allow-outside] [--strict-typography]\n"
     "One line per problem, exit code 1 when there is one: phantom records, sizes that are not whole\n"
     "rows, bodies outside the file or over the index or the fonts, more than 256 records, length\n"
     "bytes over their fields, empty font names, a file shorter than its font area, sections with\n"
     "no article or more than their list holds (9 articles, 11 ansi pictures, 20 tutors).\n"
     "Given a manifest (.toml), builds it in memory and tells every warning of the build as well:\n"
     "kinds that land elsewhere than they say, bars that are no pipe codes, lines over 80 columns,\n"
     "text read as code page 437, SAUCE heights the picture disagrees with, titles over a list's room,\n"
     "typography written as its look-alike, text in its background's colour, empty list titles,\n"
     "pictures under a text section's kind and texts under ANS.\n"
     "Both tell the modules of the issue's folder: missing ones of a set, files that are no module.\n"
     "A clean check says so in one line, with what the issue holds.\n"},
    {"extract", Extract,
     "usage: vesk-pack extract vesk.dat N -o FILE [--ice]\n"
     "Writes the body of record N (from 1, as list and vesk --read=N number them): FILE.txt as\n"
     "UTF-8 text, FILE.ans as ANSI with SAUCE (the cursor control bytes TAB, LF, CR, 1Ah, ESC\n"
     "become blanks), FILE.bin as raw cells, FILE.png as a picture in the built-in font (4-bit\n"
     "indexed, as the reader shows it, blinking characters in their visible phase). --ice (FILE.png only): bit 7 of an attribute is a bright background,\n"
     "as a picture drawn for iCE colours means it; the reader itself blinks those cells.\n"},
    {"preview", Preview,
     "usage: vesk-pack preview SOURCE [-o FILE.png|.apng|.gif [--ice]] [--strict-typography]\n"
     "Shows one article or picture source (.txt, .ans, .bin) as the reader shows it, without\n"
     "packing an issue: in this terminal (colours by SGR, characters as UTF-8, a row a line), or\n"
     "with -o as a PNG in the built-in font, as extract writes one. FILE.apng or FILE.gif is its\n"
     "blink as an animation, the blinking characters shown and hidden at the VGA's rate (2.2 Hz),\n"
     "looping (at most 1024 rows; with --ice, one still picture). The source's warnings are told.\n"},
    {"fonts", Fonts,
     "usage: vesk-pack fonts vesk.dat -o DIR\n"
     "Writes the 17 fonts as PSF2 files with Unicode tables, DIR/NN-NAME.psf.\n"},
});

constexpr const char* kUsage =
    "usage: vesk-pack COMMAND ARGUMENTS (each command takes --help)\n"
    "  new DIR                        write a new issue's manifest, placeholder sources and fonts\n"
    "  build MANIFEST -o vesk.dat     build a data file from a TOML manifest\n"
    "  watch MANIFEST -o vesk.dat     build again at every save of the manifest or a source\n"
    "  list vesk.dat                  the index and the font names\n"
    "  check vesk.dat|MANIFEST        report every problem of a data file (or a manifest's build)\n"
    "  extract vesk.dat N -o FILE     one body as .txt, .ans, .bin or .png (--ice: iCE colours)\n"
    "  preview SOURCE [-o FILE.png]   one source as the reader shows it, here, as a PNG or its\n"
    "                                 blink as .apng or .gif\n"
    "  fonts vesk.dat -o DIR          the 17 fonts as PSF2 files\n";

}  // namespace

int RunVeskPack(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? err : out) << kUsage;
    // Help that was asked for goes to out with 0; a call with no arguments gets the same text on
    // err and counts as bad usage.
    return args.empty() ? kBadUsage : 0;
  }
  // Names must match exactly, case included. The comparison goes through std::string, so it is by
  // content and not by pointer.
  const auto command = std::ranges::find(kCommands, args[0], &Command::name);
  if (command == kCommands.end()) {
    WriteLine(err, "vesk-pack: unknown command " + args[0]);
    err << kUsage;
    return kBadUsage;
  }
  std::string error;
  const auto parsed = Parse(args.subspan(1), error);
  if (!parsed) {
    WriteLine(err, "vesk-pack " + (command->name + (": " + error)));
    err << command->help;
    return kBadUsage;
  }
  // Comes before the command runs, so "build --help" works without a manifest. It also comes after
  // parsing, so an unknown option beside --help is still told as a fault.
  if (parsed->help) {
    out << command->help;
    return 0;
  }
  try {
    return command->run(*parsed, out, err);
  } catch (const std::invalid_argument& usage) {
    // This handler must stand before the one for std::exception, its base class, or wrong usage
    // would be told as a failure and return 1.
    WriteLine(err, std::string("usage: vesk-pack ") + usage.what());
    return kBadUsage;
  } catch (const std::exception& e) {
    TellFailure(e, err);
    return 1;
  }
}

}  // namespace vesk::pack
