// Stand-ins for the dialogue and banner objects (boss dialogue), which are not
// built yet: no message is ever created, so the world is never held for one.
// Their owner deletes these when it builds the real ones.
#include "stage/object_steps.h"

namespace enemy {

void updateMessages() {}
void clearMessages() {}
void drawMessages() {}

}  // namespace enemy
