#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/damaged/CaseFolder.h"
#include "tests/damaged/FlowRun.h"

// Where the played flow ends.
enum class FlowEnd {
  kPlaysThrough,  // loading, logo, title, story 1, then stage 1 until the player quits
  kEndsAtLogo,    // the logo scene ends the game at once
  kLogoRepeats,   // the logo sequence runs again and again; the title never comes
  kEndsInStory,   // the story scene ends the game
};
const char* FlowEndName(FlowEnd end);
// Whether a played flow ended that way (and cleanly: no crash, no hang).
bool EndedAs(const FlowResult& result, FlowEnd end, std::string& why);

// What a data file is to the flow, which decides what its damage must do.
enum class Role {
  kNotRead,         // the flow never opens it
  kLoadingPicture,  // a missing one is just not drawn
  kLogoPicture,     // no logo: the game ends
  kTitlePicture,    // no title picture: the logo sequence repeats
  kTitleHighlight,  // not drawn; the menu still works
  kStoryFrame,      // message window or next-page mark: the story ends the game
  kStoryScript,     // story 1 itself
  kStoryPicture,    // a picture story 1 shows on the way through: the story ends the game
  kStagePicture,    // the stage plays with it invisible
  kMusic,           // a failed load names the file; every later play finds the slot empty
  kEffect,          // a failed load is silent; every later play finds the slot empty
};
const char* RoleName(Role role);

struct FileRole {
  Role role = Role::kNotRead;
  int slot = -1;  // music and effects
};
// Every file the flow reads, by its path in the game folder ("pict/title.png").
const std::map<std::string, FileRole>& FlowFiles();
FileRole RoleOf(const std::string& file);

struct Expected {
  FlowEnd end = FlowEnd::kPlaysThrough;
  std::vector<std::string> messages;  // sorted
};
// What damaging `file` must do. `intactPlays`: how often each sound slot is played in the
// flow with nothing damaged (an empty slot shows its message once per play).
Expected ExpectedFor(const std::string& file, Damage damage, const std::map<int, int>& intactPlays);

// Message box texts.
extern const char* const kEmptySlotMessage;
extern const char* const kSystemFileMessage;
std::string MusicLoadMessage(const std::string& file);  // "music/op.ogg" → "music\op.oggの読み込みに失敗しました。"
