#include "game/story/StoryCommands.h"

// The sound commands: the slot is the first argument as an integer. A slot the bank does
// not have (outside 0..199) is ignored, so a mistyped script stays silent rather than
// reaching past the bank. The bank's result is ignored: a failed play reports itself.
namespace story {
namespace {

bool ReadSlot(const ScriptCommand& command, int& slot) {
  slot = ReadScriptInteger(command.firstArg);
  return slot >= 0 && slot < SoundBank::kSlotCount;
}

}  // namespace

bool Music(Game& game, ScriptCommand command) {
  int slot;
  if (ReadSlot(command, slot)) game.soundBank.Play(slot, true, true);
  return true;
}

bool MusicStop(Game& game, ScriptCommand command) {
  int slot;
  if (ReadSlot(command, slot)) game.soundBank.Stop(slot, true);
  return true;
}

bool SoundEffect(Game& game, ScriptCommand command) {
  int slot;
  if (ReadSlot(command, slot)) game.soundBank.Play(slot, false, false);
  return true;
}

bool SoundEffectStop(Game& game, ScriptCommand command) {
  int slot;
  if (ReadSlot(command, slot)) game.soundBank.Stop(slot, true);
  return true;
}

}  // namespace story
