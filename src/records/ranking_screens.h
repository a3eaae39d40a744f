// The ranking screens: the menu from the title, the scrolling viewer of one
// table and the per-stage breakdown of one entry.
#pragma once

#include "records/ranking_store.h"

namespace records {

// The title's ranking menu: local viewer, reset, online view and upload.
void runRankingMenu();
// The viewer of `table` in `store`. With fixedTable the table cannot be
// switched and shot leaves (the online lists); without it shot opens the
// breakdown of the cursor's entry.
void runRankingViewer(const RankingStore& store, int table, int fixedTable);
// The breakdown of one entry: six stage boxes and the run's totals.
void runBreakdown(const RankingStore& store, int table, int entry);

// The viewer's input: the first matching key acts; a held key repeats every
// frame after half a second.
struct ViewerState {
  int table = 0;
  int cursor = 0;  // 0..99, no wrap
  bool fixedTable = false;
  bool locked = true;
  int held = 0;  // frames the current keys have been held
};
enum class ViewerAction { None, Leave, Breakdown };
ViewerAction viewerStep(ViewerState& state, int pad);

// Captions: the table ("ｶﾝﾀﾝ".. "ｽｺｱｱﾀｯｸ 6ﾒﾝ", empty outside 0..8) and the
// character ("PELLAND".., three spaces outside 0..5), as CP932 bytes.
const char* rankingTableCaption(int table);
const char* rankingCharacterCaption(int character);

}  // namespace records
