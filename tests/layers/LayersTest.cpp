// The layers of the tree, checked on the sources themselves: every #include goes downwards
// (platform <- game <- launcher, tools, tests), the game's subsystem folders include each
// other in one direction only, every source file is built by some target, and the game's and
// the launcher's code is compiled without the include paths of SDL, pixman, FreeType or cairo.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = KESTRAN_SOURCE_DIR;
const char* const kTopFolders[] = {"platform", "game", "launcher", "tools", "tests", "bench", "fuzz"};

struct Include {
  std::string from;  // the including file, from the top of the tree ("game/flow/Game.cpp")
  std::string to;    // the included one ("platform/picture/Picture.h")
  int line;
};

std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  for (const char* top : kTopFolders) {
    if (!fs::is_directory(kRoot / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
        files.push_back(fs::relative(entry.path(), kRoot).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The header a line names in quotes (#include "platform/picture/Picture.h"); empty for any other line.
std::string QuotedInclude(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return {};
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return {};
  const size_t end = line.find('"', at + 1);
  return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

// The tree's own headers, named in quotes from the top of the tree.
std::vector<Include> Includes() {
  std::vector<Include> includes;
  for (const std::string& file : SourceFiles()) {
    std::ifstream in(kRoot / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
      if (std::string header = QuotedInclude(text); !header.empty()) includes.push_back({file, header, line});
  }
  return includes;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The platform's core: the headers at the top of platform/ and its folders of services.
const char* const kCoreFolders[] = {"platform/ui/",    "platform/blend/",   "platform/text/",  "platform/messages/",
                                    "platform/music/", "platform/picture/", "platform/system/"};
bool IsPlatformCore(const std::string& path) {
  for (const char* folder : kCoreFolders)
    if (StartsWith(path, folder)) return true;
  return StartsWith(path, "platform/") && path.find('/', 9) == std::string::npos;
}
bool IsVirtualPlatform(const std::string& path) {
  return StartsWith(path, "platform/virtual/") || StartsWith(path, "platform/replay/");
}
// The SDL backend's headers that show no SDL: what a program's main may name.
bool IsSdlFrontDoor(const std::string& path) {
  return path == "platform/sdl/SdlPlatform.h" || path == "platform/sdl/SdlAudio.h";
}

// Whether `from` may include `to`, and if not, why.
struct Rule {
  std::string zone;                                 // a file, or a folder ending in '/'
  std::string says;                                 // the rule in words
  std::function<bool(const std::string&)> allows;   // the included path
};

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {"platform/sdl/", "the SDL backend sees the platform's core and itself",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "platform/sdl/"); }},
      {"platform/virtual/", "the virtual platform sees the platform's core and itself",
       [](const std::string& p) { return IsPlatformCore(p) || IsVirtualPlatform(p); }},
      {"platform/replay/", "the replays see the platform's core and the virtual platform",
       [](const std::string& p) { return IsPlatformCore(p) || IsVirtualPlatform(p); }},
      {"platform/posix/", "one system's files see the platform's core and their own folder",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "platform/posix/"); }},
      {"platform/win/", "one system's files see the platform's core and their own folder",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "platform/win/"); }},
      {"platform/web/", "the web's files see the platform's core and the SDL backend they complete in the page",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "platform/sdl/"); }},
      {"platform/", "the platform's core sees only itself", IsPlatformCore},
      {"game/formats/", "the data formats see only the platform's core",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "game/formats/"); }},
      {"game/main.cpp", "the game's main joins the game to the SDL backend and the recorder",
       [](const std::string& p) {
         return IsPlatformCore(p) || StartsWith(p, "game/") || IsSdlFrontDoor(p) || StartsWith(p, "platform/replay/");
       }},
      {"game/replays/", "the game's replays see the game, the platform's core and the replay format",
       [](const std::string& p) {
         return IsPlatformCore(p) || StartsWith(p, "game/") || StartsWith(p, "platform/replay/");
       }},
      {"game/", "the game sees itself and the platform's core",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "game/"); }},
      {"launcher/main.cpp", "the launcher's main joins the launcher to the SDL backend",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "launcher/") || IsSdlFrontDoor(p); }},
      {"launcher/", "the launcher sees itself and the platform's core",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "launcher/"); }},
      {"tools/pack/", "the data tool sees the data formats and the platform's core",
       [](const std::string& p) {
         return IsPlatformCore(p) || StartsWith(p, "game/formats/") || StartsWith(p, "tools/pack/");
       }},
      {"tools/forge/", "the data generator reads no game code",
       [](const std::string& p) { return IsPlatformCore(p) || StartsWith(p, "tools/forge/"); }},
      {"tools/mathtable/", "the math fingerprint sees only the platform's core", IsPlatformCore},
      {"tools/sim/", "the runner sees the game, the platform's core and the virtual platform",
       [](const std::string& p) {
         return IsPlatformCore(p) || IsVirtualPlatform(p) || StartsWith(p, "game/") || StartsWith(p, "tools/sim/");
       }},
      {"tests/", "tests see everything but the benchmarks and the fuzz targets",
       [](const std::string& p) { return !StartsWith(p, "bench/") && !StartsWith(p, "fuzz/"); }},
      {"bench/", "the benchmarks see the platform, the game and themselves",
       [](const std::string& p) {
         return StartsWith(p, "platform/") || StartsWith(p, "game/") || StartsWith(p, "bench/");
       }},
      {"fuzz/", "the fuzz targets see the platform, the game, the test fixtures and themselves",
       [](const std::string& p) {
         return StartsWith(p, "platform/") || StartsWith(p, "game/") || StartsWith(p, "tests/") ||
                StartsWith(p, "fuzz/");
       }},
  };
  return rules;
}

