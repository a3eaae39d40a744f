// Painted scenes shared by the title, result, story and stage-clear pictures:
// the ruined land of Velmora under the Iron Armada's sky, its airships, the
// player fighters and the empress's citadel.
#pragma once

#include <cairo.h>

#include <string>

#include "draw.h"

namespace assets::screens {

struct SceneMood {
  draw::Rgb skyTop, horizon;  // sky gradient
  draw::Rgb far, near;        // silhouettes: far hills and ruins, near ground
  bool moon;
  int fleet;            // number of airships in the sky
  uint32_t seed;
};
SceneMood duskMood(uint32_t seed);   // red-orange evening, the fleet overhead
SceneMood nightMood(uint32_t seed);  // deep blue night
SceneMood dawnMood(uint32_t seed);   // gold morning after a victory

// The landscape: sky, moon, clouds, mountains, ruined towers, ground.
void landscape(cairo_t* cr, double x, double y, double w, double h, const SceneMood& mood);
// An Armada airship: long armoured hull, fins, glowing engines; faces left
// when `dir` is -1.
void airship(cairo_t* cr, double cx, double cy, double length, int dir, draw::Rgb hull, draw::Rgb glow);
// A player fighter seen from behind and above, nose up, with its engine glow.
void fighter(cairo_t* cr, double cx, double cy, double size, draw::Rgb body, draw::Rgb accent);
// The sky citadel: a floating fortress on an inverted rock.
void citadel(cairo_t* cr, double cx, double cy, double size, draw::Rgb stone, draw::Rgb glow);
// A framed caption plate with text centred in it.
void captionPlate(cairo_t* cr, double x, double y, double w, double h, const std::string& text, double size);

}  // namespace assets::screens
