// velmora-audio: renders the game's sound effects and music from content/audio.
//
//   velmora-audio --content content/audio --out game/sound [--cache FILE] [--jobs N]
//       writes every effect (wav_*.wav) and every piece (ogg_*.ogg); with --cache,
//       files whose sources did not change since the last run are left alone.
//   velmora-audio --content content/audio --preview NAME --out x.wav
//       renders one piece (ogg_title), one effect (wav_hit) or one instrument
//       (@lead, played as a short phrase) to a WAV file to listen to; with
//       --solo TRACK only that track of the piece, at its level in the mix.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "audio_files.h"
#include "common/cli.h"
#include "patch.h"
#include "render.h"
#include "score.h"

namespace fs = std::filesystem;
using namespace audio;

namespace {

constexpr float kOggQuality = 0.4f;

std::string readFile(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// 64-bit FNV-1a. The second argument lets hashes chain, so fnv(b, fnv(a)) covers both texts in
// order.
uint64_t fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Denormal numbers in decaying tails slow the filters down badly; flush them.
void flushDenormals() {
#if defined(__SSE__) || defined(__x86_64__)
  // 0x8040 sets the flush-to-zero and denormals-are-zero bits of MXCSR. That register belongs to
  // the calling thread, so every worker calls this itself.
  _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
}

struct Content {
  fs::path dir;
  std::string effectsText, instrumentsText;
  std::map<std::string, Patch> effects;      // wav_* sections
  std::map<std::string, Patch> instruments;
  std::map<std::string, fs::path> scores;    // ogg_* -> .mml file

  // Reads both patch texts and lists every .mml file in music/ under its name without extension.
  // Any missing file or folder throws, and main reports it.
  static Content load(const fs::path& dir) {
    Content c;
    c.dir = dir;
    c.effectsText = readFile(dir / "effects.txt");
    c.instrumentsText = readFile(dir / "instruments.txt");
    c.effects = readPatches(c.effectsText, "effects.txt");
    c.instruments = readPatches(c.instrumentsText, "instruments.txt");
    for (const auto& entry : fs::directory_iterator(dir / "music"))
      if (entry.path().extension() == ".mml") c.scores[entry.path().stem().string()] = entry.path();
    return c;
  }
};

Score loadScore(const Content& c, const std::string& name) {
  return parseScore(readFile(c.scores.at(name)), "music/" + name + ".mml");
}

std::mutex printMutex;
// The lock keeps lines from worker threads whole, and the flush shows each line as soon as it is
// printed.
void report(const std::string& line) {
  std::lock_guard<std::mutex> lock(printMutex);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string describe(const std::string& file, double seconds, const Levels& l, double took) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "  %-22s %7.2f s  peak %6.1f dBFS  rms %6.1f dBFS  (%.1f s)", file.c_str(), seconds,
                l.peakDb, l.rmsDb, took);
  return buf;
}

// One unit of work: the outputs it writes and a hash of everything they come from.
struct Job {
  std::string name;
  std::vector<std::string> outputs;
  uint64_t sourceHash = 0;
  double weight = 0.0;  // expected cost, larger jobs start first
  std::function<void()> run;
};

struct Cache {
  std::map<std::string, std::pair<std::string, uintmax_t>> entries;  // output -> (hash, size)