const Rule* RuleFor(const std::string& file) {
  for (const Rule& rule : Rules())
    if (file == rule.zone || (rule.zone.back() == '/' && StartsWith(file, rule.zone))) return &rule;
  return nullptr;
}

// "game/stage/Boss.cpp" -> "stage"; empty outside the game's subsystem folders.
std::string Subsystem(const std::string& path) {
  if (!StartsWith(path, "game/")) return {};
  const size_t slash = path.find('/', 5);
  return slash == std::string::npos ? std::string() : path.substr(5, slash - 5);
}

// The first cycle in a graph of folders, as "a -> b -> a"; empty when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& edges) {
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    if (auto it = edges.find(node); it != edges.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          auto start = std::find(path.begin(), path.end(), next);
          for (auto p = start; p != path.end(); ++p) cycle += *p + " -> ";
          cycle += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& [node, next] : edges)
    if (state[node] == 0 && visit(node)) return cycle;
  return {};
}

struct CompileCommand {
  std::string directory;
  std::string command;
  std::string file;  // absolute
};

// Reads the build's compile_commands.json (the fields this test needs, JSON escapes undone).
std::vector<CompileCommand> CompileCommands() {
  std::ifstream in(fs::path(KESTRAN_BINARY_DIR) / "compile_commands.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string json = text.str();
  auto stringAt = [&json](size_t at) {
    std::string out;
    for (size_t i = at; i < json.size() && json[i] != '"'; ++i) {
      if (json[i] == '\\' && i + 1 < json.size()) ++i;
      out += json[i];
    }
    return out;
  };
  std::vector<CompileCommand> commands;
  for (size_t at = json.find('{'); at != std::string::npos; at = json.find('{', at + 1)) {
    const size_t end = json.find('}', at);
    CompileCommand c;
    for (const char* key : {"directory", "command", "file"}) {
      const std::string quoted = std::string("\"") + key + "\": \"";
      const size_t k = json.find(quoted, at);
      if (k == std::string::npos || k > end) continue;
      const std::string value = stringAt(k + quoted.size());
      if (key[0] == 'd') c.directory = value;
      else if (key[0] == 'c') c.command = value;
      else c.file = value;
    }
    commands.push_back(c);
  }
  // The test programs are built in batches (unity builds): each source of a batch is compiled
  // by its batch's command, which includes it by its absolute path.
  const size_t listed = commands.size();
  for (size_t i = 0; i < listed; ++i) {
    if (!StartsWith(fs::path(commands[i].file).filename().string(), "unity_")) continue;
    std::ifstream batch(commands[i].file);
    const std::string prefix = "#include \"";
    for (std::string line; std::getline(batch, line);) {
      if (!StartsWith(line, prefix) || line.back() != '"') continue;
      CompileCommand member = commands[i];
      member.file = line.substr(prefix.size(), line.size() - prefix.size() - 1);
      commands.push_back(member);
    }
  }
  return commands;
}

const CompileCommand* CommandFor(const std::vector<CompileCommand>& commands, const std::string& file) {
  const std::string absolute = (kRoot / file).lexically_normal().string();
  for (const CompileCommand& c : commands)
    if (fs::path(c.file).lexically_normal().string() == absolute) return &c;
  return nullptr;
}

// Compiles `source` (syntax only) exactly as the build compiles `c`'s file; the exit status
// and the compiler's complaints.
std::pair<int, std::string> CompileLike(const CompileCommand& c, const fs::path& source) {
  // Drop the object file and the source, keep every flag, include path and definition.
  std::string command = c.command;
  for (const char* option : {" -o ", " -c "}) {
    const size_t at = command.find(option);
    if (at == std::string::npos) continue;
    const size_t end = command.find(' ', at + 4);
    command.erase(at, end == std::string::npos ? std::string::npos : end - at);
  }
  command = "cd '" + c.directory + "' && " + command + " -fsyntax-only '" + source.string() + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot run the compiler"};
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

TEST(Layers, EveryIncludeGoesDownwards) {
  const std::vector<Include> includes = Includes();
  ASSERT_GT(includes.size(), 500u) << "the tree was not found at " << kRoot;
  for (const Include& i : includes) {
    SCOPED_TRACE(i.from + ":" + std::to_string(i.line) + " includes " + i.to);
    EXPECT_TRUE(fs::exists(kRoot / i.to)) << "quoted includes name files from the top of the tree";
    const Rule* rule = RuleFor(i.from);
    ASSERT_NE(rule, nullptr) << "a folder no rule covers: add it to Rules()";
    EXPECT_TRUE(rule->allows(i.to)) << rule->says;
  }
}

TEST(Layers, TheGamesSubsystemsIncludeEachOtherOneWayOnly) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& i : Includes()) {
    const std::string from = Subsystem(i.from), to = Subsystem(i.to);
    if (!from.empty() && !to.empty() && from != to) edges[from].insert(to);
  }
  ASSERT_FALSE(edges.empty());
  EXPECT_EQ(FindCycle(edges), "") << "folders of game/ that include each other";
  // The check itself finds a cycle where there is one.
  EXPECT_EQ(FindCycle({{"flow", {"stage"}}, {"stage", {"shop", "flow"}}, {"shop", {}}}), "flow -> stage -> flow");
}

