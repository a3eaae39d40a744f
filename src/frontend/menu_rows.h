// Every vertical menu and list of the game as one row of data: how its cursor
// moves, which buttons confirm and cancel, its idle time-out and key repeat,
// and where its items and header sit. The screens' loops read their row; a
// change here is a change of how the menu plays.
#pragma once

#include "frontend/menu.h"
#include "frontend/selection_screens.h"

namespace frontend {

// The title's six items; any input restarts the countdown to the demonstration.
constexpr int kTitleIdleFrames = 480;
constexpr MenuRules kTitleMenu = {.idleFrames = kTitleIdleFrames, .timerReset = TimerReset::AnyInput, .baseY = 328};

// Left and right choose the pilot; a move restarts the countdown.
constexpr MenuRules kCharacterMenu = {.axis = MenuAxis::Horizontal,
                                      .idleFrames = kCharacterIdleFrames,
                                      .timerReset = TimerReset::OnMove,
                                      .header = "ｷｬﾗｦｴﾗﾝﾃﾞﾈ"};

constexpr MenuRules kDifficultyMenu = {
    .idleFrames = kDifficultyIdleFrames, .timerReset = TimerReset::OnMove, .header = "ﾅﾝｲﾄﾞｾﾝﾀｸ"};

// The highlighted stage is taken after the idle time, moves or not.
constexpr MenuRules kStageSelectMenu = {.idleFrames = kStageSelectIdleFrames,
                                        .timerReset = TimerReset::Never,
                                        .baseY = 128,
                                        .header = "StageSelect",
                                        .headerY = 128 - 64};

constexpr MenuRules kSoundModeMenu = {.header = "ｻｳﾝﾄﾞﾓｰﾄﾞ"};

// Any button confirms: on an action row the button pressed is the new binding.
constexpr MenuRules kKeyConfigMenu = {
    .confirm = MenuConfirm::AnyButton, .baseY = 288, .rowStep = 32, .header = "ｷｰｺﾝﾌｨｸﾞ", .headerY = 64};

// Bomb leaves, but the screen tests it itself: after left and right, which
// change the row's value and may lock the input first.
constexpr MenuRules kConfigMenu = {.itemX = 132, .baseY = 248, .header = "ｺﾝﾌｨｸﾞ", .headerX = 132};

// Input never restarts the countdown; the screen runs it itself, since the
// time-out is seen after the frame has ended.
constexpr MenuRules kContinueMenu = {.baseY = 240, .header = "Continue", .headerY = 176};

// The replay slot lists: the exit row, then the eight slots.
constexpr MenuRules kReplayLoadMenu = {.baseY = 160, .header = "ﾘﾌﾟﾚｲ ﾛｰﾄﾞ", .headerY = 64};
constexpr MenuRules kReplaySaveMenu = {.baseY = 160, .header = "ﾘﾌﾟﾚｲ ｾｰﾌﾞ", .headerY = 64};

// The ranking menu: five rows, left and right choose among easy, normal and
// hard; shot (among other buttons) acts and bomb leaves, neither in the frame
// of a move.
constexpr MenuRules kRankingMenu = {.confirm = MenuConfirm::ShotHeld,
                                    .cancel = MenuCancel::BombHeld,
                                    .buttonsAfterMove = false,
                                    .sideCount = 3,
                                    .baseY = 348};

// The ranking viewer: a hundred places, 25 shown; the cursor stops at both
// ends, a held key repeats every frame after half a second, left and right
// switch among the nine tables; one key acts per frame, bomb before shot.
constexpr MenuRules kRankingViewerMenu = {.confirm = MenuConfirm::ShotHeld,
                                          .cancel = MenuCancel::BombHeld,
                                          .ends = MenuEnds::Clamp,
                                          .moves = MenuMoves::FirstOnly,
                                          .buttonsAfterMove = false,
                                          .cancelFirst = true,
                                          .sideCount = 9,
                                          .repeatAfter = 30,
                                          .pageRows = 25};
// The same for one fixed table (the online lists): left and right do nothing.
constexpr MenuRules kFixedRankingViewerMenu = [] {
  MenuRules rules = kRankingViewerMenu;
  rules.sideCount = 0;
  return rules;
}();

}  // namespace frontend
