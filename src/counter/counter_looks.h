#pragma once
// What the counter shows and plays around its steps without changing them: the coin counter's
// number, a fed customer's joy, and a win that feels like one.
#include "platform/behaviour.h"

namespace tb {

class Game;
class GameObject;

namespace counterlooks {

inline constexpr const char* kMunchClip = "munch";
inline constexpr const char* kWinClip = "win";
inline constexpr const char* kCountClip = "count";
inline constexpr double kCoinArrives = 1.2;  // the coin particles reach the counter
inline constexpr double kConfettiGap = 0.12, kCountGap = 0.3;

/// Writes the number on the coin counter ("CoinCount").
void showCoins(Game& g, int coins);
/// The counter's number goes up by one when the flying coins arrive, with a tick.
void countCoinIn(Behaviour& owner, int total);
/// A munch, a happy face, hearts over the head and a little hop.
void happyCustomer(Game& g, GameObject& customer);
/// The winning page has opened: the long cheer, confetti from every burst, the coins counted up.
void celebrateWin(Behaviour& owner, int coins);

}  // namespace counterlooks
}  // namespace tb