// A header and its source are one piece; no two pieces may need each other, not even through
// others (the runner's options and its replays once did): each can then be read on its own.
TEST(Layers, NoPiecesIncludeEachOtherInACircle) {
  auto piece = [](const std::string& path) { return fs::path(path).replace_extension().generic_string(); };
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& i : Includes())
    if (piece(i.from) != piece(i.to)) edges[piece(i.from)].insert(piece(i.to));
  ASSERT_GT(edges.size(), 100u);
  EXPECT_EQ(FindCycle(edges), "") << "files that include each other";
}

TEST(Layers, EverySourceFileIsBuilt) {
  const std::vector<CompileCommand> commands = CompileCommands();
  ASSERT_FALSE(commands.empty()) << "no compile_commands.json in " << KESTRAN_BINARY_DIR;
  for (const std::string& file : SourceFiles()) {
    // The fuzz targets are built by the fuzz build only, the Windows files by the Windows one,
    // platform/web/ by the web one.
    if (fs::path(file).extension() != ".cpp" || StartsWith(file, "fuzz/")) continue;
    if (StartsWith(file, "platform/win/") || StartsWith(file, "tests/win/")) continue;
    if (StartsWith(file, "platform/web/")) continue;
    EXPECT_NE(CommandFor(commands, file), nullptr)
        << file << " belongs to no target: list it in its folder's CMakeLists.txt";
  }
}

TEST(Layers, GameAndLauncherCodeCannotIncludeTheLibrariesBeneathThePlatform) {
  const std::vector<CompileCommand> commands = CompileCommands();
  const fs::path probe = fs::temp_directory_path() / ("kestran-layer-probe-" + std::to_string(getpid()) + ".cpp");
  struct Remove {
    fs::path path;
    ~Remove() { fs::remove(path); }
  } remove{probe};
  auto write = [&probe](const std::string& text) { std::ofstream(probe) << text << "\n"; };

  for (const char* file : {"game/flow/Game.cpp", "game/main.cpp", "launcher/LauncherApp.cpp", "launcher/main.cpp"}) {
    SCOPED_TRACE(std::string("compiled as ") + file);
    const CompileCommand* c = CommandFor(commands, file);
    ASSERT_NE(c, nullptr);
    // What the code is meant to use compiles, so the failures below are the headers' own.
    write("#include <vector>\n#include \"platform/picture/Picture.h\"\n#include \"platform/Services.h\"");
    const auto [fine, why] = CompileLike(*c, probe);
    EXPECT_EQ(fine, 0) << why;
    for (const char* header : {"SDL.h", "SDL_mixer.h", "pixman.h", "ft2build.h", "cairo.h", "pango/pangocairo.h"}) {
      write(std::string("#include <") + header + ">");
      EXPECT_NE(CompileLike(*c, probe).first, 0) << "<" << header << "> can be included";
    }
  }
}

// The two programs ask the loader for no library of the data generator (what the system's
// own SDL libraries bring along in turn is theirs), and the launcher none of the sound's.
TEST(Layers, TheProgramsNeedNoneOfTheGeneratorsLibraries) {
  auto needed = [](const std::string& program) {
    std::string output;
    FILE* pipe = popen(("readelf -d '" + program + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
  };
  const std::string game = needed(std::string(KESTRAN_PROGRAM_DIR) + "/KESTRAN_640_480");
  const std::string launcher = needed(std::string(KESTRAN_PROGRAM_DIR) + "/Launcher");
  if (game.empty() || launcher.empty()) GTEST_SKIP() << "readelf is not installed, or the programs are not built";
  ASSERT_NE(game.find("libSDL2-2.0"), std::string::npos) << game;
  for (const char* library : {"libcairo", "libpango", "libglib", "libgobject", "libharfbuzz", "libvorbisenc"}) {
    EXPECT_EQ(game.find(library), std::string::npos) << "the game needs " << library;
    EXPECT_EQ(launcher.find(library), std::string::npos) << "the launcher needs " << library;
  }
  for (const char* library : {"libSDL2_mixer", "libvorbisfile"})
    EXPECT_EQ(launcher.find(library), std::string::npos) << "the launcher needs " << library;
}
