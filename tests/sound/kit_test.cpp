// The MOD player kit on real libopenmpt, with modules the tests build: every
// module kind plays, the song comes back from its first position, volume 254 is
// step 62, the states of the eight operations, and the WAV output's pacing.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/os/folder_machine.h"
#include "sound/mod_player_kit.h"
#include "sound/module_player.h"
#include "tests/support/magazine_run.h"
#include "tests/support/manual_frontend.h"
#include "tests/support/mod_builder.h"
#include "tests/support/sound_analysis.h"

namespace vesk {
namespace {

using testing::Classify;
using testing::Heard;
using testing::kHighNote;
using testing::kLowNote;
using testing::kPatternSeconds;

// The rate used to turn seconds into sample positions below; it has to match the rate the player
// and the kit's WAV output run at, or the windows would be cut in the wrong places.
constexpr int kRate = 48000;
constexpr Nanos kSecond = 1'000'000'000;

// Pulls the sound as a callback would, one interleaved stereo chunk after another. The frame count
// is truncated before it is doubled, so the buffer holds whole left and right pairs. chunk_frames
// must not be zero, or the loop would never advance.
std::vector<std::int16_t> RenderSeconds(ModulePlayer& player, double seconds, std::size_t chunk_frames = 4096) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * player.RateHz()) * 2);
  for (std::size_t at = 0; at < out.size(); at += chunk_frames * 2) {
    // `at` counts samples, two to a frame, and the last chunk is cut to what is left: 0.1 s at
    // 48000 Hz is 9600 samples, rendered as 8192 and then 1408.
    player.Render(std::span(out).subspan(at, std::min(chunk_frames * 2, out.size() - at)));
  }
  return out;
}

