/*
 * Turns key presses into words in the BIOS data area's ring and scan codes at port 60h. KeyDown
 * and KeyUp track the held keys and the one that repeats, Advance replays that key as time passes,
 * and Pop takes words from the head. The port changes even when the ring takes nothing.
 */
#include "platform/keyboard.h"

#include <algorithm>

namespace vesk {

std::uint16_t Keyboard::NextSlot(std::uint16_t offset) const {
  offset = static_cast<std::uint16_t>(offset + 2);
  return offset >= bda_.Read16(bda::kKeyboardBufferEnd) ? bda_.Read16(bda::kKeyboardBufferStart) : offset;
}

bool Keyboard::BufferEmpty() const { return bda_.Read16(bda::kKeyboardHead) == bda_.Read16(bda::kKeyboardTail); }

// INT 09h: a full ring drops the key (the BIOS beeps).
bool Keyboard::Push(KeyWord word) {
  const std::uint16_t tail = bda_.Read16(bda::kKeyboardTail);
  const std::uint16_t next = NextSlot(tail);
  // One slot stays free, since tail equal to head means empty: 16 slots hold 15 keys.
  if (next == bda_.Read16(bda::kKeyboardHead)) return false;
  bda_.Write16(tail, word.Word());
  bda_.Write16(bda::kKeyboardTail, next);
  return true;
}

std::optional<KeyWord> Keyboard::Pop() {
  if (BufferEmpty()) return std::nullopt;
  const std::uint16_t head = bda_.Read16(bda::kKeyboardHead);
  const KeyWord word = KeyWord::FromWord(bda_.Read16(head));
  bda_.Write16(bda::kKeyboardHead, NextSlot(head));
  return word;
}

void Keyboard::KeyDown(const PcKey& key, Nanos now, bool repeat) {
  port60_ = key.make;
  if (!IsDown(key.make)) held_.push_back(key.make);
  // Keys that shift or lock put nothing into the ring.
  if (key.word.Word() != 0) Push(key.word);
  if (repeat) {
    repeating_ = Repeating{key, now + TypematicDelay(typematic_.delay_code)};
  } else if (repeating_ && repeating_->key.make != key.make) {
    // Another key going down ends the earlier key's repeat, even if that key is still held.
    repeating_.reset();
  }
}

void Keyboard::KeyUp(std::uint8_t make) {
  port60_ = static_cast<std::uint8_t>(make | 0x80);
  std::erase(held_, make);
  if (repeating_ && repeating_->key.make == make) repeating_.reset();
}

void Keyboard::ReleaseAll() {
  while (!held_.empty()) KeyUp(held_.back());
}

bool Keyboard::IsDown(std::uint8_t make) const { return std::ranges::find(held_, make) != held_.end(); }

void Keyboard::Advance(Nanos now) {
  while (repeating_ && repeating_->next <= now) {
    port60_ = repeating_->key.make;
    if (repeating_->key.word.Word() != 0) Push(repeating_->key.word);
    // Counting from the due time, not from `now`, makes up missed repeats: at rate code 0, about
    // 33.3 ms, a call 100 ms after the due time delivers three.
    repeating_->next += TypematicPeriod(typematic_.rate_code);
  }
}

std::optional<Nanos> Keyboard::NextRepeat() const {
  if (!repeating_) return std::nullopt;
  return repeating_->next;
}

}  // namespace vesk
