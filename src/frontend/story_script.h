// A story scene's script as the scene player reads it: the file taken two
// bytes at a time into 256 stored lines, the picture lines split into their
// fields, and the pages assembled from the stored lines.
//
// Script format (CP932, every line ended by CR LF):
//   text line   double-byte characters only; cut into stored lines of 20
//               characters (21 when the 21st is one of ！「」。、…)
//   #w          end of page: show it and wait for the player
//   #e          end of scene; text gathered since the last page end is dropped
//   #g,path,x,y;  from here on show the next picture ("path.bmp" centred on x, y)
//   #c          clear every picture shown so far
// A tag stands at the start of its own line; any other tag has no effect.
//
// Everything here works on bytes already read, so a damaged script can only
// end a scene early: it is never read past its end or past 256 lines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frontend {

constexpr int kStoryStoredLines = 256;
constexpr int kStoryTagRestBytes = 255;          // of a tag line after "#" and its letter
constexpr int kStoryLineBytes = 2 + kStoryTagRestBytes;  // longest stored line
constexpr int kStoryPageLines = 5;
constexpr int kStoryMaxPictures = 128;
constexpr int kStoryPictureLineBytes = 31;       // longest well-formed picture line
constexpr int kStoryPicturePathBytes = kStoryPictureLineBytes;

struct StoryScript {
  char lines[kStoryStoredLines][kStoryLineBytes + 1];  // zero-terminated CP932
  int length[kStoryStoredLines];
  int storedCount;  // stored lines the file filled; the rest are not part of the scene
};

// Reads script bytes into `out` (cleared first). Reading stops after an "#e"
// line, at the end of the bytes, or when all 256 stored lines are used.
void readStoryScript(const uint8_t* bytes, size_t size, StoryScript& out);

// The fields of a picture line "#g,path,x,y;". False for a line that is not a
// picture line, has no ";" or an empty path, or is longer than 31 bytes; such a
// line still counts as a picture, one that shows nothing.
struct StoryPictureLine {
  char path[kStoryPicturePathBytes + 1];  // without ".bmp"
  int32_t x, y;
};
bool parseStoryPictureLine(const char* line, StoryPictureLine& out);

// True when stored line `i` is a tag line with tag letter `tag`.
bool isStoryTag(const StoryScript& script, int i, char tag);

// Page assembly over the stored lines.
struct StoryCursor {
  int pageStart = 0;       // stored line where the current page begins
  int linesConsumed = 0;   // stored lines looked at so far
  int pictureCount = 0;    // picture lines passed (at most 127)
  int firstShownPicture = 0;
  bool sceneEnded = false;
};
struct StoryPage {
  int line[kStoryPageLines];  // stored line indices
  int lineCount = 0;
};
// Assembles the page that begins at cursor.pageStart. False when the scene ends
// instead: at "#e", or past the last stored line with nothing gathered (a
// script without "#e" shows its last lines as a page, then ends).
bool assembleStoryPage(const StoryScript& script, StoryCursor& cursor, StoryPage& page);

}  // namespace frontend
