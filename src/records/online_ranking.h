// The online ranking as the ranking menu and the start-up call it: the
// server's address, the upload of the first places and the downloaded lists.
#pragma once

namespace records {

// Start-up: the server address, then the player name.
void loadOnlineSettings();
// Sends the first place of the easy, normal and hard tables.
void uploadHighScores();
// Downloads table 0..2 from the server and shows it in the viewer.
void runNetRankingView(int table);

}  // namespace records
