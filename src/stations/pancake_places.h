#pragma once
// Fixed places and times of the pancake stove and pan ("scene7"). World positions unless noted.
#include "platform/math.h"

namespace tb::stations::pan {

inline constexpr Vec2 kPanArrow{-3.57f, 0.93f};       // over the pan
inline constexpr Vec2 kOffArrow{-3.89f, -1.4f};       // over the heat-off button

// Butter: dropped over the pan, it lands, then melts into the oil layer.
inline constexpr Vec3 kButterDrop{-3.49f, -0.38f, 0}; // local
inline constexpr Vec3 kButterLand{-3.49f, -1.27f, 0};
inline constexpr double kButterLandTime = 1, kMeltDelay = 0.5, kMeltTime = 3.5;

// Bowl: put beside the pan, tipped, poured, set upright and sent aside.
inline constexpr Vec3 kBowlDrop{-2, 0.06f, 0};        // local
inline constexpr Vec3 kBowlPour{-1.88f, 0.44f, 0};
inline constexpr Vec3 kBowlAside{3.42f, -1.24f, 0};
inline constexpr float kBowlTilt = 60, kLayerLeft = 0;  // the bowl is emptied into the pan
inline constexpr double kBowlMoveTime = 1, kTiltTime = 1, kPourDelay = 0.5, kPourTime = 2.5;
inline constexpr double kUprightDelay = 0.5, kUprightTime = 1, kAsideTime = 1;

// Cooking: "baked" comes in by 0.05 a pass while the raw pancake and the butter fade with it,
// so no film is left in the pan when the pancake goes.
inline constexpr float kBakeStep = 0.05f, kOilStep = kBakeStep;
inline constexpr double kBakeWait = 0.31;

// Spatula: comes in when the pancake is done; dropped on the pan, it flips the pancake.
inline constexpr Vec3 kSpatulaIn{3.02f, 0.62f, 0};
inline constexpr Vec3 kSpatulaOut{7, 0.62f, 0};
inline constexpr double kSpatulaInTime = 1, kSpatulaOutTime = 2;
inline constexpr double kFlipDelay = 1.5, kFlipTime = 0.5, kSpatulaStay = 3.5;

// Serving: the pancake jumps off the pan onto its plate; Next follows.
inline constexpr Vec3 kServe{1.68f, -2.46f, 0};
inline constexpr float kServeHeight = 2;
inline constexpr double kServeTime = 1.5, kNextAfter = 2, kNextTime = 1.5;
inline constexpr Vec2 kNextAt{3.71f, -2.22f};         // local

}  // namespace tb::stations::pan
