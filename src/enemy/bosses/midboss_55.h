// What the warship (kind 55, midboss_55.cpp) and its parts
// (midboss_55_parts.cpp) agree on: the ship's child indices and the bits of
// workF in which the ship notes its lost parts.
#pragma once

#include <cstdint>

namespace enemy::warship {

// Child indices of the ship.
constexpr int kBridge = 0;    // kind 56
constexpr int kBow = 1;       // kind 57
constexpr int kMidDeck = 2;   // kind 58
constexpr int kLeftAft = 3;   // kind 61, mirror 2
constexpr int kRightAft = 4;  // kind 61, mirror 3
constexpr int kTrackedParts = 5;
constexpr int kLeftEscort = 5;   // kind 66, 500 pixels left of the centre
constexpr int kRightEscort = 6;  // kind 66, 500 pixels right

// workF: child i lost sets bit 1 << i.
constexpr int32_t kLostBridge = 1 << kBridge;
constexpr int32_t kLostBow = 1 << kBow;
constexpr int32_t kLostMidDeck = 1 << kMidDeck;
constexpr int32_t kLostLeftAft = 1 << kLeftAft;
constexpr int32_t kLostRightAft = 1 << kRightAft;

}  // namespace enemy::warship
