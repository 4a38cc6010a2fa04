#include "tests/damaged/Expectations.h"

#include <algorithm>

const char* const kEmptySlotMessage = "セグメントに音楽データが読み込まれていません。";
const char* const kSystemFileMessage =
    "システムファイルの作成に失敗しました。実行ファイル以下のディレクトリが書込み禁止になっていないかどうか確認してください。";

std::string MusicLoadMessage(const std::string& file) {
  std::string name = file;
  std::replace(name.begin(), name.end(), '/', '\\');
  return name + "の読み込みに失敗しました。";
}

const char* FlowEndName(FlowEnd end) {
  switch (end) {
    case FlowEnd::kPlaysThrough: return "plays through to the stage";
    case FlowEnd::kEndsAtLogo: return "game ends at the logo";
    case FlowEnd::kLogoRepeats: return "logo repeats";
    case FlowEnd::kEndsInStory: return "game ends in the story";
  }
  return "?";
}

const char* RoleName(Role role) {
  switch (role) {
    case Role::kNotRead: return "not read";
    case Role::kLoadingPicture: return "loading screen";
    case Role::kLogoPicture: return "logo";
    case Role::kTitlePicture: return "title picture";
    case Role::kTitleHighlight: return "title highlight";
    case Role::kStoryFrame: return "story frame";
    case Role::kStoryScript: return "story script";
    case Role::kStoryPicture: return "story picture";
    case Role::kStagePicture: return "stage picture";
    case Role::kMusic: return "music";
    case Role::kEffect: return "effect";
  }
  return "?";
}

bool EndedAs(const FlowResult& r, FlowEnd end, std::string& why) {
  why = r.Path();
  if (!r.Clean()) return false;
  const std::vector<std::string> upToStage = {"Loading", "Logo", "Title", "Story", "Stage"};
  switch (end) {
    case FlowEnd::kPlaysThrough:
      // Quit by the player in the stage, i.e. the stage ran its whole allowance.
      return r.scenes == upToStage && r.quitByPlayer;
    case FlowEnd::kEndsAtLogo:
      return r.scenes == std::vector<std::string>{"Loading", "Logo"} && !r.quitByPlayer;
    case FlowEnd::kLogoRepeats:
      return r.scenes.size() >= 3 && r.scenes[0] == "Loading" &&
             std::all_of(r.scenes.begin() + 1, r.scenes.end(), [](const std::string& s) { return s == "Logo"; }) &&
             r.quitByPlayer;
    case FlowEnd::kEndsInStory:
      return r.scenes == std::vector<std::string>(upToStage.begin(), upToStage.end() - 1) && !r.quitByPlayer;
  }
  return false;
}

const std::map<std::string, FileRole>& FlowFiles() {
  static const std::map<std::string, FileRole> files = [] {
    std::map<std::string, FileRole> f;
    // Loading: four pieces of music, ten effects, the three pictures of the progress screen.
    const char* music[] = {"stage1", "op", "message01", "boss1"};
    for (int slot = 0; slot < 4; ++slot) f["music/" + std::string(music[slot]) + ".ogg"] = {Role::kMusic, slot};
    for (int n = 1; n <= 10; ++n) f["music/effect" + std::to_string(n) + ".wav"] = {Role::kEffect, 99 + n};
    for (const char* p : {"progressbar", "progressbar_parts", "loading"})
      f["pict/" + std::string(p) + ".png"] = {Role::kLoadingPicture};
    // Logo and title.
    f["pict/hexalith.png"] = {Role::kLogoPicture};
    f["pict/title.png"] = {Role::kTitlePicture};
    for (const char* p : {"start", "load", "option", "exit"}) f["pict/" + std::string(p) + ".png"] = {Role::kTitleHighlight};
    // Story 1: its frame, its script, and every picture its commands load on the way through.
    f["pict/message.png"] = {Role::kStoryFrame};
    f["pict/next.png"] = {Role::kStoryFrame};
    f["text/story1.txt"] = {Role::kStoryScript};
    for (const char* p : {"title_back", "title_card1", "back1", "back2", "back3", "back5", "back6", "chara_rin",
                          "chara_kanzaki", "shou_futuu_mini", "kanzaki_mini"})
      f["pict/" + std::string(p) + ".png"] = {Role::kStoryPicture};
    // Stage 1 (its HUD face is the story's small portrait, listed above: the story needs it first).
    for (const char* p : {"acture_shou", "tama", "effect", "effect2", "sally", "continue", "gameover", "score",
                          "score_frame", "enemy1", "enemy2", "enemy3", "enemy4", "boss1", "meter", "meter_no",
                          "enemy_meter", "stage1_1", "stage1_2", "stage1_3"})
      f["pict/" + std::string(p) + ".png"] = {Role::kStagePicture};
    return f;
  }();
  return files;
}

FileRole RoleOf(const std::string& file) {
  auto it = FlowFiles().find(file);
  return it == FlowFiles().end() ? FileRole{} : it->second;
}

Expected ExpectedFor(const std::string& file, Damage damage, const std::map<int, int>& intactPlays) {
  Expected e;
  const FileRole role = RoleOf(file);
  auto emptySlotPlays = [&] {
    auto it = intactPlays.find(role.slot);
    for (int n = it == intactPlays.end() ? 0 : it->second; n > 0; --n) e.messages.push_back(kEmptySlotMessage);
  };
  switch (role.role) {
    case Role::kNotRead:
    case Role::kLoadingPicture:
    case Role::kTitleHighlight:
    case Role::kStagePicture:
      break;  // a picture cut short or of random bytes does not load either: all three alike
    case Role::kLogoPicture: e.end = FlowEnd::kEndsAtLogo; break;
    case Role::kTitlePicture: e.end = FlowEnd::kLogoRepeats; break;
    case Role::kStoryFrame:
    case Role::kStoryPicture: e.end = FlowEnd::kEndsInStory; break;
    case Role::kStoryScript:
      // Cut in half: the commands before the cut run, the broken last line is never read,
      // and the story ends normally. Random bytes: no line holds a command word (checked
      // by the test), so the story has nothing to do.
      if (damage == Damage::kMissing) e.end = FlowEnd::kEndsInStory;
      break;
    case Role::kMusic:
      // A cut Ogg stream decodes up to the cut: a shorter piece, loaded without complaint.
      if (damage == Damage::kHalf) break;
      e.messages.push_back(MusicLoadMessage(file));
      emptySlotPlays();
      break;
    case Role::kEffect:
      // A cut wave has a complete header and fewer samples than it announces: it loads as
      // a shorter sound, as wave readers do.
      if (damage == Damage::kHalf) break;
      emptySlotPlays();
      break;
  }
  std::sort(e.messages.begin(), e.messages.end());
  return e;
}
