/*
 * Runs the main menu and its exit dialog, two behaviours that share the Play, Rate and privacybtn
 * buttons and the exitcheck flag. At start the menu either opens the privacy notice or bounces its
 * buttons in, and okBtn leads from the notice to the same entrance. The notice sets exitcheck to
 * 0, which makes ExitDialog ignore the back key until okBtn sets it to 1 again.
 */
#include "flow/mainmenu.h"

#include "ads/ads_calls.h"
#include "kitchen/scene_setup.h"
#include "kitchen/shared_values.h"
#include "platform/device.h"
#include "platform/object.h"
#include "platform/settings.h"

namespace tb {

MainMenu::MainMenu() {
    bind("PlayBtn", [this] { PlayBtn(); });
    bind("RateBtn", [this] { RateBtn(); });
    bind("privacyBtn", [this] { privacyBtn(); });
    bind("okBtn", [this] { okBtn(); });
    bind("VisitWeb", [this] { VisitWeb(); });
    bind("MoreBtn", [] {});
}

void MainMenu::configure(const Fields& f) {
    privacyBtnCheck_ = f.object("privacyBtnCheck");
    VisitWebBtn_ = f.object("VisitWebBtn");
    rateUsLink_ = f.text("rateUsLink");
    webLink_ = f.text("webLink");
}

void MainMenu::setMenuButtons(bool on) {
    for (auto* n : {"privacybtn", "Play", "Rate"}) game().setButtonEnabled(need(n), on);
}

void MainMenu::start() {
    Game& g = game();
    setCameraAspect(g);
    exitcheck(g) = 1;
    g.input().multiTouch = false;
    // Read before AajaBtn moves the buttons; sendButtonsOff needs these starting places to put
    // them back.
    playStart_ = need("Play").worldPosition();
    rateStart_ = need("Rate").worldPosition();
    // The presence of the key decides, not its value, and it is stored as the notice opens rather
    // than when okBtn is pressed.
    if (!g.settings().has("AdsPopUp")) {
        g.setSetting("AdsPopUp", 1);
        exitcheck(g) = 0;
        setMenuButtons(false);
        need(privacyBtnCheck_, "privacyBtnCheck").setActive(true);
        need(VisitWebBtn_, "VisitWebBtn").setActive(false);
    } else {
        AajaBtn();
    }
    g.setSetting("ConsentSet", 1);
    ads::InitializeAds(g);
    if (g.device().networkReachable()) {
        // Remembers that a banner was requested, so that PlayBtn hides one only in that case.
        banner_ = true;
        ads::showBanner(g);
    }
}

void MainMenu::AajaBtn() {
    Game& g = game();
    // Play moves from 0.5 s to 2 s and Rate from 1.5 s to 3 s, so the second entrance begins while
    // the first is still settling.
    g.tweens().move(need("Play"), {0.75f, -1.92f, 0}, 1.5, Space::World, AxisXY).delay(0.5).ease(Ease::OutElastic);
    g.tweens().move(need("Rate"), {2.36f, -2.31f, 0}, 1.5, Space::World, AxisXY).delay(1.5).ease(Ease::OutBounce);
}

void MainMenu::sendButtonsOff() {
    Game& g = game();
    for (auto [name, at] : {std::pair{"Play", playStart_}, std::pair{"Rate", rateStart_}}) {
        GameObject& b = need(name);
        // The tweens must stop before the position is set: an entrance still running, or waiting
        // out its delay, would carry the button back in.
        g.tweens().stopAll(b.id());
        b.setWorldPosition(at);
    }
}

void MainMenu::update() { keepLandscape(game()); }

void MainMenu::PlayBtn() {
    game().loadScene("selection");
    if (banner_) {
        banner_ = false;
        ads::HideBanner(game());
    }
}

void MainMenu::RateBtn() { game().openLink("market://details?id=" + escapeForUrl(rateUsLink_)); }

void MainMenu::privacyBtn() {
    need(privacyBtnCheck_, "privacyBtnCheck").setActive(true);
    need(VisitWebBtn_, "VisitWebBtn").setActive(true);
    setMenuButtons(false);
    sendButtonsOff();
    exitcheck(game()) = 0;
}

void MainMenu::okBtn() {
    need(privacyBtnCheck_, "privacyBtnCheck").setActive(false);
    setMenuButtons(true);
    AajaBtn();
    exitcheck(game()) = 1;
}

void MainMenu::VisitWeb() { game().openLink(webLink_); }

ExitDialog::ExitDialog() {
    bind("BtnYes", [this] { BtnYes(); });
    bind("BtnNo", [this] { BtnNo(); });
}

void ExitDialog::update() {
    Game& g = game();
    if (!g.input().backKey() || !exitcheck(g)) return;
    g.tweens().move(object(), {0, 0, 0}, 0.3).ease(Ease::OutQuad);
    GameManager::of(g).b_ExitDialogEnable = 1;
    for (auto* n : {"Play", "Rate", "privacybtn"}) g.setButtonEnabled(need(n), false);
}

// With quitting switched off (kiosk) the yes button just closes the dialog.
void ExitDialog::BtnYes() {
    game().quit();
    if (!game().quitRequested()) BtnNo();
}

void ExitDialog::BtnNo() {
    Game& g = game();
    g.setButtonEnabled(need("Play"), true);
    g.setButtonEnabled(need("Rate"), true);
    GameManager::of(g).b_ExitDialogEnable = 0;
    // Reverses the move made in update, which brings the dialog to x 0.
    g.tweens().move(object(), {10, 0, 0}, 0.3).ease(Ease::OutQuad);
    g.setButtonEnabled(need("privacybtn"), true);
    exitcheck(g) = 1;
}

}  // namespace tb
