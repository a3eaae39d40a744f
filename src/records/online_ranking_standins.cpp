// Stand-ins for the online ranking until its client exists: the start-up
// still loads the player name, and both online actions fail the way an
// unreachable server does.
#include "core/cp932_text.h"
#include "records/online_ranking.h"
#include "records/player_name.h"
#include "records/records_screen.h"

namespace records {

namespace {

void showConnectionFailure() { showMessage(2, 60, core::cp932("ｾﾂｿﾞｸｼｯﾊﾟｲ")); }

}  // namespace

void loadOnlineSettings() { loadPlayerName(); }
void uploadHighScores() { showConnectionFailure(); }
void runNetRankingView(int) { showConnectionFailure(); }

}  // namespace records
