/*
 * Checks the sound bank's slots from loading to playing, stopping and reloading, partly on the SDL
 * mixer with a dummy driver and partly on a fake that records its calls. In the fixture a play
 * goes from the bank to the virtual platform's device, which reports an event and hands it on to
 * the mixer, so a test can compare results, message boxes, virtual time, events and sounding
 * channels. Slot numbers double as mixer channel numbers. Init has to succeed before a slot can be
 * loaded or played, while PrepareOgg may come earlier.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <tuple>

#include "game/sound/SoundBank.h"
#include "game/sound/WaveImage.h"
#include "platform/music/AudioDevice.h"
#include "platform/system/RunObserver.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/virtual/VirtualPlatform.h"
#include "tests/sound/SoundFixtures.h"

using soundtest::OggOptions;

namespace {

// Reads four bytes, lowest first: 0E 04 00 00 gives 14 + 4 * 256 = 1038. The top byte is made
// unsigned before its shift, since shifting it by 24 as an int could run into the sign bit.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint32_t Le16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }
std::string Tag(std::span<const uint8_t> b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// Hears the run's events from construction to destruction and keeps them in the order reported.
// The destructor installs no observer rather than the former one, so two recorders must not be
// nested.
class EventRecorder final : public platform::RunObserver {
 public:
  EventRecorder() { platform::InstallRunObserver(this); }
  ~EventRecorder() override { platform::InstallRunObserver(nullptr); }
  void OnEvent(const platform::RunEvent& event) override { seen.push_back(event); }
  std::vector<platform::RunEvent> seen;
};

// A bank on SDL's dummy audio driver, played through the virtual platform's device (which
// reports the sound events), with a virtual clock and recorded messages.
class BankTest : public ::testing::Test {
 protected:
  BankTest() { vp.audio.PlayThrough(mixer.get()); }
  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    soundtest::WriteFile(dir / name, bytes);
    return (dir / name).string();
  }
  // Returns a copy, so the bytes can still be compared after the slot is loaded again. A slot
  // without an image gives an empty vector.
  std::vector<uint8_t> Image(int slot) {
    auto image = bank.WaveImage(slot);
    return {image.begin(), image.end()};
  }

  // The order of these members matters. The driver variable is set before the mixer is made, and
  // since members go in reverse order, the bank is destroyed first, while the device, the mixer
  // and the folder it used still exist.
  soundtest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<platform::AudioDevice> mixer = platform::MakeSdlAudioDevice();
  platform::VirtualPlatform vp;
  EventRecorder events;
  soundtest::TempFolder dir;
  SoundBank bank{&vp.audio};
};

}  // namespace

TEST(WaveHeader, DescribesTheSamplesThatFollow) {
  struct Case {
    int channels;
    long rate;
    uint32_t data;
    uint32_t bytesPerSecond;
    uint32_t blockAlign;
  };
  // With 16-bit samples, mono at 22050 Hz is 22050 * 1 * 2 = 44100 bytes a second in blocks of 2,
  // and stereo at 44100 Hz is 44100 * 2 * 2 = 176400 in blocks of 4.
  for (const Case& c : {Case{1, 22050, 1000, 44100, 2}, Case{2, 44100, 176400, 176400, 4}}) {
    const auto h = BuildWaveHeader(c.channels, c.rate, c.data);
    std::span<const uint8_t> b(h);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: a header of 46 bytes less 8, plus the
    // data, so 1038 for 1000 bytes of samples.
    EXPECT_EQ(Le32(b, 4), c.data + 38);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    // The format block is the 16 bytes of plain PCM plus a 2-byte extension size, the zero checked
    // at offset 36. That is why the data tag sits at 38 and not at 36.
    EXPECT_EQ(Le32(b, 16), 18u);
    EXPECT_EQ(Le16(b, 20), 1u);
    EXPECT_EQ(Le16(b, 22), static_cast<uint32_t>(c.channels));
    EXPECT_EQ(Le32(b, 24), static_cast<uint32_t>(c.rate));
    EXPECT_EQ(Le32(b, 28), c.bytesPerSecond);
    EXPECT_EQ(Le16(b, 32), c.blockAlign);
    EXPECT_EQ(Le16(b, 34), 16u);
    EXPECT_EQ(Le16(b, 36), 0u);
    EXPECT_EQ(Tag(b, 38), "data");
    EXPECT_EQ(Le32(b, 42), c.data);
  }
}

TEST_F(BankTest, MusicSlotHoldsTheDecodedWaveImage) {
  ASSERT_TRUE(bank.Init(nullptr));
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    OggOptions o{.channels = channels, .rate = channels == 1 ? 22050 : 44100, .seconds = 0.4};
    const auto ogg = soundtest::SineOgg(o);
    ASSERT_TRUE(bank.LoadOgg(Put("plain.ogg", ogg), channels, false));
    // The plain piece goes to slot 1 or 2 and the scrambled one to 11 or 12, so both images are
    // held at once and can be compared.
    ASSERT_TRUE(bank.LoadOgg(Put("scrambled.ogg", soundtest::Scrambled(ogg)), 10 + channels, true));
    const auto image = Image(channels);
    EXPECT_EQ(image, Image(10 + channels)) << "a scrambled file decodes like the plain one";

    // Frames times channels times 2 bytes: 0.4 s is 8820 frames and 17640 bytes in mono, 17640
    // frames and 70560 bytes in stereo. The size must match exactly, so padding from the encoder's
    // last block would fail here.
    const uint32_t decoded = static_cast<uint32_t>(soundtest::SineFrames(o) * channels * 2);
    ASSERT_EQ(image.size(), decoded + kWaveHeaderSize);
    const auto expected = BuildWaveHeader(channels, o.rate, decoded);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.begin()));
    int peak = 0;
    // Samples start behind the header, low byte first. A half-scale sine peaks near 16384, and the
    // limit of 12000 leaves room for what lossy coding changes.
    for (size_t i = kWaveHeaderSize; i + 1 < image.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int16_t>(image[i] | image[i + 1] << 8)));
    EXPECT_GT(peak, 12000) << "a half-scale sine";
    EXPECT_TRUE(bank.HasSound(channels));
  }
  EXPECT_TRUE(vp.messages.texts.empty());
}

// The loading scene's music is handed to the decoder before the bank starts; LoadOgg takes a
// preparation once, and only for the very file, read the very way, it was made from.
TEST_F(BankTest, PreparedMusicIsTakenOnceAndOnlyForItsOwnFile) {
  const auto ogg = soundtest::SineOgg({.seconds = 0.3});
  const std::string scrambled = Put("scrambled.ogg", soundtest::Scrambled(ogg));
  const std::string later = (dir / "later.ogg").string();
  bank.PrepareOgg(scrambled, 0, true);
  // Prepared as scrambled, so that when slot 1 is asked for as plain below, the way of reading is
  // the only thing that differs from the preparation.
  bank.PrepareOgg(scrambled, 1, true);
  bank.PrepareOgg(later, 2, false);  // not there yet: nothing prepared, nothing said
  // With the file deleted, a load of it can succeed only from bytes read earlier.
  std::filesystem::remove(scrambled);
  Put("later.ogg", ogg);
  ASSERT_TRUE(bank.Init(nullptr));

  EXPECT_TRUE(bank.LoadOgg(scrambled, 0, true)) << "decoded from the bytes read when prepared";
  EXPECT_FALSE(bank.LoadOgg(scrambled, 1, false)) << "asked for as plain: read afresh, and the file is gone";
  EXPECT_FALSE(bank.LoadOgg(scrambled, 0, true)) << "a preparation is taken once";
  EXPECT_TRUE(bank.LoadOgg(later, 2, false)) << "read when asked for";
  ASSERT_TRUE(bank.LoadOgg(Put("plain.ogg", ogg), 3, false));
  EXPECT_EQ(Image(0), Image(3)) << "the prepared piece is the piece loaded directly";
  EXPECT_EQ(Image(2), Image(3));
  EXPECT_TRUE(vp.messages.texts.empty());
}

TEST_F(BankTest, BeforeInitOnlyPlaySpeaks) {
  // Both files are sound ones, so the refusals below come from the missing Init and not from the
  // data.
  const std::string wave = Put("e.wav", soundtest::SineWave(1, 22050, 0.1));
  const std::string ogg = Put("m.ogg", soundtest::SineOgg({}));
  EXPECT_FALSE(bank.LoadWave(wave, 100));
  EXPECT_FALSE(bank.LoadOgg(ogg, 0, false));
  EXPECT_FALSE(bank.Stop(0, false));
  EXPECT_FALSE(bank.StopAll());
  EXPECT_FALSE(bank.Play(0, true, true));
  EXPECT_EQ(vp.messages.texts, std::vector<std::string>{"DirectX Musicの初期化が出来ていません。"});
  // The virtual clock has not moved, so neither Stop nor StopAll took its pause.
  EXPECT_EQ(vp.clock.NowMs(), 0);
  EXPECT_FALSE(bank.HasSound(0));
}

TEST_F(BankTest, EmptySlotsAndThePausesOfStopping) {
  ASSERT_TRUE(bank.Init(nullptr));
  ASSERT_TRUE(bank.LoadWave(Put("e.wav", soundtest::SineWave(1, 22050, 0.5)), 100));
  struct Case {
    const char* what;
    std::function<bool()> call;
    bool result;
    long pauseMs;
    const char* message;  // nullptr: none
  };
  // The rows run in order and share the bank: slot 100 is played, then stopped twice. The pause
  // depends on the slot being loaded, not on its sounding, so the second stop still takes 100 ms
  // of virtual time although the first has already silenced it.
  const Case cases[] = {
      {"play of an empty slot", [&] { return bank.Play(5, false, false); }, false, 0,
       "セグメントに音楽データが読み込まれていません。"},
      {"play of a slot past the last", [&] { return bank.Play(250, true, true); }, false, 0,
       "セグメントに音楽データが読み込まれていません。"},
      {"stop of an empty slot, waiting", [&] { return bank.Stop(5, false); }, true, 0, nullptr},
      {"stop of a slot past the last", [&] { return bank.Stop(-1, false); }, true, 0, nullptr},
      {"play of a loaded slot", [&] { return bank.Play(100, false, false); }, true, 0, nullptr},
      {"stop without waiting", [&] { return bank.Stop(100, true); }, true, 0, nullptr},
      {"stop, waiting", [&] { return bank.Stop(100, false); }, true, 100, nullptr},
      {"stop all", [&] { return bank.StopAll(); }, true, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vp.messages.texts.clear();
    const long before = vp.clock.NowMs();
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(vp.clock.NowMs() - before, c.pauseMs);
    EXPECT_EQ(vp.messages.texts, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
  // Only the sound events are compared. The calls on empty slots and on slots out of range (250
  // and -1) add nothing to the list, even where Stop returned true.
  std::erase_if(events.seen, [](const platform::RunEvent& e) {
    return !std::holds_alternative<platform::SoundPlayed>(e) && !std::holds_alternative<platform::SoundStopped>(e) &&
           !std::holds_alternative<platform::AllSoundsStopped>(e);
  });
  EXPECT_EQ(events.seen, (std::vector<platform::RunEvent>{
                             platform::SoundPlayed{100, false, false},
                             platform::SoundStopped{100},
                             platform::SoundStopped{100},
                             platform::AllSoundsStopped{},
                         }));
}

// The third argument of Play asks for the primary role, which one slot holds at a time; taking it
// halts the former holder. Here slot 0 holds it, then slot 1, then neither once slot 1 is played
// as an effect, so the last play of slot 0 halts nothing and all three channels sound.
TEST_F(BankTest, SecondPrimaryReplacesTheFirstWhileAnEffectKeepsSounding) {
  ASSERT_TRUE(bank.Init(nullptr));
  const std::string music = Put("m.ogg", soundtest::SineOgg({.seconds = 0.3}));
  ASSERT_TRUE(bank.LoadOgg(music, 0, false));
  ASSERT_TRUE(bank.LoadOgg(music, 1, false));
  // Five seconds is far longer than the calls below take, so the effect, played without looping,
  // does not run out before the last check.
  ASSERT_TRUE(bank.LoadWave(Put("e.wav", soundtest::SineWave(1, 22050, 5.0)), 100));

  ASSERT_TRUE(bank.Play(0, true, true));
  ASSERT_TRUE(bank.Play(100, false, false));
  EXPECT_TRUE(Mix_Playing(0) && Mix_Playing(100));
  ASSERT_TRUE(bank.Play(1, true, true));
  EXPECT_FALSE(Mix_Playing(0));
  EXPECT_TRUE(Mix_Playing(1));
  EXPECT_TRUE(Mix_Playing(100)) << "effects are not music: a new piece leaves them alone";

  // Playing the primary slot again as an effect drops its primary role.
  ASSERT_TRUE(bank.Play(1, false, false));
  ASSERT_TRUE(bank.Play(0, true, true));
  EXPECT_TRUE(Mix_Playing(0) && Mix_Playing(1) && Mix_Playing(100));
  EXPECT_TRUE(vp.messages.texts.empty());
}

namespace {

// A mixer that only records what it is asked, and refuses the first `refusePlays` plays.
struct FakeMixer final : platform::AudioDevice {
  // Lives outside the mixer, which only refers to it, so it must outlast the mixer. Refused plays
  // are recorded too.
  struct Record {
    std::vector<std::tuple<int, int, bool>> plays;  // channel, loops, primary
    int refusePlays = 0;
  };
  explicit FakeMixer(Record& r) : record(r) {}
  bool Open(int) override { return true; }
  void Close() override {}
  platform::AudioChunk* LoadFile(const std::string&) override { return Token(); }
  platform::AudioChunk* LoadMemory(const uint8_t*, size_t) override { return Token(); }
  void FreeChunk(platform::AudioChunk*) override {}
  bool PlayChannel(int channel, platform::AudioChunk*, int loops, bool primary) override {
    record.plays.emplace_back(channel, loops, primary);
    // The count drops with every play, accepted or not. Set to 1, it refuses the first play (1 <=
    // 0 is false) and accepts the next (0 <= 0); after that it runs negative and accepts
    // everything until a test sets it again.
    return record.refusePlays-- <= 0;
  }
  void HaltChannel(int) override {}
  void HaltAll() override {}
  bool IsPlaying(int) override { return false; }
  // Stands in for a loaded sound: a non-null address that the fake never reads through. Both
  // loaders return the same one, and FreeChunk has nothing to release.
  static platform::AudioChunk* Token() {
    static char token;
    return reinterpret_cast<platform::AudioChunk*>(&token);
  }
  Record& record;
};

}  // namespace

TEST(SoundBankRoles, LoopingStaysAndRefusedPrimaryIsTriedAsSecondary) {
  platform::VirtualPlatform vp;
  FakeMixer::Record mixer;
  FakeMixer fake(mixer);
  SoundBank bank(&fake);
  ASSERT_TRUE(bank.Init(nullptr));
  ASSERT_TRUE(bank.LoadWave("a.wav", 3));

  EXPECT_TRUE(bank.Play(3, false, false));
  EXPECT_TRUE(bank.Play(3, true, false));
  EXPECT_TRUE(bank.Play(3, false, false));
  // The mixer plays once for 0 loops and without end for -1. The second call made slot 3 a looping
  // one, and the third still passes -1 although it asks for no loop.
  EXPECT_EQ(mixer.plays, (std::vector<std::tuple<int, int, bool>>{{3, 0, false}, {3, -1, false}, {3, -1, false}}));

  mixer.plays.clear();
  // One refusal hits the primary attempt, and the bank then repeats the play as a secondary one.
  // Both pass -1, since the slot is still looping from the calls above.
  mixer.refusePlays = 1;
  EXPECT_TRUE(bank.Play(3, false, true));
  EXPECT_EQ(mixer.plays, (std::vector<std::tuple<int, int, bool>>{{3, -1, true}, {3, -1, false}}));
  EXPECT_TRUE(vp.messages.texts.empty());

  // Two refusals use up the primary attempt and its secondary one, so this Play fails with a
  // single message. The effect after it fails on its only attempt and adds the second message.
  mixer.refusePlays = 2;
  EXPECT_FALSE(bank.Play(3, false, true));
  mixer.refusePlays = 1;
  EXPECT_FALSE(bank.Play(3, false, false)) << "an effect is not tried twice";
  EXPECT_EQ(vp.messages.texts, std::vector<std::string>(2, "DirectX Musicの演奏に失敗しました。"));
}

TEST_F(BankTest, LoadingASlotAgainFreesItsOldImage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps no glibc heap figures (it checks leaks itself)";
#elif defined(_WIN32)
  GTEST_SKIP() << "the heap figures are glibc's (mallinfo2)";
#else
  ASSERT_TRUE(bank.Init(nullptr));
  ASSERT_TRUE(bank.LoadOgg(Put("big.ogg", soundtest::SineOgg({.channels = 2, .rate = 44100, .seconds = 3.0})), 0,
                           false));
  const size_t oldImage = bank.WaveImage(0).size();
  // Made before the first reading of the heap, so the encoder's own memory does not blur the
  // difference.
  const auto small = Put("small.ogg", soundtest::SineOgg({.seconds = 0.1}));
  auto heapInUse = [] {
    const struct mallinfo2 m = mallinfo2();
    // glibc counts blocks inside the heap and large blocks mapped on their own separately; an
    // image of half a megabyte may be in either, so both are added.
    return static_cast<long>(m.uordblks + m.hblkhd);
  };
  const long before = heapInUse();
  ASSERT_TRUE(bank.LoadOgg(small, 0, false));
  const long released = before - heapInUse();
  // The old image goes (less what the small piece takes); at 44.1 kHz stereo the mixer
  // played it in place and held no copy of it.
  EXPECT_GT(released, static_cast<long>(oldImage) * 3 / 4);
  // The old image is about 529,000 bytes. Had a second copy of it been freed as well, about
  // 1,058,000 would have gone, well over this limit of some 794,000.
  EXPECT_LT(released, static_cast<long>(oldImage) * 3 / 2);
  EXPECT_EQ(bank.WaveImage(0).size(), kWaveHeaderSize + soundtest::SineFrames({.seconds = 0.1}) * 2);
#endif
}

TEST_F(BankTest, BadFilesFailCleanlyAndSilently) {
  ASSERT_TRUE(bank.Init(nullptr));
  // Long enough that the middle of the file is sound, well past the codebooks.
  const auto good = soundtest::SineOgg({.seconds = 4.0});
  auto truncated = [](std::vector<uint8_t> b, size_t n) {
    b.resize(n);
    return b;
  };
  auto damagedInTheMiddle = [](std::vector<uint8_t> b) {
    for (size_t i = b.size() * 3 / 4; i < b.size() * 3 / 4 + 64; ++i) b[i] ^= 0x5A;
    return b;
  };
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '\n'};
  // Twelve bytes keep the RIFF tag, the size and the WAVE tag, and lose the format block and
  // everything after it.
  auto riffOnly = truncated(soundtest::SineWave(1, 22050, 0.1), 12);
  std::vector<uint8_t> abcTune = {'K', ':', 'A', 0xA6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, '%'};
  abcTune.resize(69, 0xFF);

  enum Kind { kOgg, kScrambledOgg, kWave };
  struct Case {
    const char* what;
    Kind kind;
    std::optional<std::vector<uint8_t>> bytes;  // none: no file at all
    bool imageGone;              // the decoding failed midway: the slot's image and sound are dropped
  };
  const Case cases[] = {
      {"missing music", kOgg, std::nullopt, false},
      {"music that is not Ogg Vorbis", kOgg, text, false},
      {"scrambled music read as plain", kOgg, soundtest::Scrambled(good), false},
      {"plain music read as scrambled", kScrambledOgg, good, false},
      {"empty scrambled music", kScrambledOgg, std::vector<uint8_t>{}, false},
      {"music cut inside its headers", kScrambledOgg, soundtest::Scrambled(truncated(good, 200)), false},
      {"music claiming an impossible length", kOgg, soundtest::SineOgg({.claimHugeLength = true}), false},
      {"music damaged in the middle", kScrambledOgg, soundtest::Scrambled(damagedInTheMiddle(good)), true},
      {"missing effect", kWave, std::nullopt, false},
      {"effect that is not a wave", kWave, text, false},
      {"effect cut after its RIFF tag", kWave, riffOnly, false},
      // Found by fuzzing: an ABC tune, which the mixer's module decoder read and leaked memory on.
      {"effect in another sound format", kWave, abcTune, false},
      // Found by fuzzing: the mixer gave up on these bytes and left the file open.
      {"effect the mixer cannot place", kWave, std::vector<uint8_t>{0, 0, 0, 'x', 's', 0, 0, 15, 10, 5, '?'}, false},
  };
  const std::string previous = Put("previous.ogg", soundtest::SineOgg({.seconds = 0.2}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Slot 0 is filled afresh for every row, since a row that drops the image would leave the next
    // one nothing to keep. Effects are loaded into this slot too, so a failed LoadWave must also
    // spare the music there.
    ASSERT_TRUE(bank.LoadOgg(previous, 0, false));
    const auto imageBefore = Image(0);
    const std::string path = c.bytes ? Put("case", *c.bytes) : (dir / "absent").string();
    // Taken after the case file is written and closed, so any difference comes from the load
    // itself.
    const auto openBefore = soundtest::OpenFileCount();

    EXPECT_FALSE(c.kind == kWave ? bank.LoadWave(path, 0) : bank.LoadOgg(path, 0, c.kind == kScrambledOgg));
    EXPECT_FALSE(soundtest::HeldOpen(path)) << "the file given is closed";
    EXPECT_EQ(soundtest::OpenFileCount(), openBefore) << "and so is every temporary one";
    // The old sound may play from the old image, so it cannot outlive it.
    EXPECT_EQ(bank.HasSound(0), !c.imageGone) << "the slot keeps the sound it had unless its image went";
    EXPECT_EQ(Image(0), c.imageGone ? std::vector<uint8_t>{} : imageBefore);
  }
  EXPECT_TRUE(vp.messages.texts.empty());

  // A file cut in the middle of its sound is a shorter piece, not a broken one.
  ASSERT_TRUE(bank.LoadOgg(Put("cut.ogg", truncated(good, good.size() * 3 / 4)), 0, false));
  // The bounds are one second and the full four seconds at 44100 bytes a second. They are wide
  // because three quarters of a compressed file is not exactly three quarters of its sound.
  EXPECT_GT(Image(0).size(), kWaveHeaderSize + 44100u);
  EXPECT_LT(Image(0).size(), kWaveHeaderSize + 4 * 44100u);
}

// The stage's actors reach the bank through the program-wide reference; a bank that is gone
// must not stay reachable there (the next stage would play through freed memory).
TEST(SoundBankReference, IsClearedWhenItsBankGoes) {
  // The reference is shared by the whole program, so its value is kept here and put back at the
  // end for the tests that follow.
  SoundBank* const before = soundBankRef;
  // A null device is enough, as no bank here is started; the test is about what their destructors
  // do.
  SoundBank other(nullptr);
  {
    SoundBank bank(nullptr);
    soundBankRef = &bank;
  }
  EXPECT_EQ(soundBankRef, nullptr);
  soundBankRef = &other;
  { SoundBank unrelated(nullptr); }
  EXPECT_EQ(soundBankRef, &other) << "another bank going leaves the reference alone";
  soundBankRef = before;
}
