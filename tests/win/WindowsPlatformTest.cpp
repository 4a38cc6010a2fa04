// The platform's Windows pieces, on Windows (Wine in the build): temporary files, crash-safe
// saving, starting a program beside this one, and the one-copy lock on a save folder with the game.
#include <gtest/gtest.h>
#include <io.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/system/InstanceLock.h"
#include "platform/system/SaveFile.h"
#include "platform/system/Spawn.h"
#include "platform/system/TempFile.h"
#include "platform/win/Win32.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(towlower(c));
  return s;
}

// The long, absolute form of a path, without the \\?\ prefix, in lower case.
std::wstring Canonical(const std::wstring& path) {
  wchar_t buffer[1024];
  DWORD n = GetLongPathNameW(path.c_str(), buffer, 1024);
  std::wstring out = n > 0 && n < 1024 ? std::wstring(buffer, n) : path;
  if (out.rfind(L"\\\\?\\", 0) == 0) out = out.substr(4);
  return Lower(out);
}

struct TempFolder {
  fs::path path = platform::MakeTempFolder("kestran-win-test-");
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Starts a program with the given command line in `folder`, its standard error into a file;
// waits up to `seconds` and returns its exit code (-1 when it had to be killed).
int RunAndWait(const std::wstring& program, const std::wstring& commandLine, const fs::path& folder,
               const fs::path& errors, int seconds) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE err = CreateFileW(errors.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = err;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;
  const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.wstring().c_str(), &startup, &process);
  CloseHandle(err);
  if (!started) return -2;
  int code = -1;
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0) {
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    code = static_cast<int>(exitCode);
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

}  // namespace

TEST(WindowsTempFile, LivesInTheUsersTempFolderAndGoesWhenClosed) {
  std::FILE* file = platform::OpenTempFile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite("plain", 1, 5, file), 5u);
  std::rewind(file);
  char back[6] = {};
  ASSERT_EQ(std::fread(back, 1, 5, file), 5u);
  EXPECT_STREQ(back, "plain");

  wchar_t name[1024];
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  const DWORD n = GetFinalPathNameByHandleW(handle, name, 1024, 0);
  ASSERT_GT(n, 0u);
  wchar_t temp[MAX_PATH + 1];
  ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
  const std::wstring path = Canonical(std::wstring(name, n));
  EXPECT_EQ(path.rfind(Canonical(temp), 0), 0u) << platform::win::Narrow(path);
  EXPECT_NE(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);

  std::fclose(file);
  EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << "the file outlived its handle";
}

TEST(WindowsSafeSave, ReplacesTheFileWholeAndLeavesNothingAside) {
  const uint8_t kNew[] = {'n', 'e', 'w'};
  TempFolder folder;
  const fs::path file = folder.path / "sys";
  {
    std::ofstream old(file, std::ios::binary);
    old << "an older and longer record";
  }
  ASSERT_TRUE(platform::SaveFile(file.string(), kNew));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_FALSE(fs::exists(folder.path / "sys.tmp"));

  EXPECT_FALSE(platform::SaveFile((folder.path / "missing" / "sys").string(), kNew));
  EXPECT_FALSE(fs::exists(folder.path / "missing"));
}

