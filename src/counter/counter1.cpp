#include "counter/counter1.h"

#include <algorithm>
#include <string>

#include "counter/counter_looks.h"
#include "counter/counter_values.h"
#include "cues/down_arrow.h"
#include "kitchen/celebration.h"
#include "kitchen/progress.h"
#include "kitchen/scene_setup.h"
#include "kitchen/shared_values.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {
constexpr float kCounterX = -2.8f;   // where a customer stands to order
constexpr float kGoneX = -7.f;       // off-screen left, where fed customers walk to
const Vec3 kOpen{1, 1, 0}, kClosed{0, 0, 0};
// Levels have a handful of customers; a wild level number must not build millions of them.
constexpr int kMaxCustomers = 20;
}  // namespace

int Counter1::customers() {
    return std::clamp(levelOf(game()), 0, kMaxCustomers);
}

Counter1::Counter1() {
    bindInt("ScaleupPopup", [this](int n) { ScaleupPopup(n); });
    bind("NextBtn", [this] { NextBtn(); });
    bind("coinbtn", [this] { coinbtn(); });
    bind("EatingChracter", [this] { EatingChracter(); });
    bind("AajaChracter", [this] { AajaChracter(); });
    bind("OnDonutBtn", [this] { OnDonutBtn(); });
}

void Counter1::configure(const Fields& f) {
    arrayOfTotalCharacters_ = f.objects("arrayOfTotalCharacters");
    arrayOfTotalOrder_ = f.objects("arrayOfTotalOrder");
    for (int i = 0; i < 4; ++i) bars_[i] = f.object("bar" + std::to_string(i + 1), false);
}

void Counter1::start() {
    Game& g = game();
    playWelcome(g);
    setCameraAspect(g);
    value1(g) = 0;
    counterlooks::showCoins(g, coins_);
    if (levelOf(g) != customers())
        g.log().warning("level number " + std::to_string(levelOf(g)) + " is outside 0.." +
                        std::to_string(kMaxCustomers) + ": the counter serves " + std::to_string(customers()) + " customers");
    GenerateRandomCustomersList();
    keepPlates();
    AajaChracter();
}

// Each customer's order brings a copy of the dish's plate in play: their room is made now.
void Counter1::keepPlates() {
    const int dish = dishOf(game());
    if (dish < 1 || size_t(dish) > arrayOfTotalOrder_.size()) return;
    if (GameObject* templ = game().resolve(arrayOfTotalOrder_[size_t(dish - 1)]))
        scene().keepCopies(*templ, find("TableReadyItem"), size_t(customers()));
}

void Counter1::update() { keepLandscape(game()); }

// Copies stay hidden (inactive) until their turn comes.
void Counter1::GenerateRandomCustomersList() {
    GameObject& parent = need("Characters");
    for (int i = 0, n = customers(); i < n; ++i) {
        int k = PureRandomCustomer();
        if (k < 0) return;
        previouscharacter = k;
        GameObject* templ = game().resolve(arrayOfTotalCharacters_[size_t(k)]);
        if (!templ) return;
        GameObject& copy = scene().instantiate(*templ, &parent);
        copy.setActive(false);
        arrayOfCharacterPlayedInScene.push_back(copy.id());
    }
}

// With a single template there is nothing else to draw: repeating it beats drawing forever.
int Counter1::PureRandomCustomer() {
    int n = int(arrayOfTotalCharacters_.size());
    if (n == 0) return -1;
    if (n == 1) return 0;
    int k;
    do k = game().random().range(0, n - 1);
    while (k == previouscharacter);
    return k;
}

void Counter1::AajaChracter() {
    Game& g = game();
    chracterno += 1;
    if (chracterno > float(customers())) {
        // Stored now, not by the page's buttons: closing the window or tapping Replay on the
        // winning page keeps the level just earned. The buttons then find nothing to advance.
        applyAdvanceRule(g);
        g.tweens().scale(need("WinningPage"), kOpen, 2).delay(0.5).onComplete(*this, [this] {
            game().playSound(need("popupsound"));
            counterlooks::celebrateWin(*this, coins_);
        });
        return;
    }
    if (arrayOfCharacterPlayedInScene.empty()) return;
    currentCharacter = arrayOfCharacterPlayedInScene.front();
    arrayOfCharacterPlayedInScene.erase(arrayOfCharacterPlayedInScene.begin());
    GameObject* customer = g.resolve(currentCharacter);
    if (!customer) return;
    customer->setActive(true);
    g.tweens().move(*customer, {kCounterX, 0, 0}, 2, Space::World, AxisX).onComplete(*this, [this] {
        game().tweens().scale(need("box"), kOpen, 1).onComplete(*this, [this] { setUpOrder(); });
    });
}

