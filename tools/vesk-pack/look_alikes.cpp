/*
 * Finds a plain code page 437 spelling for typographic characters the code page lacks, and words
 * the messages about them. One fixed table serves both the substitution and the refusal text, so
 * the advice given matches what would be written.
 */
#include "tools/vesk-pack/look_alikes.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "tools/vesk-pack/source_encoding.h"

namespace vesk::pack {
namespace {

// The text is code page 437 bytes, not UTF-8: U+2023 maps to byte 07, the code page's bullet, so
// messages pass it through Cp437ToUtf8 first.
struct LookAlikeRow {
  char32_t character;
  std::string_view cp437;
};

// Dashes keep one column, so a line measured in a UTF-8 editor stays as wide;
// the ellipsis and the signs have no one-column stand-in.
constexpr auto kLookAlikes = std::to_array<LookAlikeRow>({
    {U'\u2018', "'"},   {U'\u2019', "'"},   {U'\u201A', ","},  {U'\u201B', "'"},   {U'\u2032', "'"},
    {U'\u00B4', "'"},   {U'\u201C', "\""},  {U'\u201D', "\""}, {U'\u201E', "\""},  {U'\u201F', "\""},
    {U'\u2033', "\""},  {U'\u2039', "<"},   {U'\u203A', ">"},  {U'\u2010', "-"},   {U'\u2011', "-"},
    {U'\u2012', "-"},   {U'\u2013', "-"},   {U'\u2014', "-"},  {U'\u2015', "-"},   {U'\u2212', "-"},
    {U'\u2026', "..."}, {U'\u00D7', "x"},   {U'\u2002', " "},  {U'\u2003', " "},   {U'\u2009', " "},
    {U'\u200A', " "},   {U'\u202F', " "},   {U'\u2007', " "},  {U'\u00A9', "(c)"}, {U'\u00AE', "(R)"},
    {U'\u2122', "TM"},  {U'\u2023', "\x07"}, {U'\u2043', "-"},
});

}  // namespace

// A linear search by code point; the view returned points at a string literal, so it stays valid
// for the whole run.
std::optional<std::string_view> LookAlike(char32_t c) {
  const auto row = std::ranges::find(kLookAlikes, c, &LookAlikeRow::character);
  if (row == kLookAlikes.end()) return std::nullopt;
  return row->cp437;
}

std::string CharacterName(char32_t c) {
  std::string shown;
  AppendUtf8(shown, c);
  return CodePointName(c) + " (" + shown + ")";
}

// Begins with a space because it continues a sentence after the character's name.
std::string RefusedWords(char32_t c) {
  // A character with a look-alike is refused only under the strict option, hence the different
  // advice.
  if (const auto look = LookAlike(c)) {
    return " has no code page 437 form (without --strict-typography it is written as " + Cp437ToUtf8(*look) + ")";
  }
  return " has no code page 437 form: write it out in words or letters (EUR for \xE2\x82\xAC), or draw it with the "
         "characters code page 437 has";
}

std::string LookAlikeWords(std::string_view look_alike) {
  return " has no code page 437 form and is written as its look-alike " + Cp437ToUtf8(look_alike);
}

}  // namespace vesk::pack
