// Every enemy kind by name, with its number beside it: the numbers are what
// the map's spawn codes, the sprite sets, replays and the tests speak, so they
// never change; the names are what the code reads. The sprite sheet layout
// names its enemy sets by them, so they sit down here; enemy/kind_ids.h takes
// them into the enemies' namespace.
//
// Every kind of the catalogue has its line here already, so adding a kind's
// behaviour never edits this file. Children and parts carry the number of the
// kind that owns them in their names only where that helps tell them apart.
#pragma once

#include <cstdint>

namespace core {

// clang-format off
enum KindId : int32_t {
  // --- Air units -----------------------------------------------------------
  kPopcorn            = 0,    // popcorn flyer in a file of eight
  kSnakeLeader        = 1,    // invisible leader of a snake
  kSnakeLink          = 2,    // a bar of three links under each leader
  kCrossShooter       = 3,    // spinning four-armed shooter
  kSwoopGunship       = 51,   // enters from the side, sweeps back and fires
  kSpiralCarrier      = 52,   // two counter-rotating spirals
  kSpiralSatellite    = 53,   // swinging arms of 52
  kHoverGunner        = 54,   // hovers and fires from a long gun
  kFlankGunship       = 66,   // 51's bigger cousin (also launched by 55)
  kRingBomber         = 88,   // body with two satellites, fires rings
  kRingSatellite      = 89,
  kRingOuterSatellite = 90,
  kArmCarrier         = 97,   // body whose arms carry the fire
  kCarrierArm         = 98,
  kArmSweeper         = 99,
  kArmElbow           = 100,
  kArmHand            = 101,
  kBombDropper        = 102,  // drops kind 482 bombs
  kMissileCruiser     = 103,  // launches kind 483 missiles, then dives
  kCruiserTail        = 104,
  kCruiserRadar       = 105,
  kRisingHull         = 110,  // rises from below the screen
  kRisingSideHull     = 111,
  kRisingCentreHull   = 112,
  kRisingTurretMount  = 113,
  kHullTurret         = 114,  // turret part of 110, 111, 113
  kWingCarrier        = 122,
  kCarrierWing        = 123,
  kRingHoverGunner    = 124,  // 54's ring-firing cousin
  kHeavyWingCarrier   = 129,
  kHeavyCarrierWing   = 130,

  // --- Ground units --------------------------------------------------------
  kConvoyVehicle      = 8,    // drives the roads in a file of five
  kVehicleTurret      = 9,    // turret part of 8 and 10
  kParkedVehicle      = 10,
  kGroundBattery      = 11,
  kSideTurret         = 12,
  kRoadTank           = 13,   // also the pieces of kind 42
  kNoBehaviour14      = 14,   // spawn codes 132..134: kinds without a behaviour
  kNoBehaviour15      = 15,
  kNoBehaviour16      = 16,
  kLastGaspTurret     = 18,   // fires only when destroyed
  kCreepingFort       = 24,
  kQuadFort           = 25,
  kQuadFortTurret     = 26,
  kBunker             = 27,
  kBunkerTurret       = 28,
  kCannonSite         = 29,
  kCannonMount        = 30,
  kCannonBarrel       = 31,
  kTank               = 32,
  kTankTurret         = 33,
  kTankBarrel         = 34,
  kTankBlock          = 42,   // breaks into kind 13 tanks

  // --- Mid-bosses (first group) --------------------------------------------
  kCrawler            = 35,   // ground mid-boss riding the map
  kCrawlerSideUnit    = 36,
  kCrawlerTurret      = 37,
  kCrawlerBarrel      = 38,
  kCrawlerSideGun     = 39,
  kCrawlerSideBarrel  = 40,
  kCrawlerWreck       = 41,   // also made by 242
  kWalker             = 43,   // heavy walking mid-boss
  kWalkerRear         = 44,
  kWalkerHip          = 45,
  kWalkerLeg          = 46,
  kWalkerFoot         = 47,
  kWalkerGunRing      = 48,
  kWalkerGun          = 49,   // parts of 48
  kWalkerDebris       = 50,
  kSpinner            = 91,   // air mid-boss with orbiting arms
  kSpinnerCore        = 92,
  kSpinnerArm         = 93,
  kSpinnerForearm     = 94,
  kSpinnerHand        = 95,
  kSpinnerArmGun      = 96,

