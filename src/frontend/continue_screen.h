// The continue screen after the last life of an ordinary run: "Yes" / "No",
// a ten-second countdown and the credits left. It only reports the choice;
// the screen loop spends the credit and restarts the stage.
#pragma once

namespace frontend {

// 1 = continue (only while credits are left), 2 = give up or time-out after
// the 601st frame.
int runContinue();

}  // namespace frontend
