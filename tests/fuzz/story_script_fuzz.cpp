// A story scene's script on arbitrary bytes: read, then every page assembled
// and every picture line parsed, as the scene player does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontend/story_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static frontend::StoryScript script;
  frontend::readStoryScript(data, size, script);
  if (script.storedCount < 0 || script.storedCount > frontend::kStoryStoredLines) std::abort();
  for (int i = 0; i < script.storedCount; ++i) {
    if (script.length[i] < 0 || script.length[i] > frontend::kStoryLineBytes) std::abort();
    frontend::StoryPictureLine picture;
    if (frontend::isStoryTag(script, i, 'g')) frontend::parseStoryPictureLine(script.lines[i], picture);
  }
  frontend::StoryCursor cursor;
  frontend::StoryPage page;
  // Each page takes at least one stored line, so a script has at most 256.
  for (int pages = 0; frontend::assembleStoryPage(script, cursor, page); ++pages) {
    if (pages > frontend::kStoryStoredLines || page.lineCount < 0 || page.lineCount > frontend::kStoryPageLines) std::abort();
    for (int l = 0; l < page.lineCount; ++l)
      if (page.line[l] < 0 || page.line[l] >= script.storedCount) std::abort();
    if (cursor.linesConsumed <= cursor.pageStart) std::abort();
    cursor.pageStart = cursor.linesConsumed;
  }
  return 0;
}
