// Where the mixed sound goes. An output pulls frames from the player on its own
// schedule (the sound device's callback thread, or the machine's clock); while it
// is locked it does not touch the player, so the kit changes the module under it.
#pragma once

namespace vesk {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // Playback started or stopped: a device may stop asking for sound meanwhile.
  virtual void SetRunning(bool running) = 0;
};

// Holds an output's lock for one change of the module; no output, no lock.
class OutputLock {
 public:
  explicit OutputLock(AudioOutput* output) : output_(output) {
    if (output_) output_->Lock();
  }
  ~OutputLock() {
    if (output_) output_->Unlock();
  }
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;

 private:
  AudioOutput* output_;
};

}  // namespace vesk
