// Fault injection for the crash-safe writer (writeFileAtomic), for tests only:
// compiled in always, inert unless a test sets a hook.
#pragma once

#include <cstddef>

namespace platform {

// The hook is asked before each step of writeFileAtomic (for Write, before
// every write call, with `limit` the bytes about to be written, which the hook
// may lower to make the call short). Returning 0 lets the step run; an errno
// value (ENOSPC, EIO, ...) makes it fail as the system would.
enum class WriteStep { Open, Write, Flush, Close, Rename, FolderFlush };
using WriteFaultHook = int (*)(WriteStep step, size_t* limit);
void setWriteFaultHook(WriteFaultHook hook);

}  // namespace platform
