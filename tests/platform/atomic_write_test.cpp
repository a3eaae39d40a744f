// The crash-safe writer under injected failures at each step and under a
// writing process killed at many points: the file always holds its old or its
// new content, and the game's readers accept it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "core/save_data.h"
#include "records/replay_file.h"
#include "platform/write_faults.h"
#include "support/harness.h"

namespace {

using platform::WriteStep;

// What the hook does: fail `failStep` with `error` on its `failCall`-th call
// (counting from 1), and cut every write call to at most `chunk` bytes.
struct Fault {
  WriteStep failStep = WriteStep::Open;
  int failCall = 0;  // 0: never fail
  int error = 0;
  size_t chunk = 0;  // 0: no cut
  int calls = 0;     // calls seen for failStep
  int killAt = 0;    // SIGKILL this process at the killAt-th call of any step
  int allCalls = 0;
};
Fault fault;

int faultHook(WriteStep step, size_t* limit) {
  if (fault.killAt != 0 && ++fault.allCalls == fault.killAt) ::raise(SIGKILL);
  if (step == WriteStep::Write && fault.chunk != 0 && *limit > fault.chunk) *limit = fault.chunk;
  if (step == fault.failStep && ++fault.calls == fault.failCall) return fault.error;
  return 0;
}

class AtomicWriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    fault = {};
    platform::setWriteFaultHook(faultHook);
  }
  void TearDown() override { platform::setWriteFaultHook(nullptr); }

  // Files in save\ other than `keep` (left-over temporary files).
  int strayFiles(const std::string& keep) const {
    int stray = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.host("save")))
      stray += entry.path().filename() != keep;
    return stray;
  }

  testsupport::TempGameFolder folder;
  testsupport::HeadlessSession session{folder.path()};
};

std::vector<uint8_t> saveBytes(int32_t hours) {
  core::resetSaveData();
  core::saveData.playHours = hours;
  core::saveData.checkValue = core::saveDataCheckValue(core::saveData);
  return core::encodeSaveData(core::saveData);
}

TEST_F(AtomicWriteTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    WriteStep step;
    int failCall;
    int error;
    size_t chunk;
    bool succeeds;
  };
  const Case cases[] = {
      {"cannot create the temporary", WriteStep::Open, 1, EACCES, 0, false},
      {"disk full at once", WriteStep::Write, 1, ENOSPC, 0, false},
      {"disk full after a short write", WriteStep::Write, 2, ENOSPC, 100, false},
      {"failed flush", WriteStep::Flush, 1, EIO, 0, false},
      {"failed close", WriteStep::Close, 1, EIO, 0, false},
      {"failed rename", WriteStep::Rename, 1, EXDEV, 0, false},
      {"short writes only", WriteStep::Open, 0, 0, 7, true},
      {"folder flush fails after the rename", WriteStep::FolderFlush, 1, EIO, 0, true},
  };
  const std::vector<uint8_t> oldBytes = saveBytes(1);
  const std::vector<uint8_t> newBytes = saveBytes(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write(core::kSaveDataPath, oldBytes);
    fault = {c.step, c.failCall, c.error, c.chunk};
    EXPECT_EQ(platform::writeFileAtomic(core::kSaveDataPath, newBytes.data(), newBytes.size()), c.succeeds);
    EXPECT_EQ(folder.read(core::kSaveDataPath), c.succeeds ? newBytes : oldBytes);
    EXPECT_EQ(strayFiles("config_v111.dat"), 0);
  }
}

TEST_F(AtomicWriteTest, AFailedWriteOfANewFileLeavesNoFile) {
  fault = {WriteStep::Write, 1, ENOSPC};
  EXPECT_FALSE(platform::writeFileAtomic("save\\key.dat", "12345678", 8));
  EXPECT_FALSE(folder.exists("save\\key.dat"));
}

// Runs `write` in a child process; returns true when the child was killed.
template <typename Write>
bool runChild(Write write) {
  const pid_t child = ::fork();
  if (child == 0) {
    write();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Kills the writer at every step it takes (every write call cut to `chunk`
// bytes), then checks the file after each kill. Returns the kill points tried.
template <typename Write, typename Check>
int killAtEveryStep(size_t chunk, Write write, Check check) {
  int point = 1;
  for (;; ++point) {
    fault = {};
    fault.chunk = chunk;
    fault.killAt = point;
    const bool killed = runChild(write);
    check();
    if (!killed) break;
  }
  return point - 1;
}

TEST_F(AtomicWriteTest, SaveDataKilledAtEveryStepIsOldOrNewAndLoads) {
  const std::vector<uint8_t> oldBytes = saveBytes(1);
  const std::vector<uint8_t> newBytes = saveBytes(2);
  folder.write(core::kSaveDataPath, oldBytes);
  const int points = killAtEveryStep(
      64, [] { core::writeSaveData(); },  // saveData holds the new record
      [&] {
        const std::vector<uint8_t> now = folder.read(core::kSaveDataPath);
        ASSERT_TRUE(now == oldBytes || now == newBytes);
        core::SaveData read{};
        EXPECT_EQ(core::decodeSaveData(now, read), core::SaveDataRead::Valid);
      });
  EXPECT_GE(points, 10);  // open, 7 writes, flush, close, rename, folder flush
  EXPECT_EQ(folder.read(core::kSaveDataPath), newBytes);
  // The game starts with it: no damaged-file reset.
  core::resetSaveData();
  core::loadSaveData();
  EXPECT_EQ(core::saveData.playHours, 2);
}

TEST_F(AtomicWriteTest, ReplayKilledAtEveryStepIsOldOrNewAndReads) {
  static records::ReplayRecord oldRecord, newRecord, read;
  records::clearReplay(oldRecord);
  records::clearReplay(newRecord);
  newRecord.score = 777;
  for (int f = 0; f < 5000; ++f) newRecord.inputs[f] = static_cast<uint8_t>(f);
  const std::string path = records::replaySlotPath(3);
  ASSERT_TRUE(records::writeReplayFile(path.c_str(), oldRecord));
  const int points = killAtEveryStep(
      16384, [&] { records::writeReplayFile(path.c_str(), newRecord); },
      [&] {
        records::ReplayRead result{};
        ASSERT_TRUE(records::readReplayFile(path.c_str(), read, &result));
        EXPECT_EQ(result, records::ReplayRead::Ok);
        EXPECT_TRUE(read.score == 0 || read.score == 777);
        EXPECT_EQ(read.inputs[4999], read.score == 0 ? 0 : static_cast<uint8_t>(4999));
      });
  EXPECT_GE(points, 18);  // 14 write calls of a 216068-byte file and the other steps
}

// Kills at moments chosen by the clock rather than by step: a child rewrites
// the save data over and over, alternating two records, and is killed after a
// random delay.
TEST_F(AtomicWriteTest, SaveDataKilledAtRandomMomentsIsAlwaysWhole) {
  platform::setWriteFaultHook(nullptr);
  const std::vector<uint8_t> a = saveBytes(1);
  const std::vector<uint8_t> b = saveBytes(2);
  folder.write(core::kSaveDataPath, a);
  std::mt19937 random(21);
  for (int round = 0; round < 60; ++round) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (int32_t hours = 1;; hours = 3 - hours) {
        const std::vector<uint8_t> bytes = saveBytes(hours);
        platform::writeFileAtomic(core::kSaveDataPath, bytes.data(), bytes.size());
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::vector<uint8_t> now = folder.read(core::kSaveDataPath);
    ASSERT_TRUE(now == a || now == b) << "round " << round;
  }
}

}  // namespace
