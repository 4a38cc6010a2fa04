#include <string_view>

#include "game/story/StoryCommands.h"
#include "game/story/StoryScriptFile.h"

namespace {

enum class Command {
  kNone,
  kTitle,
  kBack,
  kBackClear,
  kChara,
  kCharaClear,
  kMiniChara,
  kMiniCharaClear,
  kSleep,
  kBlackOut,
  kTalk,
  kBranch,
  kGoto,
  kMusic,
  kMusicStop,
  kSe,
  kSeStop,
};

// The command words, compared as whole byte strings (case matters). Any other line (an
// empty line, a comment, a label) does nothing.
Command Lookup(const std::string& word) {
  static constexpr std::pair<std::string_view, Command> kWords[] = {
      {"TITLE", Command::kTitle},
      {"BACK", Command::kBack},
      {"BACK_CLEAR", Command::kBackClear},
      {"CHARA", Command::kChara},
      {"CHARA_CLEAR", Command::kCharaClear},
      {"MINI_CHARA", Command::kMiniChara},
      {"MINI_CHARA_CLEAR", Command::kMiniCharaClear},
      {"SLEEP", Command::kSleep},
      {"BLACK_OUT", Command::kBlackOut},
      {"TALK", Command::kTalk},
      {"BRANCH", Command::kBranch},
      {"GOTO", Command::kGoto},
      {"MUSIC", Command::kMusic},
      {"MUSIC_STOP", Command::kMusicStop},
      {"SE", Command::kSe},
      {"SE_STOP", Command::kSeStop},
  };
  for (const auto& [text, command] : kWords)
    if (word == text) return command;
  return Command::kNone;
}

}  // namespace

// Plays the story of the current stage from its script, one command at a time, then hands
// over to the stage. Between two commands nothing is drawn or pumped: only the commands
// that show something or wait let time pass.
bool Game::StoryScene() {
  // The message window must be there; the background starts black. The screen is left
  // as the previous scene left it: the first fade starts from there.
  StoryLayers layers;
  if (!LoadPicture("pict\\message.png", layers.messageWindow)) return false;
  layers.background.Create(640, 480, 32);
  FillPicture(layers.background, 0x000000);

  // A stage number without a story (outside 1..6) has an empty script: straight on to
  // the stage.
  ScriptFile script;
  if (stage >= 1 && stage <= 6) {
    script = OpenStoryScript(stage);
    if (!script) return false;
  }

  // One command at a time, to the end of the script.
  for (;;) {
    ScriptCommand command = script ? ScriptParser::ReadCommand(script.get()) : ScriptCommand{};
    if (!command.valid) break;
    bool ok = true;
    switch (Lookup(command.command)) {
      case Command::kTitle: ok = story::Title(*this, command); break;
      case Command::kBack: ok = story::Back(*this, command, layers); break;
      case Command::kBackClear: ok = story::BackClear(command, layers); break;
      case Command::kChara: ok = story::Chara(*this, command, layers); break;
      case Command::kCharaClear: ok = story::CharaClear(command, layers); break;
      case Command::kMiniChara: ok = story::MiniChara(*this, command, layers); break;
      case Command::kMiniCharaClear: ok = story::MiniCharaClear(command, layers); break;
      case Command::kSleep: ok = story::Sleep(*this, command); break;
      case Command::kBlackOut: ok = story::BlackOut(*this, command, layers); break;
      case Command::kTalk: ok = story::Talk(*this, command, layers); break;
      case Command::kBranch: ok = story::Branch(*this, command, layers, script.get()); break;
      case Command::kGoto: ok = story::Goto(command, script.get()); break;
      case Command::kMusic: ok = story::Music(*this, command); break;
      case Command::kMusicStop: ok = story::MusicStop(*this, command); break;
      case Command::kSe: ok = story::SoundEffect(*this, command); break;
      case Command::kSeStop: ok = story::SoundEffectStop(*this, command); break;
      case Command::kNone: break;
    }
    if (!ok) {
      layers.Destroy();
      return false;
    }
  }

  // The script is over: silence, and on to the stage.
  soundBank.StopAll();
  layers.Destroy();
  scene = kSceneStage;
  script.reset();  // a temporary copy disappears with it
  return true;
}
