#pragma once
#include "platform/messages/Message.h"

namespace platform::replay {

// What the keys do while a replay is watched: Space pauses and resumes, F changes the speed
// (1×, 4×, 8×), Period or Right steps one frame while paused (held, it steps on), Escape or
// closing the window leaves.
enum class WatchCommand { kNone, kPause, kSpeed, kStep, kLeave };
WatchCommand WatchCommandOf(const Message& message);

}  // namespace platform::replay
