#include "sound/module_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>

#include "sound/module_credits.h"

namespace vesk {
namespace {

// Frames mixed at a time; small enough to live on the audio thread's stack.
constexpr std::size_t kChunkFrames = 256;

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

ModulePlayer::ModulePlayer() = default;
ModulePlayer::~ModulePlayer() = default;

bool ModulePlayer::Load(std::span<const std::uint8_t> bytes) {
  Free();
  // The kit says nothing about the files it reads: libopenmpt's notes go nowhere.
  std::ostringstream quiet;
  try {
    // At the song's end libopenmpt stops; Render then goes back to the first
    // position itself, not to the module's own restart position. The kit never
    // seeks, so the subsongs' lengths (a whole play-through) are not worked out.
    module_ = std::make_unique<openmpt::module>(
        bytes.data(), bytes.size(), quiet,
        std::map<std::string, std::string>{{"play.at_end", "stop"}, {"load.skip_subsongs_init", "1"}});
  } catch (const std::exception&) {
    return false;
  }
  module_->set_repeat_count(0);
  module_->set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH,
                            static_cast<std::int32_t>(interpolation_));
  return true;
}

void ModulePlayer::Free() {
  module_.reset();
  playing_ = false;
}

std::string ModulePlayer::Credits() const {
  if (!module_) return {};
  return ModuleCredits(module_->get_metadata("title"), module_->get_metadata("artist"),
                       module_->get_metadata("message"));
}

void ModulePlayer::SetFormat(int rate_hz, Interpolation interpolation) {
  rate_hz_ = rate_hz;
  interpolation_ = interpolation;
  if (module_) {
    module_->set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH,
                              static_cast<std::int32_t>(interpolation_));
  }
}

std::size_t ModulePlayer::RenderChunk(std::span<float> stereo) {
  return module_->read_interleaved_stereo(rate_hz_, stereo.size() / 2, stereo.data());
}

void ModulePlayer::Render(std::span<std::int16_t> stereo) {
  std::array<float, kChunkFrames * 2> mixed{};
  const float gain = static_cast<float>(volume_step_) / kTopVolumeStep;
  std::size_t done = 0;
  bool restarted = false;  // a song that renders nothing even from its start stays silent
  while (Playing() && done < stereo.size()) {
    const std::size_t want = std::min(mixed.size(), stereo.size() - done);
    const std::size_t frames = RenderChunk(std::span(mixed).first(want));
    if (frames == 0) {
      if (restarted) break;
      module_->set_position_order_row(0, 0);
      restarted = true;
      continue;
    }
    restarted = false;
    for (std::size_t i = 0; i < frames * 2; ++i) stereo[done + i] = ToSample(mixed[i] * gain);
    done += frames * 2;
  }
  std::fill(stereo.begin() + static_cast<std::ptrdiff_t>(done), stereo.end(), std::int16_t{0});
}

}  // namespace vesk