void Counter1::setUpOrder() {
    Game& g = game();
    const int dish = dishOf(g), level = std::max(1, customers());
    g.playSound(need("popupsound"));
    need("back bar").setAlpha(1);
    type1(g) = type2(g) = type3(g) = 0;
    temp1 = chracterno == 1 ? level : g.random().range(1, level);
    // A missing picture leaves both pictures empty; the order itself still works.
    const std::string picture = "item" + std::to_string(dish) + std::to_string(temp1) + std::to_string(fruitcount(g));
    g.loadSprite(need("back bar"), picture);
    g.loadSprite(need("order"), picture);
    KeyValue(g) = temp1 * orderMultiplier(dish);
    GameObject& btn = need("order" + std::to_string(dish));
    btn.setAlpha(1);  // the four dishes' buttons share one place: only the live one shows
    g.setButtonEnabled(btn, true);
    if (btn.volume) btn.volume->enabled = true;
    g.attach(btn, "ButtonEffect");
}

void Counter1::ScaleupPopup(int n) {
    Game& g = game();
    GameObject& btn = need("order" + std::to_string(n));
    g.setButtonEnabled(btn, false);
    if (btn.volume) btn.volume->enabled = false;
    switchOffEffect(g, btn, "ButtonEffect");
    btn.setAlpha(0);
    // A dish outside the plate list gets no plate rather than a copy of a stranger's.
    if (n >= 1 && size_t(n) <= arrayOfTotalOrder_.size())
        if (GameObject* templ = g.resolve(arrayOfTotalOrder_[size_t(n - 1)])) {
            GameObject& plate = scene().instantiate(*templ, &need("TableReadyItem"));
            plate.setActive(true);
            Plate = plate.id();
        }
    g.tweens().scale(need("PopUp"), kOpen, 2).delay(0.5);
    if (n >= 1 && n <= 4)
        if (GameObject* bar = g.resolve(bars_[n - 1])) bar->setActive(true);
}

void Counter1::NextBtn() {
    // Next goes on sliding away after a tap: a second tap meanwhile must not judge the dish again.
    if (sending_) return;
    sending_ = true;
    Game& g = game();
    stepCelebration(g);
    need("Glaze1").setAlpha(0);
    need("Sprinkle1").setAlpha(0);
    for (ObjectId id : bars_)
        if (GameObject* bar = g.resolve(id)) bar->setActive(false);
    // On its way out Next takes no touch: it would judge again, or stand over the dish.
    g.setButtonEnabled(need("Next"), false);
    g.tweens().move(need("Next"), {0.87f, -6, 0}, 1.5, Space::Local, AxisXY).ease(Ease::OutElastic);
    g.tweens().scale(need("PopUp"), kClosed, 2).delay(0.5).onComplete(*this, [this] { verdict(); });
}

// Only the glaze is judged; sprinkles and fruit were needed to send.
void Counter1::verdict() {
    sending_ = false;
    Game& g = game();
    // Wide: a glaze number set from outside must not overflow the product.
    const long long v = (long long)value1(g) * orderMultiplier(dishOf(g));
    g.log().info("Camparing Value", v);
    if (v == KeyValue(g)) {
        need("Arrow").setAlpha(1);
        GameObject& coin = need("coin1");
        coin.setAlpha(1);
        g.setButtonEnabled(coin, true);
    } else {
        g.tweens().scale(need("LossingPage"), kOpen, 2).delay(0.5);
    }
}

// Paid: the order bubble closes, and the dish may be handed over at once; only the coins'
// flight and the cheer wait for their time.
void Counter1::coinbtn() {
    Game& g = game();
    g.playSound(need("coinsound"));
    need("Arrow").setAlpha(0);
    g.setButtonEnabled(need("coin1"), false);
    g.playParticles(need("CoinParticle"));
    counterlooks::countCoinIn(*this, ++coins_);
    if (GameObject* customer = g.resolve(currentCharacter))
        if (GameObject* box = customer->child("box")) g.tweens().scale(*box, kClosed, 0.4).ease(Ease::InQuad);
    g.setButtonEnabled(need("donuts"), true);
    served_ = false;
    game().timers().after(*this, 3, operation("OnDonutBtn"));
}

void Counter1::OnDonutBtn() {
    Game& g = game();
    g.stopSound(need("coinsound"));
    need("coin1").setAlpha(0);
    if (served_) return;  // handed over already: no cheer or pulse for a dish that has gone
    stepCelebration(g);
    g.attach(need("donuts"), "ButtonEffect");
}

void Counter1::EatingChracter() {
    Game& g = game();
    GameObject& item = need("donuts");
    served_ = true;
    g.setButtonEnabled(item, false);
    switchOffEffect(g, item, "ButtonEffect");
    g.tweens().scale(item, kClosed, 2);
    g.tweens().jump(item, {-6.56f, 2.88f, item.localPosition.z}, 1, 1, 1, Space::Local).onComplete(*this, [this] {
        Game& gg = game();
        if (GameObject* plate = gg.resolve(Plate)) scene().destroy(*plate);
        GameObject* customer = gg.resolve(currentCharacter);
        if (!customer) return;
        counterlooks::happyCustomer(gg, *customer);
        gg.tweens().move(*customer, {kGoneX, 0, 0}, 2, Space::World, AxisX).delay(2).onComplete(*this, [this] {
            stepCelebration(game());
            if (GameObject* c = game().resolve(currentCharacter)) scene().destroy(*c);
            AajaChracter();
        });
    });
}

}  // namespace tb
