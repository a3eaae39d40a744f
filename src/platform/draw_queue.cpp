/*
 * Holds the frame's draw commands in one process-wide list and replays them into a pixel buffer on
 * demand. drawQueued either draws the whole list in one pass, or, with two threads wanted and at
 * least 16 commands, lets a BandWorker draw band 1 of 2 while the calling thread draws band 0. It
 * waits for the worker before clearing the list. Each command is dispatched by drawCommand with
 * the band and the command's reference flag in its Target.
 */
#include "platform/draw_queue.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace platform::raster {

namespace {

void drawCommand(const Target& t, const DrawCommand& c) {
  switch (c.op) {
    case DrawCommand::Op::Clear:
      clear(t);
      break;
    case DrawCommand::Op::Sprite:
      sprite(t, c.state, c.picture, c.x, c.y, c.transparent);
      break;
    case DrawCommand::Op::RotatedSprite:
      rotatedSprite(t, c.state, c.picture, c.x, c.y, c.scale, c.angle, c.transparent, c.mirror);
      break;
    case DrawCommand::Op::Box:
      box(t, c.state, c.x, c.y, c.x2, c.y2, c.colour, c.filled);
      break;
    case DrawCommand::Op::Line:
      line(t, c.state, c.x, c.y, c.x2, c.y2, c.colour, c.thickness);
      break;
    case DrawCommand::Op::Argb:
      argb(t, c.state, c.argb.data(), c.x2, c.y2, c.x2, c.x, c.y);
      break;
  }
}

void drawBand(const std::vector<DrawCommand>& commands, uint32_t* pixels, Band band) {
  for (const DrawCommand& c : commands) drawCommand(Target{pixels, band, c.reference}, c);
}

// The second drawing thread: waits for a frame's list, draws band 1 of 2. It
// lives until the process ends.
class BandWorker {
public:
  // The pid taken here lets ours() tell, after a fork, that this worker's thread exists only in
  // the parent.
  BandWorker() : pid_(getpid()), thread_([this] { run(); }) {}
  // A forked child has only the thread that forked: no worker of its own.
  bool ours() const { return pid_ == getpid(); }
  // The caller must keep the list and the buffer alive until wait() returns.
  void start(const std::vector<DrawCommand>* commands, uint32_t* pixels) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      commands_ = commands;
      pixels_ = pixels;
      busy_ = true;
    }
    wake_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
  }

private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return busy_; });
      // The lock is released while drawing, so start and wait do not block on the draw.
      lock.unlock();
      drawBand(*commands_, pixels_, Band{1, 2});
      lock.lock();
      busy_ = false;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::vector<DrawCommand>* commands_ = nullptr;
  uint32_t* pixels_ = nullptr;
  bool busy_ = false;
  pid_t pid_;
  std::thread thread_;  // last, so it starts after the fields it reads
};

std::vector<DrawCommand>& queue() {
  static std::vector<DrawCommand> commands;
  return commands;
}

}  // namespace

int& threadsWanted() {
  static int threads = [] {
    // Any value of 2 or more means two threads; anything else means one.
    if (const char* set = std::getenv("VELMORA_DRAW_THREADS")) return std::atoi(set) >= 2 ? 2 : 1;
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
  }();
  return threads;
}

int drawThreads() { return threadsWanted(); }

void setDrawThreads(int threads) { threadsWanted() = threads >= 2 ? 2 : 1; }

DrawCommand& queuedCommand() { return queue().emplace_back(); }

void drawQueued(uint32_t* pixels) {
  std::vector<DrawCommand>& commands = queue();
  if (commands.empty()) return;
  // A few commands are not worth waking the second thread for.
  constexpr size_t kWorthSharing = 16;
  static BandWorker* worker = nullptr;
  // Created on first need and never deleted.
  if (drawThreads() >= 2 && !worker) worker = new BandWorker;
  if (drawThreads() < 2 || !worker->ours() || commands.size() < kWorthSharing) {
    drawBand(commands, pixels, Band{});
  } else {
    worker->start(&commands, pixels);
    drawBand(commands, pixels, Band{0, 2});
    worker->wait();
  }
  // Cleared only after both bands finish, since the worker reads this same vector.
  commands.clear();
}

void dropQueued() { queue().clear(); }

}  // namespace platform::raster
