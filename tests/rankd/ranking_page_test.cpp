// The ranking page and ranking.json as rendered from stored entries: names converted from CP932
// and escaped, each replay's standing, links only to replays that exist.
#include <gtest/gtest.h>

#include "ranking_page.h"

namespace {

// Builds a ranked row with the other fields fixed (board 0, character 2, fps 60, one date), so the
// tests vary only id, score, name and replay standing.
rankd::RankedEntry ranked(int64_t id, int32_t score, std::string name, rankd::ReplayStatus status,
                          std::string reason = "") {
  rankd::RankedEntry r;
  r.id = id;
  r.entry = {0, score, std::move(name), 2, 60, "2026/12/14"};
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

TEST(RankingPage, NamesComeOutAsEscapedUtf8) {
  const struct {
    std::string cp932, utf8;
  } cases[] = {
      {"ABC", "ABC"},
      {"\xB1\xB2", "\xEF\xBD\xB1\xEF\xBD\xB2"},         // half-width katakana
      {"\x83\x41", "\xE3\x82\xA2"},                      // a full-width katakana
      {"A\x81", "A\xEF\xBF\xBD"},                        // a lead byte cut short
      {"\xFF" "B", "\xEF\xBF\xBD" "B"},                  // not CP932 at all
  };
  // A two-byte sequence cut short or a byte outside CP932 becomes U+FFFD (EF BF BD), and the ASCII
  // around it is kept.
  for (const auto& c : cases) EXPECT_EQ(rankd::cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
  EXPECT_EQ(rankd::htmlEscape("<script>&\"'"), "&lt;script&gt;&amp;&quot;&#39;");
  EXPECT_EQ(rankd::jsonEscape("a\"b\\c\n"), "a\\\"b\\\\c\\u000a");
  // Commas go every three digits from the right: 1203400 gives 1,203,400, and 999 gets none.
  EXPECT_EQ(rankd::groupedNumber(1203400), "1,203,400");
  EXPECT_EQ(rankd::groupedNumber(999), "999");
}

TEST(RankingPage, TablesShowEachReplaysStandingAndLinkOnlyStoredReplays) {
  rankd::RankedTables tables;
  tables[0] = {ranked(7, 1203400, "<script>", rankd::ReplayStatus::Verified, "the replay scores 1,203,400"),
               ranked(9, 900, "\xB1", rankd::ReplayStatus::Rejected, "the replay scores 800"),
               ranked(3, 500, "OLD", rankd::ReplayStatus::None)};
  tables[2] = {ranked(11, 40, "P", rankd::ReplayStatus::Pending)};
  const std::string page = rankd::renderRankingPage(tables);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("\xEF\xBD\xB1"), std::string::npos);
  EXPECT_NE(page.find("1,203,400"), std::string::npos);
  // Rejected replays are linked just like verified ones; only the ReplayStatus::None entry has no
  // replay to point at.
  EXPECT_NE(page.find("href=\"replays/7.dat\""), std::string::npos);
  EXPECT_NE(page.find("href=\"replays/9.dat\""), std::string::npos);
  EXPECT_EQ(page.find("replays/3.dat"), std::string::npos) << "no replay was sent for it";
  EXPECT_NE(page.find("the replay scores 800"), std::string::npos);
  // Any "http" would mean an absolute link, so its absence shows the page loads nothing from
  // elsewhere.
  EXPECT_EQ(page.find("http"), std::string::npos) << "no outside assets";

  const std::string json = rankd::renderRankingJson(tables);
  // The name stays as the raw "<script>" because only JSON escaping applies here, and ranks start
  // at 1.
  EXPECT_NE(json.find("{\"table\":0,\"entries\":[{\"rank\":1,\"score\":1203400,\"name\":\"<script>\",\"character\":2,"
                      "\"date\":\"2026/12/14\",\"status\":\"verified\",\"reason\":\"the replay scores 1,203,400\","
                      "\"replay\":\"replays/7.dat\"}"),
            std::string::npos)
      << json;
  // An entry with no replay has no "replay" key: the object closes right after the empty reason.
  EXPECT_NE(json.find("\"name\":\"OLD\",\"character\":2,\"date\":\"2026/12/14\",\"status\":\"none\",\"reason\":\"\"}"),
            std::string::npos);
  // Table 1 got no entries but still appears as an empty array.
  EXPECT_NE(json.find("{\"table\":1,\"entries\":[]}"), std::string::npos);
  // Table 2's single entry is rank 1, not 4, so ranks restart in each table.
  EXPECT_NE(json.find("\"rank\":1,\"score\":40"), std::string::npos) << "ranks count per table";
}

}  // namespace