// A saver killed at random moments, a few dozen times (starting a process under Wine is slow):
// the file is always one whole record or the other.
TEST(WindowsSafeSave, TerminatedSaversNeverLeaveATornFile) {
  TempFolder folder;
  const fs::path file = folder.path / "sys";
  const std::wstring helper = platform::win::ProgramFolder() + L"\\kestran-test-helper.exe";
  ASSERT_NE(GetFileAttributesW(helper.c_str()), INVALID_FILE_ATTRIBUTES) << "build kestran-test-helper";
  const std::string a(312, '\xAA'), b(312, '\x55');
  std::mt19937 random(12345);
  int killedInsideASave = 0;
  for (int round = 0; round < 25; ++round) {
    fs::remove(file.string() + ".started");
    fs::remove(file.string() + ".tmp");
    std::wstring line = L"\"" + helper + L"\" save \"" + file.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(helper.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    for (int i = 0; i < 1000 && !fs::exists(file.string() + ".started"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    TerminateProcess(process.hProcess, 9);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::string bytes = ReadText(file);
    ASSERT_TRUE(bytes == a || bytes == b) << "round " << round << ": " << bytes.size() << " bytes";
    if (fs::exists(file.string() + ".tmp")) ++killedInsideASave;
  }
  std::printf("kills inside a save: %d of 25\n", killedInsideASave);
}

// The started program reads its arguments back whole and in UTF-8, whatever the code page: a
// replay's path with spaces, quotes, backslashes before them and characters outside it.
TEST(WindowsSpawn, StartsTheProgramBesideThisOneWithItsArgumentsWholeInUtf8) {
  const std::wstring own = platform::win::ProgramFolder();
  const fs::path record = fs::path(own) / "stand-in-ran.txt";
  const std::vector<std::string> withArguments{"--replay", "C:\\my runs\\\u00e4 \"1\"\\",
                                               "\u65e5\u672c \u0436.kestran-replay", ""};
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, withArguments}) {
    fs::remove(record);
    // Started from elsewhere: the program is looked for beside this one, not in the current folder.
    TempFolder elsewhere;
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere.path);
    const bool started = platform::StartProgram(platform::SiblingProgram("kestran-test-helper"), arguments);
    fs::current_path(previous);
    ASSERT_TRUE(started);
    for (int i = 0; i < 2000 && ReadText(record).find('\n') == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::istringstream lines(ReadText(record));
    std::string count, folder, line;
    std::getline(lines, count);
    std::getline(lines, folder);
    std::vector<std::string> seen;
    while (std::getline(lines, line)) seen.push_back(line);
    EXPECT_EQ(count, std::to_string(arguments.size()));
    EXPECT_EQ(seen, arguments);
    EXPECT_EQ(Canonical(platform::win::Widen(folder)), Canonical(own)) << "it works in its own folder";
  }
  fs::remove(record);
}

TEST(WindowsSpawn, NothingIsSearchedFor) {
  EXPECT_FALSE(platform::StartProgram(platform::SiblingProgram("no-such-program")));
  // In the system folder, on the search path, but not beside this program.
  EXPECT_FALSE(platform::StartProgram("notepad.exe"));
}

// The game's own guard: with its save folder's lock held, a second KESTRAN_640_480.exe on
// that folder says so and ends, while a copy in another folder plays; alone, it starts, finds
// no pictures, saves its settings and ends.
TEST(WindowsSingleInstance, TheGameRefusesASecondCopyOnItsSaveFolder) {
  const fs::path game = fs::path(KESTRAN_PROGRAM_DIR) / "KESTRAN_640_480.exe";
  ASSERT_TRUE(fs::exists(game)) << game;
  TempFolder folder, other;
  for (const TempFolder* f : {&folder, &other}) {
    fs::create_directories(f->path / "pict");
    fs::create_directories(f->path / "save");
  }
  const std::wstring line = L"\"" + game.wstring() + L"\"";

  ASSERT_EQ(RunAndWait(game.wstring(), line, folder.path, folder.path / "alone.txt", 60), 0);
  EXPECT_EQ(ReadText(folder.path / "alone.txt").find("すでに起動"), std::string::npos);
  EXPECT_EQ(fs::file_size(folder.path / "save" / "sys"), 312u);

  platform::InstanceLock first;
  ASSERT_EQ(first.Acquire("UniqueName", (folder.path / "save").string()), platform::InstanceLock::Result::kAcquired);
  ASSERT_EQ(RunAndWait(game.wstring(), line, folder.path, folder.path / "second.txt", 60), 0);
  EXPECT_NE(ReadText(folder.path / "second.txt")
                .find("message: KESTRANはすでに起動されています。本ゲームは多重起動には対応しておりませんので、"
                      "強制終了させていただきます。"),
            std::string::npos)
      << ReadText(folder.path / "second.txt");

  ASSERT_EQ(RunAndWait(game.wstring(), line, other.path, other.path / "beside.txt", 60), 0);
  EXPECT_EQ(ReadText(other.path / "beside.txt").find("すでに起動"), std::string::npos) << "another folder's copy plays";
  EXPECT_EQ(fs::file_size(other.path / "save" / "sys"), 312u);
}
