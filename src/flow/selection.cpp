/*
 * Leads the player from choosing a dish to the first preparation scene. LevelBtn stores the dish
 * in levelcount and starts the bar, and once update finds the bar full, the dish's level selection
 * loads. There Selection1 stores the level in ChractersAppers and loads the dish's first scene,
 * while ButtonLogic1 opens its button according to stored progress.
 */
#include "flow/selection.h"

#include "ads/ads_calls.h"
#include "kitchen/dishes.h"
#include "kitchen/progress.h"
#include "kitchen/scene_setup.h"
#include "kitchen/shared_values.h"
#include "platform/device.h"
#include "platform/object.h"
#include "platform/settings.h"

namespace tb {

SelectionMain::SelectionMain() { bindInt("LevelBtn", [this](int n) { LevelBtn(n); }); }

void SelectionMain::configure(const Fields& f) { bar_.setParts(f.object("Loading"), f.object("fill")); }

void SelectionMain::start() {
    Game& g = game();
    setCameraAspect(g);
    // Clears the dish of an earlier visit until LevelBtn sets a new one.
    levelcount(g) = 0;
    bar_.empty(g);
    if (g.device().networkReachable()) {
        banner_ = true;
        ads::showBanner(g);
    }
}

void SelectionMain::LevelBtn(int n) {
    Game& g = game();
    levelcount(g) = n;
    if (auto* p = g.resolve(bar_.panel())) p->setActive(true);
    bar_.run();
    // Disabled so that a second tap cannot change levelcount while the bar fills.
    for (auto* name : {"donuts", "pancake", "cupcake", "tart"}) g.setButtonEnabled(need(name), false);
}

void SelectionMain::update() {
    Game& g = game();
    keepLandscape(g);
    if (g.input().backKey()) {
        g.loadScene("mainmenu");
        // Returns before the bar advances, so the back key wins even in the frame that would fill
        // it.
        return;
    }
    if (!bar_.advance(g)) return;
    if (banner_) {
        banner_ = false;
        ads::HideBanner(g);
    }
    ads::ShowInterstitial(g);
    fruitcount(g) = levelcount(g) == 4 ? 1 : 0;
    // Outside dishes 1 to 4 the name is empty and no scene is loaded.
    if (const char* next = levelSelectionOfDish(dishOf(g)); *next) g.loadScene(next);
}

Selection1::Selection1() {
    bindInt("levelbtn", [this](int n) { levelbtn(n); });
    bind("backbtn", [this] { game().loadScene("selection"); });
}

// The default progress goes in before any level button reads it in its start step.
void Selection1::awake() { applyDefaultProgress(game()); }

void Selection1::start() { setCameraAspect(game()); }

void SelectionMain::exits(std::vector<std::string>& out) const {
    out.push_back("mainmenu");
    for (const Dish& d : kDishes) out.push_back(d.selection);
}

void Selection1::exits(std::vector<std::string>& out) const {
    out.push_back("selection");
    // Depends on the dish current at the time of the call.
    out.push_back(firstSceneOfDish(dishOf(game())));
}

void Selection1::update() {
    keepLandscape(game());
    if (game().input().backKey()) game().loadScene("selection");
}

void Selection1::levelbtn(int n) {
    ChractersAppers(game()) = n;
    if (const char* first = firstSceneOfDish(dishOf(game())); *first) game().loadScene(first);
}

void ButtonLogic1::configure(const Fields& f) {
    levelunlock_ = f.text("levelunlock");
    unlockMeAt_ = f.integer("unlockMeAt");
}

void ButtonLogic1::start() {
    Game& g = game();
    // A button whose key belongs to another dish stays as the scene set it.
    if (levelunlock_ != progressKey(dishOf(g))) return;
    GameObject* lock = object().child("Lock");
    // With progress 3, buttons with unlockMeAt 1 to 3 open and 4 stops here; of the open ones,
    // just number 3 is marked wanted.
    if (g.settings().get(levelunlock_) < unlockMeAt_) return;
    if (lock) lock->setActive(false);
    if (object().sprite) object().sprite->animator = true;
    g.setButtonEnabled(object(), true);
    // The newest open level is the one to play next.
    if (object().button) object().button->wanted = g.settings().get(levelunlock_) == unlockMeAt_;
}

}  // namespace tb
