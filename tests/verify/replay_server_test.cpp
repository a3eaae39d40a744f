// velmora-rankd with its verifiers, as run on a server: the game's upload and then its replay
// posted over loopback end verified or rejected; refused bodies store nothing; the ranking page as a
// real browser (Debian's headless chromium) renders it.
// GCC 12 under AddressSanitizer warns that std::regex's own states "may be used uninitialized"
// (a false positive inside libstdc++), which the warnings-as-errors build would stop on.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>

#include "score_store.h"
#include "support/harness.h"
#include "verify_fixture.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Letters, digits and - . _ ~ pass through, and every other byte becomes %XX in upper-case hex.
// For example, a space gives %20 and byte 0xB1 gives %B1.
std::string percentEncoded(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      // hex holds the percent sign, two hex digits and the terminator.
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The query the game sends for a first place on easy with pilot 0.
std::string queryFor(int32_t score, const std::string& name) {
  // Only the name is encoded here. The fixed tail already carries %2F for each slash, so it must
  // not go through percentEncoded again.
  return std::to_string(score) + "&" + percentEncoded(name) + "&0&60&2026%2F12%2F14&0&0";
}

class Server {
 public:
  explicit Server(std::vector<std::string> options) {
    char dir[] = "/tmp/velmora-verify-server-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, which is why the template is a writable array
    // and not a literal pointer.
    folder_ = mkdtemp(dir);
    db = folder_ + "/scores.sqlite";
    options_ = std::move(options);
  }
  ~Server() {
    // The program object goes first, before the folder holding its database is deleted.
    program_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // Starts velmora-rankd on a free loopback port; false when it did not say where it listens.
  bool start() {
    // Port 0 leaves the choice of port to the server, and start() then reads the chosen port back
    // from its output.
    std::vector<std::string> argv = {VELMORA_RANKD_BINARY_FOR_VERIFY, "--db", db, "--port", "0",
                                     "--list-max-age", "0", "--game", testsupport::generatedGameDir()};
    argv.insert(argv.end(), options_.begin(), options_.end());
    program_ = std::make_unique<verifytest::Program>(argv);
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)/");
    // Polls the output up to 200 times, 50 ms apart (about ten seconds), for the line naming the
    // port.
    for (int i = 0; i < 200; ++i) {
      std::smatch m;
      const std::string out = program_->output();
      if (std::regex_search(out, m, listening)) {
        port = std::stoi(m[1]);
        return true;
      }
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  httplib::Client client() const {
    // Each call builds a fresh client on the port that start() found, so start() must have
    // returned true first.
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30, 0);
    return c;
  }
  int upload(int32_t score, const std::string& name) {
    auto r = client().Get("/save_velmora4_v110_t.cgi?" + queryFor(score, name));
    // -1 means no response arrived at all, which cannot be confused with an HTTP status.
    return r ? r->status : -1;
  }
  int post(const std::string& query, const std::string& body) {
    auto r = client().Post("/replay_velmora4_v110.cgi?" + query, body, "application/octet-stream");
    return r ? r->status : -1;
  }
  std::string get(const std::string& path) {
    auto r = client().Get(path);
    // Any failure or non-200 status gives an empty string, which settledJson treats as not ready
    // yet.
    return r && r->status == 200 ? r->body : std::string();
  }
  // ranking.json once nothing is pending (bounded wait).
  std::string settledJson(std::chrono::seconds within) {
    std::string json;
    for (auto end = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < end;) {
      json = get("/ranking.json");
      // Stops once the body is non-empty and has no quoted "pending". If the deadline passes
      // first, the last body fetched is returned, so callers still check its content.
      if (!json.empty() && json.find("\"pending\"") == std::string::npos) break;
      std::this_thread::sleep_for(200ms);
    }
    return json;
  }

  std::string db;
  int port = 0;

 private:
  std::string folder_;
  std::vector<std::string> options_;
  std::unique_ptr<verifytest::Program> program_;
};

TEST(ReplayServer, TheTrueScoreEndsVerifiedAndAHigherClaimRejected) {
  Server server({"--uploads-per-minute", "0", "--verify-workers", "1", "--lists", "verified"});
  ASSERT_TRUE(server.start());
  const std::string& replay = verifytest::shortReplay();
  const int32_t score = verifytest::headerScore(replay);
  ASSERT_EQ(server.upload(score, "SIM"), 200);
  ASSERT_EQ(server.post(queryFor(score, "SIM"), replay), 200);
  std::string raised = replay;
  verifytest::setHeaderScore(raised, score + 1000);
  // The raised claim is uploaded and posted under its own score, so it ranks first until the
  // verdict on it comes in.
  ASSERT_EQ(server.upload(score + 1000, "SIM"), 200);
  ASSERT_EQ(server.post(queryFor(score + 1000, "SIM"), raised), 200);

  // Waits up to two minutes for both replays to leave the pending state.
  const std::string json = server.settledJson(120s);
  const std::string s = std::to_string(score), higher = std::to_string(score + 1000);
  EXPECT_NE(json.find("{\"rank\":1,\"score\":" + higher + ",\"name\":\"SIM\",\"character\":0,\"date\":\"2026/12/14\","
                      "\"status\":\"rejected\",\"reason\":\"the replay scores "),
            std::string::npos)
      << json;
  const std::smatch m = [&] {
    std::smatch found;
    // [^}]* keeps the match inside the rank 2 object, and the group captures that entry's replay
    // path.
    std::regex_search(json, found, std::regex("\"rank\":2,\"score\":" + s +
                                              ",[^}]*\"status\":\"verified\"[^}]*\"replay\":\"(replays/[0-9]+\\.dat)\""));
    return found;
  }();
  ASSERT_FALSE(m.empty()) << json;
  EXPECT_EQ(server.get("/" + m[1].str()), replay) << "the stored replay downloads as it was sent";
  // The rejected higher claim must be missing from the log, leaving only the verified line.
  EXPECT_EQ(server.get("/velmora4_v110_t_00.log"), s + ",SIM,0,60,2026/12/14\n") << "--lists verified";
}

TEST(ReplayServer, BodiesThatAreNotTheUploadsReplayAreRefusedAndNothingStored) {
  Server server({"--uploads-per-minute", "0"});
  ASSERT_TRUE(server.start());
  const std::string& replay = verifytest::shortReplay();
  const int32_t score = verifytest::headerScore(replay);
  const std::string query = queryFor(score, "SIM");
  std::string noise(replay.size(), '\0');
  // Deterministic noise: each byte is the low byte of (i * 7919) >> 3. For example, i = 1 gives
  // 989, stored as 221.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 >> 3);
  const struct {
    const char* what;
    std::string query, body;
    int status;
  } cases[] = {
      {"truncated", query, replay.substr(0, replay.size() - 100), 400},
      {"oversize", query, replay + "tail", 413},
      {"random", query, noise, 400},
      {"query claims more", queryFor(score + 1000, "SIM"), replay, 400},
      {"no query", "", replay, 400},
  };
  // The oversize body must get 413 and every other case 400.
  for (const auto& c : cases) EXPECT_EQ(server.post(c.query, c.body), c.status) << c.what;
  // Three empty tables show that no refused post created an entry.
  EXPECT_EQ(server.get("/ranking.json"),
            "{\"tables\":[{\"table\":0,\"entries\":[]},{\"table\":1,\"entries\":[]},{\"table\":2,\"entries\":[]}]}\n");
  // No replay file was stored either, so even the first replay path is absent.
  EXPECT_EQ(server.client().Get("/replays/1.dat")->status, 404);
}

// A replay may come for an entry that was never uploaded: it is recorded as an upload would be, so
// the table's bound holds (at most one entry past it until the next cut), and a replay that stands
// verified or pending is never replaced by other bytes sent in its entry's name.
TEST(ReplayServer, PostedEntriesKeepTheTablesBoundAndStandingReplaysStay) {
  Server server({"--uploads-per-minute", "0", "--keep", "2"});
  ASSERT_TRUE(server.start());
  const std::string& replay = verifytest::shortReplay();
  // Adding 100 makes all five claims, top down to top - 4, exceed what the replay really scores.
  const int32_t top = verifytest::headerScore(replay) + 100;
  // Five posts with no prior upload each record an entry, more than --keep 2 allows, which the
  // rank count below bounds.
  for (int32_t score : {top, top - 1, top - 2, top - 3, top - 4}) {
    std::string claimed = replay;
    verifytest::setHeaderScore(claimed, score);
    ASSERT_EQ(server.post(queryFor(score, "SIM"), claimed), 200) << score;
  }
  std::string junk = replay;
  verifytest::setHeaderScore(junk, top);
  // Flipping bits of the last byte keeps the size but makes junk differ from the replay already
  // standing for top.
  junk[junk.size() - 1] ^= 0x55;
  ASSERT_EQ(server.post(queryFor(top, "SIM"), junk), 200);

  const std::string json = server.get("/ranking.json");
  size_t ranks = 0;
  // Counts each "rank" key by restarting the search one character past the previous hit.
  for (size_t at = json.find("\"rank\":"); at != std::string::npos; at = json.find("\"rank\":", at + 1)) ++ranks;
  EXPECT_LE(ranks, 3u) << json;
  EXPECT_NE(json.find("{\"rank\":1,\"score\":" + std::to_string(top) + ","), std::string::npos) << json;
  const std::smatch m = [&] {
    std::smatch found;
    std::regex_search(json, found, std::regex("\"rank\":1,[^}]*\"replay\":\"(replays/[0-9]+\\.dat)\""));
    return found;
  }();
  ASSERT_FALSE(m.empty()) << json;
  std::string first = replay;
  verifytest::setHeaderScore(first, top);
  // The download must match the first post for top, with junk's changed last byte absent.
  EXPECT_EQ(server.get("/" + m[1].str()), first) << "the pending replay was not replaced";
}

TEST(ReplayServer, ReplaysCountAgainstTheUploadRate) {
  // The upload uses up the single burst allowance, so the replay posted straight after it must be
  // refused with 429.
  Server server({"--uploads-per-minute", "1", "--upload-burst", "1"});
  ASSERT_TRUE(server.start());
  const std::string& replay = verifytest::shortReplay();
  ASSERT_EQ(server.upload(verifytest::headerScore(replay), "SIM"), 200);
  EXPECT_EQ(server.post(queryFor(verifytest::headerScore(replay), "SIM"), replay), 429);
}

// Debian's chromium, or empty when it is not installed.
std::string chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    // X_OK checks that this process may execute the file; the first path that passes is used.
    if (access(path, X_OK) == 0) return path;
  }
  return {};
}