  // Each line holds an output name, its source hash in hex and its size. A missing cache file
  // yields an empty cache, and reading stops at the first malformed line.
  static Cache load(const fs::path& path) {
    Cache c;
    std::ifstream f(path);
    std::string name, hash;
    uintmax_t size = 0;
    while (f >> name >> hash >> size) c.entries[name] = {hash, size};
    return c;
  }
  // A job is fresh only when every one of its outputs is listed, still exists, and matches both
  // the current source hash and the recorded size. A deleted or replaced file is therefore
  // rendered again.
  bool fresh(const Job& job, const fs::path& outDir) const {
    for (const auto& out : job.outputs) {
      auto it = entries.find(out);
      std::error_code ec;
      uintmax_t size = fs::file_size(outDir / out, ec);
      if (it == entries.end() || ec || it->second.first != hex(job.sourceHash) || it->second.second != size)
        return false;
    }
    return true;
  }
  void record(const Job& job, const fs::path& outDir) {
    for (const auto& out : job.outputs) entries[out] = {hex(job.sourceHash), fs::file_size(outDir / out)};
  }
  void save(const fs::path& path) const {
    std::ofstream f(path, std::ios::trunc);
    for (const auto& [name, v] : entries) f << name << ' ' << v.first << ' ' << v.second << '\n';
  }
};

int generate(const Content& content, const fs::path& outDir, const std::string& cachePath, int jobCount) {
  fs::create_directories(outDir);
  // Any change to the generator itself renders everything again.
  uint64_t toolHash = fnv(readFile("/proc/self/exe"));

  std::vector<Job> jobs;
  {
    // All effects form a single job hashed over effects.txt, so changing one effect renders every
    // effect again. The outputs list still names each file for the cache check.
    Job j;
    j.name = "effects";
    for (const auto& [name, patch] : content.effects) j.outputs.push_back(name + ".wav");
    j.sourceHash = fnv(content.effectsText, toolHash);
    j.weight = 5.0;
    j.run = [&content, outDir] {
      for (const auto& [name, patch] : content.effects) {
        auto t0 = std::chrono::steady_clock::now();
        std::vector<float> samples = renderEffect(patch);
        writeWav((outDir / (name + ".wav")).string(), {&samples});
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        report(describe(name + ".wav", static_cast<double>(samples.size()) / kSampleRate, measure(samples), took));
      }
    };
    jobs.push_back(std::move(j));
  }
  for (const auto& [name, path] : content.scores) {
    Job j;
    j.name = name;
    j.outputs.push_back(name + ".ogg");
    std::string text = readFile(path);
    // A piece's hash chains the tool, instruments.txt and its own score, so any instrument change
    // renders every piece again.
    j.sourceHash = fnv(text, fnv(content.instrumentsText, toolHash));
    Score score = parseScore(text, "music/" + name + ".mml");  // fail early, before any work
    j.weight = score.seconds();
    // content is captured by reference, which holds because the threads are joined before generate
    // returns; the parsed score is copied into the job.
    j.run = [&content, outDir, name = name, score] {
      auto t0 = std::chrono::steady_clock::now();
      Stereo audio = renderScore(score, content.instruments);
      // The serial comes from the piece name, masked to 31 bits so it stays a non-negative int and
      // is the same on every run.
      writeOgg((outDir / (name + ".ogg")).string(), audio, score.title, static_cast<int>(fnv(name) & 0x7FFFFFFF),
               kOggQuality);
      double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      report(describe(name + ".ogg", static_cast<double>(audio.frames()) / kSampleRate, measure(audio), took));
    };
    jobs.push_back(std::move(j));
  }

  // Without --cache, every job runs.
  Cache cache = cachePath.empty() ? Cache{} : Cache::load(cachePath);
  std::vector<Job*> todo;
  for (auto& j : jobs)
    if (cachePath.empty() || !cache.fresh(j, outDir)) todo.push_back(&j);
  // Longest jobs go first, so a long piece does not start last and leave the other threads idle at
  // the end.
  std::sort(todo.begin(), todo.end(), [](const Job* a, const Job* b) { return a->weight > b->weight; });
  if (todo.empty()) {
    report("velmora-audio: all " + std::to_string(jobs.size()) + " sound sources unchanged");
    return 0;
  }
  report("velmora-audio: rendering " + std::to_string(todo.size()) + " of " + std::to_string(jobs.size()) +
         " sound sources on " + std::to_string(jobCount) + " threads");

  std::atomic<size_t> next{0};
  std::vector<std::string> errors;
  std::vector<bool> done(todo.size(), false);
  auto worker = [&] {
    flushDenormals();
    // Each worker takes the next unclaimed index from the shared counter until the list runs out,
    // so each job runs once.
    for (size_t i; (i = next++) < todo.size();) {
      try {
        todo[i]->run();
        done[i] = true;
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(printMutex);
        errors.push_back(todo[i]->name + ": " + e.what());
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < jobCount; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  // Only jobs that finished are recorded, so a failed one renders again on the next run. Entries
  // of jobs not run this time are kept as loaded.
  if (!cachePath.empty()) {
    for (size_t i = 0; i < todo.size(); ++i)
      if (done[i]) cache.record(*todo[i], outDir);
    cache.save(cachePath);
  }
  for (const auto& e : errors) std::fprintf(stderr, "velmora-audio: %s\n", e.c_str());
  return errors.empty() ? 0 : 1;
}

int preview(const Content& content, std::string name, const std::string& solo, const fs::path& out) {
  flushDenormals();
  for (const char* ext : {".wav", ".ogg", ".mml"})
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) name.resize(name.size() - 4);
  // Effects are looked up first, then an @ instrument, then a piece.
  if (auto it = content.effects.find(name); it != content.effects.end()) {
    std::vector<float> samples = renderEffect(it->second);
    writeWav(out.string(), {&samples});
    report(describe(name, static_cast<double>(samples.size()) / kSampleRate, measure(samples), 0.0));
    return 0;
  }
  Score score;
  if (!name.empty() && name[0] == '@') {
    // An instrument alone: a rising phrase, a held chord, then a few low notes; a
    // drum of the kit is played as a short rhythm instead.
    std::string text = "title = " + name + "\ntempo = 110\ntrack: " + name +
                       " o4 l8 c d e g > c < g e d | c2 {C} *2 | o2 l4 c g > c < g | c1\n";
    // A minimal score is parsed only to read its kit, which maps each letter to a patch. When the
    // instrument is one of those patches, the drum rhythm replaces the phrase.
    const auto kit = parseScore("track: @x c1\n", "preview").kit;
    for (const auto& [letter, patch] : kit)
      if (patch == name.substr(1))
        text = "title = " + name + "\ntempo = 110\nkit = " + letter + ":" + patch + "\ntrack: @drums l8 " +
               letter + " " + letter + " " + letter + " " + letter + " " + letter + "4 " + letter + "4 | " + letter +
               "1\n";
    score = parseScore(text, "preview");
  } else if (content.scores.count(name)) {
    score = loadScore(content, name);
  } else {
    std::fprintf(stderr, "velmora-audio: no effect, piece or instrument named \"%s\"\n", name.c_str());
    return 1;
  }
  double gain = 0.0;
  // This render stores a value in gain, and that value is passed back in for the solo render
  // below.
  Stereo audio = renderScore(score, content.instruments, 0.0, &gain);
  if (!solo.empty()) {
    // One track alone, at the level it has in the full mix.
    auto track = std::find(score.tracks.begin(), score.tracks.end(), solo);
    if (track == score.tracks.end()) {
      std::fprintf(stderr, "velmora-audio: %s has no track \"%s\"\n", name.c_str(), solo.c_str());
      return 1;
    }
    int index = static_cast<int>(track - score.tracks.begin());
    std::erase_if(score.events, [index](const NoteEvent& e) { return e.track != index; });
    audio = renderScore(score, content.instruments, gain);
  }
  writeWav(out.string(), {&audio.left, &audio.right});
  report(describe(name, static_cast<double>(audio.frames()) / kSampleRate, measure(audio), 0.0));
  return 0;
}

constexpr const char* kTool = "velmora-audio";
constexpr const char* kUsage =
    "usage: velmora-audio --content DIR --out DIR [--cache FILE] [--jobs N]\n"
    "       velmora-audio --content DIR --preview NAME [--solo TRACK] --out FILE.wav\n"
    "       velmora-audio --help\n"
    "NAME is a piece (ogg_stage_01), an effect (wav_hit) or an instrument (@lead).\n";

}  // namespace

int main(int argc, char** argv) {
  if (cli::printHelpIfAsked(argc, argv, kUsage)) return 0;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string contentDir, outPath, cachePath, previewName, solo;
  // The default thread count is the hardware count capped at four; a reported count of 0 still
  // gives one thread.
  int jobCount = static_cast<int>(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option and moves i past it; an option at the end of the command
    // line without a value is refused.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) cli::fail(kTool, a + " needs a value");
      return argv[++i];
    };
    if (a == "--content") contentDir = value();
    else if (a == "--out") outPath = value();
    else if (a == "--cache") cachePath = value();
    else if (a == "--preview") previewName = value();
    else if (a == "--solo") solo = value();
    else if (a == "--jobs") jobCount = static_cast<int>(cli::number(kTool, a, value(), 1, 64));
    else cli::fail(kTool, "unknown option " + a);
  }
  if (contentDir.empty()) cli::fail(kTool, "--content DIR is needed");
  if (outPath.empty()) cli::fail(kTool, "--out is needed");
  cli::requireExisting(kTool, contentDir);
  try {
    Content content = Content::load(contentDir);
    // With --preview, --out names a WAV file; otherwise it is the output folder, which generate
    // creates when missing.
    if (!previewName.empty()) return preview(content, previewName, solo, outPath);
    return generate(content, outPath, cachePath, jobCount);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-audio: %s\n", e.what());
    return 1;
  }
}