std::vector<std::int16_t> LeftOf(std::span<const std::int16_t> stereo) {
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

class PlayerKinds : public ::testing::TestWithParam<std::string_view> {};

TEST_P(PlayerKinds, LoadsAndPlaysTheNote) {
  ModulePlayer player;
  ASSERT_TRUE(player.Load(testing::MakeModule({.signature = GetParam()})));
  player.SetPlaying(true);
  const auto left = LeftOf(RenderSeconds(player, 1.0));
  EXPECT_EQ(Classify(left, kRate), Heard::Low);
}

// The empty signature needs a name of its own, because googletest refuses an empty parameter name.
INSTANTIATE_TEST_SUITE_P(EveryModKind, PlayerKinds,
                         ::testing::Values("", "M.K.", "M!K!", "FLT4", "4CHN", "6CHN", "FLT8", "OCTA", "8CHN"),
                         [](const auto& kind) {
                           // "M.K." and "M!K!" differ only in their punctuation.
                           std::string name = kind.param.empty() ? "FifteenSamples" : std::string(kind.param);
                           // Test names may hold only letters, digits and underscores, and must
                           // differ: "M.K." becomes "M_K_" and "M!K!" becomes "MxKx". With one
                           // replacement for both marks the two would collide.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : c == '!' ? 'x' : '_';
                           return name;
                         });

TEST(ModulePlayer, RepeatsFromTheFirstPositionNotTheRestartPosition) {
  ModulePlayer player;
  // Low then high; the module's own restart byte points at the high pattern.
  ASSERT_TRUE(player.Load(testing::MakeModule({.signature = "M.K.", .periods = {kLowNote, kHighNote}, .restart = 1})));
  player.SetPlaying(true);
  // Two laps of two patterns, then the start of a third lap; the extra second leaves ample room
  // for the last window read below.
  const auto left = LeftOf(RenderSeconds(player, 5 * kPatternSeconds + 1));
  // Classifies a quarter of a second, 12000 frames, from the given second. Callers start one
  // second into a pattern, clear of the change of note.
  auto at = [&](double second) {
    return Classify(std::span(left).subspan(static_cast<std::size_t>(second * kRate), kRate / 4), kRate);
  };
  for (int lap = 0; lap < 2; ++lap) {
    const double start = lap * 2 * kPatternSeconds;
    // Lap 1 is the telling one: a player obeying the restart byte would play the high pattern
    // here.
    EXPECT_EQ(at(start + 1), Heard::Low) << "lap " << lap;
    EXPECT_EQ(at(start + kPatternSeconds + 1), Heard::High) << "lap " << lap;
  }
  EXPECT_EQ(at(4 * kPatternSeconds + 1), Heard::Low) << "third time round, still from the start";
}

TEST(ModulePlayer, ChunkSizesOfTheCallbackDoNotChangeTheSound) {
  const auto module = testing::MakeModule({.signature = "M.K.", .periods = {kLowNote, kHighNote}});
  // A new player for each chunk size, so that no position or mixing state carries over from one
  // rendering to the next.
  auto render = [&](std::size_t chunk) {
    ModulePlayer player;
    player.Load(module);
    player.SetPlaying(true);
    return RenderSeconds(player, 2 * kPatternSeconds + 0.5, chunk);  // across the song's end
  };
  const auto reference = render(4096);
  // One frame, odd sizes, and either side of the player's own 256-frame mixing chunk.
  for (const std::size_t chunk : {1, 11, 117, 257, 313, 1024}) {
    // Compares the samples exactly, so a single frame lost, repeated or mixed differently at a
    // chunk border fails.
    EXPECT_EQ(render(chunk), reference) << chunk << " frames";
  }
}

TEST(ModulePlayer, VolumeStepScalesTheSound) {
  const auto module = testing::MakeModule({.signature = "M.K."});
  auto peak = [&](int step) {
    ModulePlayer player;
    player.Load(module);
    player.SetVolumeStep(step);
    player.SetPlaying(true);
    return testing::Peak(RenderSeconds(player, 0.5));
  };
  const int full = peak(63);
  // Steps scale linearly out of 63: a full peak of 6300 would give 6200 at step 62. The tolerance
  // of 2 absorbs rounding, while step 0 must be exactly silent.
  EXPECT_NEAR(peak(62), full * 62.0 / 63.0, 2);
  EXPECT_EQ(peak(0), 0);
}

TEST(ModulePlayer, BytesThatAreNoModuleLeaveNonePresentAndSilence) {
  ModulePlayer player;
  // A good module is loaded first, so the failed load must also drop what was there before.
  // Playing is then switched on, so that the silence comes from having no module and not from
  // being stopped.
  ASSERT_TRUE(player.Load(testing::MakeModule({})));
  const std::vector<std::uint8_t> junk(100, 0x5A);
  EXPECT_FALSE(player.Load(junk));
  EXPECT_FALSE(player.Present());
  player.SetPlaying(true);
  EXPECT_EQ(testing::Peak(RenderSeconds(player, 0.1)), 0);
}

// The kit on a machine whose clock the test moves, writing to a WAV file.
class KitOnMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::FreshDirectory("kit");
    machine_ = std::make_unique<FolderMachine>(dir_);
    machine_->Attach(host_);
    kit_ = std::make_unique<ModPlayerKit>(*machine_, WavAudio((dir_ / "out.wav").string()));
  }
  void Module(std::string_view name, const testing::ModSpec& spec) { testing::WriteModule(dir_ / name, spec); }
  // The start-up sequence of calls. The module is loaded before the device is opened, since
  // opening without one reports kNoModule. Results are ignored on purpose: tests also use this
  // with a file that does not exist.
  void StartUp(std::string_view name) {
    SoundDeviceSettings automatic;
    kit_->SetSoundDevice(automatic);
    kit_->LoadModule(name);
    kit_->OpenSoundDevice();
    kit_->SetMusicVolume(254);
    kit_->StartMusic();
  }
  void Advance(double seconds) { machine_->AdvanceTo(machine_->Now() + static_cast<Nanos>(seconds * kSecond)); }
  // Destroys the kit before reading, so the file is read only once its writer is gone. kit_ is
  // null afterwards, so this must be a test's last use of it.
  testing::WavSound Finish() {
    kit_.reset();
    return testing::ReadWav(dir_ / "out.wav");
  }

  // Members are destroyed in reverse order: the kit goes before the machine it was built on, and
  // the machine before the host attached to it.
  std::filesystem::path dir_;
  testing::ManualFrontend host_;
  std::unique_ptr<FolderMachine> machine_;
  std::unique_ptr<ModPlayerKit> kit_;
};