// Runs chromium headless on `url` with `extra` flags; its standard output.
std::string runChromium(const std::string& url, const std::string& extra) {
  char dir[] = "/tmp/velmora-chromium-XXXXXX";
  // A throwaway profile directory keeps each run separate, and it is removed after the run.
  const std::string profile = mkdtemp(dir);
  const std::string command = chromium() +
                              " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
                              " --disable-background-networking --disable-component-update --disable-sync"
                              " --user-data-dir=" + profile + " " + extra + " '" + url + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  std::error_code ec;
  fs::remove_all(profile, ec);
  return out;
}

TEST(RankingPageInABrowser, ShowsEachStandingAndEscapedConvertedNames) {
  // Without the browser the test is skipped, not failed.
  if (chromium().empty()) GTEST_SKIP() << "chromium is not installed";
  Server server({"--uploads-per-minute", "0"});
  {
    // Entries with each standing, written straight into the server's database before it starts.
    std::string error;
    // The store lives in an inner block so that it is destroyed before the server opens the same
    // database file.
    auto store = rankd::openSqliteStore(server.db, error);
    ASSERT_TRUE(store) << error;
    const struct {
      const char* name;
      int32_t score;
      rankd::ReplayStatus status;
      const char* reason;
    } rows[] = {{"<script>", 1203400, rankd::ReplayStatus::Verified, "the replay scores 1,203,400"},
                {"\xB1\xB2\xB3", 905000, rankd::ReplayStatus::Rejected, "the replay scores 804,000"},
                {"WAITING", 500000, rankd::ReplayStatus::Pending, ""},
                {"OLDGAME", 300000, rankd::ReplayStatus::None, ""}};
    for (const auto& r : rows) {
      const rankd::ScoreEntry e{0, r.score, r.name, 1, 60, "2026/12/14"};
      // A row with no replay is only added. The others attach a replay, and every one except the
      // pending row is then claimed and finished with its status and reason.
      if (r.status == rankd::ReplayStatus::None) {
        store->add(e);
        continue;
      }
      ASSERT_TRUE(store->attachReplay(e, std::string("replay of ") + r.name));
      if (r.status == rankd::ReplayStatus::Pending) continue;
      auto job = store->claimJob(60s);
      ASSERT_TRUE(job);
      ASSERT_TRUE(store->finishJob(*job, r.status, r.reason));
    }
  }
  ASSERT_TRUE(server.start());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/";
  const std::string dom = runChromium(url, "--dump-dom");
  ASSERT_NE(dom.find("<table"), std::string::npos) << dom;
  // The name must show only as escaped text, never as a tag in the DOM.
  EXPECT_EQ(dom.find("<script"), std::string::npos) << "the name stays text";
  EXPECT_NE(dom.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(dom.find("\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3"), std::string::npos) << "CP932 shown as UTF-8";
  for (const char* text : {"1,203,400", "verified", "pending", "rejected", "the replay scores 804,000", "no replay",
                           "IVO", "replays/1.dat", "replays/3.dat"}) {
    EXPECT_NE(dom.find(text), std::string::npos) << text;
  }
  // Only three rows attached a replay; OLDGAME was added without one, so no fourth replay link may
  // show.
  EXPECT_EQ(dom.find("replays/4.dat"), std::string::npos) << "no replay was sent for OLDGAME";

  // Kept beside the test program to be looked at: a phone-sized window.
  std::error_code ec;
  // /proc/self/exe resolves to the running test binary; on error the path is empty, so the file
  // name stays relative.
  const fs::path shot = fs::read_symlink("/proc/self/exe", ec).parent_path() / "ranking_page.png";
  // The old screenshot is removed first, so the exists check only passes if this run wrote a new
  // one.
  fs::remove(shot, ec);
  runChromium(url, "--hide-scrollbars --window-size=412,900 --screenshot=" + shot.string());
  EXPECT_TRUE(fs::exists(shot)) << shot;
}

}  // namespace
