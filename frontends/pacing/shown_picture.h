// What of a frontend's picture must be put up again, and when. A VGA shows what
// memory holds at each retrace; the program changes memory only while it runs,
// so a wait shows the program's drawing at its start (or at the next retrace,
// when this frame's picture is already up), and afterwards only the blink and
// cursor phases can alter the picture. Each answer other than Nothing is taken
// as put up at once. State: the frame last shown, its two phases, and whether
// the program drew after it.
#pragma once

#include <cstdint>
#include <optional>

#include "frontends/pacing/frame_schedule.h"
#include "platform/machine.h"

namespace vesk {

// What a frontend puts up: nothing, the whole picture drawn afresh, or only the
// text rows that a new blink or cursor phase alters.
struct PictureUpdate {
  enum class Kind { Nothing, Whole, PhaseRows };
  Kind kind = Kind::Nothing;
  RowSpan rows{};  // for PhaseRows, never empty
  friend constexpr bool operator==(const PictureUpdate&, const PictureUpdate&) = default;
};

class ShownPicture {
 public:
  // A wait begins: one for a key, or one in a frame whose picture is not up yet,
  // shows the program's drawing now; any other leaves it to the next retrace.
  PictureUpdate WaitStarts(const Machine& machine, bool for_key);
  // In a wait, at the machine's frame: the drawing left to this retrace, or the
  // rows of a new phase.
  PictureUpdate AtFrame(const Machine& machine);
  // When the picture may next need putting up; none while it stays as shown.
  std::optional<Nanos> NextWake(const Machine& machine) const;

 private:
  PictureUpdate NoteShown(const Machine& machine, const FrameView& view, PictureUpdate update);

  std::int64_t frame_ = -1;
  bool blink_visible_ = true;
  bool cursor_visible_ = true;
  bool pending_ = false;  // the program drew after this frame's picture was shown
};

}  // namespace vesk
