// Files, input, sound, message boxes and the headless harness itself.
#include <gtest/gtest.h>

#include <cstring>

#include "support/harness.h"
#include "support/media_fixtures.h"

namespace {

using namespace platform;

// Holds only the temporary folder. Each test starts its own session, and some write files into the
// folder first.
class SystemTest : public ::testing::Test {
protected:
  testsupport::TempGameFolder folder;
};

TEST_F(SystemTest, ResourcesReadByteWiseAndLineWise) {
  // Mixes CRLF and LF line endings and leaves the last line unterminated, so fileReadLine must
  // handle all three cases.
  folder.write("data\\script.txt", std::string("first\r\nsecond\nthird"));
  testsupport::HeadlessSession session(folder.path());
  const int file = fileOpen("data\\script.txt");
  ASSERT_GE(file, 0);
  // Reading one byte advances the position, so the first line comes back without its first
  // character.
  EXPECT_EQ(fileReadByte(file), 'f');
  std::string line;
  ASSERT_TRUE(fileReadLine(file, line));
  EXPECT_EQ(line, "irst");
  ASSERT_TRUE(fileReadLine(file, line));
  EXPECT_EQ(line, "second");
  ASSERT_TRUE(fileReadLine(file, line));
  EXPECT_EQ(line, "third");
  EXPECT_FALSE(fileReadLine(file, line));
  // Past the end, or on a closed handle, a byte read returns -1 rather than a character.
  EXPECT_EQ(fileReadByte(file), -1) << "past the end";
  fileClose(file);
  EXPECT_EQ(fileReadByte(file), -1) << "closed handle";
  EXPECT_EQ(fileOpen("data\\missing.txt"), -1);
}

TEST_F(SystemTest, GamePathsStayInsideTheGameFolder) {
  setGameRoot("/games/velmora");
  EXPECT_EQ(hostPath("data\\title.bmp"), "/games/velmora/data/title.bmp");
  // Each ".." segment is dropped instead of climbing, so the result never rises above the game
  // root.
  EXPECT_EQ(hostPath("save\\..\\..\\etc\\passwd"), "/games/velmora/save/etc/passwd");
  // A leading separator and "." segments add nothing to the path.
  EXPECT_EQ(hostPath("\\data\\.\\x.bmp"), "/games/velmora/data/x.bmp");
}

TEST_F(SystemTest, ResourceSourcesComeBeforeLooseFiles) {
  struct Archive : ResourceSource {
    // A return of 0 means the path is not this source's to answer, so the lookup moves on to loose
    // files. A return of -1 is a final miss, and 1 means the bytes were filled.
    int read(const char* path, std::vector<uint8_t>& out) override {
      if (std::strncmp(path, "data\\", 5) != 0) return 0;
      if (std::strcmp(path, "data\\packed.txt") != 0) return -1;
      out = {'A', 'B'};
      return 1;
    }
  } archive;
  folder.write("data\\loose.txt", std::string("loose"));
  folder.write("sound\\loose.txt", std::string("loose"));
  testsupport::HeadlessSession session(folder.path());
  addResourceSource(&archive);
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(readResource("data\\packed.txt", bytes));
  EXPECT_EQ(bytes.size(), 2u);
  EXPECT_FALSE(readResource("data\\loose.txt", bytes)) << "an archive that lacks the file does not fall back";
  EXPECT_TRUE(readResource("sound\\loose.txt", bytes));
  removeResourceSource(&archive);
  EXPECT_TRUE(readResource("data\\loose.txt", bytes));
}

TEST_F(SystemTest, AtomicWriteReplacesWholeFilesAndCreatesFolders) {
  testsupport::HeadlessSession session(folder.path());
  folder.write("save\\config.dat", std::string("old contents that are longer"));
  // The shorter new contents fully replace the old file, leaving none of the longer tail behind.
  ASSERT_TRUE(writeFileAtomic("save\\config.dat", "new", 3));
  EXPECT_EQ(folder.read("save\\config.dat"), (std::vector<uint8_t>{'n', 'e', 'w'}));
  // The missing "deeper" folder is created on the way.
  ASSERT_TRUE(writeFileAtomic("save\\deeper\\x.dat", "1", 1));
  EXPECT_TRUE(fileExists("save\\deeper\\x.dat"));
  std::vector<uint8_t> back;
  EXPECT_TRUE(readFile("save\\deeper\\x.dat", back));
  EXPECT_FALSE(readFile("save\\nothing.dat", back));
}

TEST_F(SystemTest, ScriptedPadAndKeys) {
  testsupport::HeadlessSession session(folder.path());
  // The script supplies one pad state per frame and advances at each screenFlip; once it runs out,
  // the pad reads 0.
  headless::setPadScript({kPadUp, kPadButton1 | kPadLeft});
  EXPECT_EQ(padState(), kPadUp);
  screenFlip();
  EXPECT_EQ(padState(), kPadButton1 | kPadLeft);
  screenFlip();
  EXPECT_EQ(padState(), 0) << "past the script";
  headless::setKey(kKeyReturn, true);
  EXPECT_TRUE(keyDown(kKeyReturn));
  EXPECT_FALSE(keyDown(kKeySpace));
  // An out-of-range key code reads as not pressed.
  EXPECT_FALSE(keyDown(9999));
  headless::releaseAll();
  EXPECT_FALSE(keyDown(kKeyReturn));
}

TEST_F(SystemTest, FrameHookSeesEveryPresentedFrame) {
  testsupport::HeadlessSession session(folder.path());
  std::vector<int> seen;
  // The hook runs at each flip with a frame number counting from 1, and it can already read that
  // frame's pixels.
  headless::setFrameHook([&](int frame) {
    seen.push_back(frame);
    EXPECT_EQ(headless::lastFramePixel(5, 5), 0x123456u);
  });
  drawBox(0, 0, 10, 10, 0x123456, true);
  screenFlip();
  screenFlip();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(headless::framesPresented(), 2);
}

TEST_F(SystemTest, VirtualClockMovesOnlyWhenWaiting) {
  testsupport::HeadlessSession session(folder.path());
  const int start = nowMillis();
  EXPECT_EQ(nowMillis(), start);
  waitUntilMicros(preciseMicros() + 17000);
  EXPECT_EQ(nowMillis() - start, 17);
  // A deadline already behind the clock returns at once without moving it.
  waitUntilMicros(preciseMicros() - 5000);  // already past: no wait
  EXPECT_EQ(nowMillis() - start, 17);
  // Moves the millisecond clock to 2147483647. Adding 17 gives 2147483664, which wraps modulo 2^31
  // to 16.
  headless::advanceClock(0x7FFFFFFF - nowMillis());
  const int64_t beforeWrap = preciseMicros();
  waitUntilMicros(beforeWrap + 17000);
  EXPECT_EQ(nowMillis(), 16) << "the millisecond clock wraps within 31 bits";
  EXPECT_EQ(preciseMicros() - beforeWrap, 17000) << "the microsecond clock does not";
}

TEST_F(SystemTest, VirtualCalendarFollowsTheVirtualClock) {
  testsupport::HeadlessSession session(folder.path());
  const DateTime start = localDateTime();
  EXPECT_EQ(start.year, 2026);
  EXPECT_EQ(start.hour, 12);
  // 61500 ms is one minute and 1.5 seconds. The expected values assume that the start time's
  // second and minute do not carry.
  headless::advanceClock(61500);
  const DateTime later = localDateTime();
  EXPECT_EQ(later.minute, start.minute + 1);
  EXPECT_EQ(later.second, start.second + 1);
}

TEST_F(SystemTest, MessageBoxesAreAnsweredAndRecorded) {
  testsupport::HeadlessSession session(folder.path());
  headless::setMessageBoxAnswer(kAnswerYes);
  EXPECT_EQ(messageBox("q", "c", kMessageYesNoQuestion), kAnswerYes);
  // An OK box answers OK whatever answer is set for questions, and every box is recorded in order.
  EXPECT_EQ(messageBox("e", " ", kMessageOkError), kAnswerOk);
  ASSERT_EQ(headless::messageBoxes().size(), 2u);
  EXPECT_EQ(headless::messageBoxes()[1].caption, " ");
  EXPECT_EQ(headless::messageBoxes()[1].kind, kMessageOkError);
}

TEST_F(SystemTest, ExitAndWindowCloseAreObservable) {
  testsupport::HeadlessSession session(folder.path());
  EXPECT_EQ(processMessages(), 0);
  // After the window is closed, message processing reports a negative value.
  headless::closeWindow();
  EXPECT_LT(processMessages(), 0);
  try {
    // In the headless session, exiting throws ProgramExit carrying the exit code instead of ending
    // the process.
    exitProgram(3);
    FAIL() << "exitProgram returned";
  } catch (const headless::ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
}

TEST_F(SystemTest, CodePageConversionBothWays) {
  const std::string cp932 = utf8ToCp932("ｳﾁｺﾐ４");
  EXPECT_EQ(cp932, std::string("\xB3\xC1\xBA\xD0\x82\x53"));
  EXPECT_EQ(cp932ToUtf8(cp932), "ｳﾁｺﾐ４");
  // The trailing lead byte has no partner, so it becomes the replacement character instead of
  // vanishing.
  EXPECT_EQ(cp932ToUtf8(std::string("A\x82")), "A\xEF\xBF\xBD") << "a cut-off character is replaced, not lost";
}

TEST_F(SystemTest, SoundsPlayStopAndKeepTheirVolume) {
  folder.write("sound\\beep.wav", testsupport::makeWav());
  testsupport::HeadlessSession session(folder.path());
  const SoundHandle beep = loadSound("sound\\beep.wav");
  ASSERT_GT(beep, 0);
  EXPECT_EQ(loadSound("sound\\missing.wav"), -1);
  EXPECT_EQ(playSound(-1, false), -1) << "a failed handle plays nothing";
  // A volume above 255 is clamped to 255.
  setSoundVolume(beep, 300);
  EXPECT_EQ(soundVolume(beep), 255);
  ASSERT_EQ(playSound(beep, true), 0);
  EXPECT_TRUE(soundPlaying(beep));
  stopSound(beep);
  EXPECT_FALSE(soundPlaying(beep));
  // Each play is recorded by its handle.
  EXPECT_EQ(headless::soundsPlayed(), (std::vector<SoundHandle>{beep}));
  EXPECT_EQ(deleteSound(beep), 0);
  EXPECT_EQ(liveSoundCount(), 0);
}

}  // namespace
