// What the autoplay pilot sees of the play field: the ship, the enemies, the
// enemy bullets and the items, as a player sees them on the screen. It is the
// pilot's only window on the game, so its decisions can be tested on views
// built by hand.
//
// Positions and velocities are Fix10 (1024 = one pixel, x = 0 at the centre of
// the world, y = 0 at the top); sizes are whole pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sim::bot {

struct ShipView {
  int32_t x = 0, y = 400 * 1024;
  int32_t speed = 4000;      // per frame on each held axis
  int32_t slowSpeed = 2000;  // while the shot button charges
  int32_t radius = 4;        // hit radius against bullets, half size against bodies
  int32_t holdTimer = 0;     // how long the shot button has been held
  int32_t invulnerable = 0;  // frames the ship still blinks (cannot be hit)
  bool dying = false;
  int32_t bombs = 0;
  bool bombActive = false;
  // Pixels above the ship its highest flying shot has reached; 0 when shots
  // fly off the top of the screen (the reach is not limited).
  int32_t shotReach = 0;
};

struct BulletView {
  int32_t x, y, vx, vy;
  int32_t radius;
  int32_t delay;  // frames before a pending bullet starts to fly (0 when flying)
};

struct EnemyView {
  int32_t x, y, vx, vy;  // velocity: its displacement over the last frame
  int32_t ax = 0, ay = 0;  // how that displacement changed from the frame before
  int32_t halfW, halfH;
  bool hurtsOnContact;   // touching it costs a life
  bool shootable;        // shots and bombs hurt it
  bool shield = false;   // it flashes under fire but never weakens: shots spent on it are lost
  int32_t id = -1;       // the same while the same enemy lives, never reused
  int32_t gauge = 0;     // its hit points, as its gauge shows them
};

struct ItemView {
  int32_t x, y, vx, vy;
  int32_t kind;
};

struct View {
  ShipView ship;
  std::vector<BulletView> bullets;  // flying and pending; vanishing ones are harmless
  std::vector<EnemyView> enemies;   // running (state 2) only
  std::vector<ItemView> items;      // still to be picked up
};

// Reads the view from the game's pools after an updated frame. Enemy
// velocities come from how far each one moved since the previous read, so one
// reader follows one stage; start a fresh one with each stage.
class ViewReader {
public:
  void read(View& view);

private:
  struct Seen {
    int32_t kind = -1, x = 0, y = 0;
    int32_t vx = 0, vy = 0;
    bool moving = false;  // vx, vy are a measured displacement
    int32_t lowestHp = 0;     // the lowest its gauge has been
    int32_t stalledHits = 0;  // frames it was hit without its gauge reaching a new low
    int32_t shieldFor = 0;    // frames it still counts as a shield
    int32_t id = -1;
  };
  std::array<Seen, 512> last_{};
  int32_t nextId_ = 0;
  int32_t shotReach_ = 0;  // the last reach of the main volley measured
};

}  // namespace sim::bot