TEST_F(KitOnMachine, WavFollowsTheMachineClockFromItsStart) {
  Module("adsr.mod", {.signature = "M.K."});
  Advance(0.5);  // before the music starts: silence in the file all the same
  StartUp("adsr.mod");
  Advance(2);
  kit_->StopMusic();
  Advance(1);
  const auto wav = Finish();
  EXPECT_EQ(wav.rate_hz, kRate);
  EXPECT_EQ(wav.channels, 2);
  // 0.5 s before the music, 2 s of it and 1 s after the stop make 3.5 s, or 168000 frames. The
  // device is opened only at 0.5 s, so the file has to be filled in for the time before that.
  EXPECT_EQ(wav.Frames(), static_cast<std::size_t>(3.5 * kRate));
  EXPECT_EQ(Classify(wav.Left(0, 0.5), kRate), Heard::Silence);
  EXPECT_EQ(Classify(wav.Left(0.5, 2), kRate), Heard::Low);
  EXPECT_EQ(Classify(wav.Left(2.5, 1), kRate), Heard::Silence) << "stopped";
}

TEST_F(KitOnMachine, VolumeOf254IsStep62AndTheQuery255ChangesNothing) {
  Module("adsr.mod", {.signature = "M.K."});
  StartUp("adsr.mod");
  // Asking with 255 returns the 254 set in StartUp. The first second is then recorded at that
  // volume and the next at step 63, which gives the full peak to compare with.
  EXPECT_EQ(kit_->SetMusicVolume(255), 254);
  Advance(1);
  kit_->SetMusicVolume(63);
  Advance(1);
  const auto wav = Finish();
  EXPECT_NEAR(testing::Peak(wav.Left(0, 1)), testing::Peak(wav.Left(1, 1)) * 62.0 / 63.0, 2);
}

TEST_F(KitOnMachine, MissingModuleLeavesEveryOperationHarmlessAndSilent) {
  StartUp("adsr.mod");
  EXPECT_FALSE(kit_->ModulePresent());
  EXPECT_EQ(kit_->LoadModule("adsr.mod"), kit_status::kNoModule);
  EXPECT_EQ(kit_->OpenSoundDevice(), kit_status::kNoModule);
  kit_->StopMusic();
  kit_->StopMusic();
  kit_->FreeModule();
  kit_->FreeModule();
  // Checked while the kit still exists: the file must not have been created at all, not even as an
  // empty one.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.wav")) << "no module, no device opened";
}

TEST_F(KitOnMachine, TrackAfterAMissingStartUpModuleOpensTheDeviceThenPlays) {
  Module("free.mod", {.signature = "M.K.", .periods = {kHighNote}});
  StartUp("adsr.mod");
  Advance(1);
  kit_->StopMusic();
  kit_->FreeModule();
  kit_->LoadModule("free.mod");
  // OpenSoundDevice is not called again here. The attempt in StartUp failed for want of a module,
  // so loading or starting this track has to open the device, and the file still covers the silent
  // first second.
  kit_->StartMusic();
  Advance(1);
  const auto wav = Finish();
  EXPECT_EQ(wav.Frames(), static_cast<std::size_t>(2 * kRate));
  EXPECT_EQ(Classify(wav.Left(0, 1), kRate), Heard::Silence);
  EXPECT_EQ(Classify(wav.Left(1, 1), kRate), Heard::High);
}

TEST_F(KitOnMachine, StatesOfStopFreeAndLoad) {
  Module("adsr.mod", {.signature = "M.K."});
  StartUp("adsr.mod");
  EXPECT_TRUE(kit_->Playing());
  kit_->StopMusic();
  EXPECT_FALSE(kit_->Playing());
  EXPECT_TRUE(kit_->ModulePresent()) << "stopped, still loaded";
  kit_->StopMusic();
  EXPECT_TRUE(kit_->ModulePresent());
  kit_->FreeModule();
  EXPECT_FALSE(kit_->ModulePresent());
  // A failed load leaves no module, so the StartMusic that follows must not turn the playing state
  // on.
  EXPECT_EQ(kit_->LoadModule("missing.mod"), kit_status::kNoModule);
  kit_->StartMusic();
  EXPECT_FALSE(kit_->Playing());
}

TEST_F(KitOnMachine, DetectedDeviceIsEmptyUntilTheSetupRuns) {
  EXPECT_EQ(kit_->DetectedDevice(), SoundDeviceSettings{});
}

}  // namespace
}  // namespace vesk