  // --- Mid-bosses (second group) -------------------------------------------
  kWarship            = 55,   // 192 x 768 warship passing through
  kWarshipBridge      = 56,
  kWarshipBow         = 57,
  kWarshipMidDeck     = 58,
  kWarshipMidTurret   = 59,
  kWarshipMidGun      = 60,
  kWarshipAftDeck     = 61,
  kWarshipAftTower    = 62,
  kWarshipAftSpray    = 63,
  kWarshipAftGun      = 64,
  kWarshipTowerGun    = 65,
  kPodMother          = 115,
  kPodMotherPod       = 116,
  kPodMotherLid       = 117,  // its destruction opens the body
  kPodSpinner         = 118,
  kPodMotherTail      = 119,  // five links, each making the next
  kPodMotherWreck     = 120,  // also made by 261
  kHost               = 131,  // never hit; hands over to 133
  kHostOrb            = 132,
  kHostSecondForm     = 133,
  kHostSecondGun      = 134,

  // --- Stage bosses --------------------------------------------------------
  kFirstBoss          = 200,
  kFirstBossLeftWing  = 201,
  kFirstBossTail      = 202,
  kFirstBossTailTip   = 203,
  kFirstBossTailGun   = 204,
  kFirstBossTailPoint = 205,
  kFirstBossPod       = 206,
  kFirstBossPodArm    = 207,
  kFirstBossPodHand   = 208,
  kFirstBossPodWing   = 209,
  kFirstBossPodTip    = 210,
  kFirstBossWingTip   = 211,
  kBossWreck          = 212,  // made by 91 and 200
  kSecondBoss         = 232,  // ground boss riding the map
  kSecondBossTower    = 233,
  kSecondBossDeck     = 234,
  kSecondBossTowerGun = 235,
  kSecondBossLeg      = 236,
  kSecondBossFoot     = 237,
  kSecondBossDeckArm  = 238,
  kSecondBossDeckGun  = 239,
  kSecondBossOrbGun   = 240,
  kSecondBossHip      = 241,
  kSecondBossRisen    = 242,  // second form of 232
  kSecondBossRisenArm = 243,
  kSecondBossRisenGun = 244,
  kThirdBoss          = 250,
  kThirdBossShoulder  = 251,
  kThirdBossArm       = 252,
  kThirdBossChain     = 253,  // a chain, each link making the next
  kThirdBossChainGun  = 254,
  kThirdBossArmGun    = 255,  // parts of 252
  kThirdBossPillar    = 256,
  kThirdBossPillarChain = 257,
  kThirdBossPylon     = 259,
  kThirdBossPylonGun  = 260,
  kThirdBossCore      = 261,  // second form of 250
  kThirdBossCoreArm   = 262,
  kThirdBossCoreGun   = 263,
  kFourthBoss         = 270,
  kFourthBossNose     = 271,
  kFourthBossOrbiter  = 272,
  kFourthBossWing     = 273,
  kFourthBossLauncher = 274,
  kFourthBossSatellite = 275,
  kFourthBossCore     = 276,  // second form of 270
  kFourthBossCoreArm  = 277,
  kFourthBossCoreGun  = 278,
  kFourthBossDrone    = 279,
  kFourthBossDroneGun = 280,
  kFourthBossCarrier  = 281,
  kFourthBossCarrierArm = 282,
  kFourthBossCarrierGun = 283,
  kFourthBossAnchor   = 284,
  kFourthBossAnchorArm = 285,
  kFourthBossAnchorTip = 286,
  kFifthBoss          = 290,
  kFifthBossRing      = 291,
  kFifthBossRingLink  = 292,  // a chain, each link making the next

  // --- Final boss ----------------------------------------------------------
  kFinalBoss          = 300,
  kFinalBossTorso     = 301,
  kFinalBossCore      = 302,
  kFinalBossArm       = 303,
  kFinalBossHand      = 304,
  kFinalBossMinion    = 305,

  // --- Projectile enemies (launched by createProjectileEnemy) --------------
  kStraightMissile    = 480,
  kSpittingMissile    = 481,
  kDroppedBomb        = 482,
  kCruiserMissile     = 483,
  kPodMissile         = 484,
  kLauncherMissile    = 485,
  kHeavyShell         = 486,
  kHomingMissile      = 487,
};
// clang-format on

constexpr int kKindCount = 488;  // kinds 0..487

}  // namespace core
