/*
 * Turns the events of a run into JSON text and prints it one object a line. An event first becomes
 * a list of members without braces, and Line then adds the braces and the time stamp, so the
 * runner's own lines and the game's events share one form. Text carried by an event passes through
 * JsonString, while the fixed keys and words are written already quoted.
 */
#include "tools/sim/JsonEvents.h"

#include <cstdio>

namespace {

const char* Bool(bool b) { return b ? "true" : "false"; }
std::string Number(int64_t n) { return std::to_string(n); }

// Gathers the call operators of all its lambdas into one object, so std::visit picks the lambda by
// the event's type. An event type that no lambda accepts fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string JsonMembers(const platform::RunEvent& event) {
  using namespace platform;
  return std::visit(
      Overloaded{
          [](const SceneChanged& e) { return "\"event\":\"scene\",\"scene\":" + JsonString(e.scene); },
          [](const MessageShown& e) { return "\"event\":\"message\",\"text\":" + JsonString(e.text); },
          [](const SoundPlayed& e) {
            return "\"event\":\"sound\",\"op\":\"play\",\"slot\":" + Number(e.slot) + ",\"loop\":" + Bool(e.loop) +
                   ",\"primary\":" + Bool(e.primary);
          },
          [](const SoundStopped& e) { return "\"event\":\"sound\",\"op\":\"stop\",\"slot\":" + Number(e.slot); },
          [](const AllSoundsStopped&) { return std::string("\"event\":\"sound\",\"op\":\"stopall\""); },
          [](const FileWritten& e) {
            return "\"event\":\"write\",\"file\":" + JsonString(e.file) +
                   ",\"bytes\":" + Number(static_cast<int64_t>(e.bytes));
          },
          [](const ShipDestroyed&) { return std::string("\"event\":\"ship\",\"state\":\"destroyed\""); },
          [](const BossEntered&) { return std::string("\"event\":\"boss\",\"state\":\"entered\""); },
          [](const BossDestroyed&) { return std::string("\"event\":\"boss\",\"state\":\"destroyed\""); },
          [](const StageCleared& e) {
            return "\"event\":\"cleared\",\"score\":" + Number(e.score) + ",\"points\":" + Number(e.points);
          },
          [](const ChoiceMade& e) {
            return "\"event\":\"choice\",\"index\":" + Number(e.index) + ",\"label\":" + JsonString(e.label);
          },
          [](const LoadoutChosen& e) {
            return "\"event\":\"loadout\",\"weaponZ\":" + Number(e.weaponZ) + ",\"weaponX\":" + Number(e.weaponX) +
                   ",\"weaponC\":" + Number(e.weaponC);
          },
      },
      event);
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  // Read as unsigned: where char is signed, UTF-8 bytes above 0x7f would be negative and be
  // escaped as control characters.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += "\"";
  return out;
}

// The members go in unescaped after a comma, so they must be valid JSON and not empty. A clock at
// 1500 ms prints as 1.500.
void JsonLines::Line(const std::string& members) {
  std::printf("{\"t\":%.3f,%s}\n", static_cast<double>(clock_.NowMs()) / 1000.0, members.c_str());
  // Flushed line by line, so a reader on a pipe sees each event at once.
  std::fflush(stdout);
}
