// The page around the canvas (vesk_page.js): what the web frontend asks of it.
// The page owns the canvas's size on screen, the notes and controls beside it,
// the downloads and the issue file handed in; the program only calls these.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vesk::web_page {

// Puts lines of the 720x400 picture up, 0xAABBGGRR pixels (the canvas's byte
// order) from `first_line` on.
void ShowLines(std::span<const std::uint32_t> pixels, int first_line);

// The screen's words as the line mode tells them, UTF-8, for screen readers:
// `shown` names the picture, `lines` go to the polite live region, a `note`
// (an export's answer; empty when none) to the assertive one.
void ShowWords(const std::string& shown, std::span<const std::string> lines, const std::string& note);

// The caption beside the canvas: the title (screen_title.h) and the line
// saying why no music is heard, empty while there is none; put when either changes.
void ShowCaption(const std::string& title, const std::string& sound_trouble);

// Blocks for `ms` milliseconds or, with `ms` < 0, without end; either way
// input on the page (a key, focus lost, a control) ends the wait early.
void Sleep(double ms);

// Whether the user asked for the reader to start again (another issue, or the
// start-again control), clearing the request.
bool TakeRestartRequest();

// The program has ended: the page offers to start again.
void ProgramEnded();

// The reader starts (again): the page puts an issue handed to it in place.
void ProgramStarting();

}  // namespace vesk::web_page
