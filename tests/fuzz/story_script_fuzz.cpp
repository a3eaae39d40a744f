// A story scene's script on arbitrary bytes: read, then every page assembled
// and every picture line parsed, as the scene player does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontend/story_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static stage::StoryScript script;
  stage::readStoryScript(data, size, script);
  if (script.storedCount < 0 || script.storedCount > stage::kStoryStoredLines) std::abort();
  for (int i = 0; i < script.storedCount; ++i) {
    if (script.length[i] < 0 || script.length[i] > stage::kStoryLineBytes) std::abort();
    stage::StoryPictureLine picture;
    if (stage::isStoryTag(script, i, 'g')) stage::parseStoryPictureLine(script.lines[i], picture);
  }
  stage::StoryCursor cursor;
  stage::StoryPage page;
  // Each page takes at least one stored line, so a script has at most 256.
  for (int pages = 0; stage::assembleStoryPage(script, cursor, page); ++pages) {
    if (pages > stage::kStoryStoredLines || page.lineCount < 0 || page.lineCount > stage::kStoryPageLines) std::abort();
    for (int l = 0; l < page.lineCount; ++l)
      if (page.line[l] < 0 || page.line[l] >= script.storedCount) std::abort();
    if (cursor.linesConsumed <= cursor.pageStart) std::abort();
    cursor.pageStart = cursor.linesConsumed;
  }
  return 0;
}
