#pragma once
#include <cstdio>

#include "game/flow/Game.h"
#include "game/story/ScriptParser.h"
#include "game/story/StoryLayers.h"

// The story scene's command handlers. Each takes its own copy of the command and returns
// false only when the story must end the game (a quit from the pump, or a picture the
// script needs that cannot be loaded).
namespace story {

// Pictures and waits.
bool Title(Game& game, ScriptCommand command);
bool Back(Game& game, ScriptCommand command, StoryLayers& layers);
bool BackClear(ScriptCommand command, StoryLayers& layers);
bool Chara(Game& game, ScriptCommand command, StoryLayers& layers);
bool CharaClear(ScriptCommand command, StoryLayers& layers);
bool MiniChara(Game& game, ScriptCommand command, StoryLayers& layers);
bool MiniCharaClear(ScriptCommand command, StoryLayers& layers);
bool Sleep(Game& game, ScriptCommand command);
bool BlackOut(Game& game, ScriptCommand command, StoryLayers& layers);

// Dialogue and choices.
bool Talk(Game& game, ScriptCommand command, StoryLayers& layers);
bool Branch(Game& game, ScriptCommand command, StoryLayers& layers, std::FILE* script);
bool Goto(ScriptCommand command, std::FILE* script);

// Sound; these never fail.
bool Music(Game& game, ScriptCommand command);
bool MusicStop(Game& game, ScriptCommand command);
bool SoundEffect(Game& game, ScriptCommand command);
bool SoundEffectStop(Game& game, ScriptCommand command);

}  // namespace story
