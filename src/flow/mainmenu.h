#pragma once
// "mainmenu": buttons bounce in, the privacy notice on the first run, the exit dialog.
#include "platform/behaviour.h"

namespace tb {

class MainMenu final : public Behaviour {
public:
    void exits(std::vector<std::string>& out) const override { out.push_back("selection"); }
    MainMenu();
    std::string_view typeName() const override { return "mainmenu"; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;

    void PlayBtn();
    void RateBtn();
    void privacyBtn();
    void okBtn();
    void VisitWeb();

private:
    /// Brings the play and rate buttons in with a bounce, from where the scene puts them.
    void AajaBtn();
    /// While the privacy notice shows, Play and Rate wait where they start, out of sight:
    /// peeking out under the notice they would only answer "not now".
    void sendButtonsOff();
    void setMenuButtons(bool on);
    ObjectId privacyBtnCheck_, VisitWebBtn_;
    std::string rateUsLink_, webLink_;
    bool banner_ = false;
    Vec3 playStart_, rateStart_;
};

class ExitDialog final : public Behaviour {
public:
    ExitDialog();
    std::string_view typeName() const override { return "ExitDialog"; }
    void update() override;
    void BtnYes();
    void BtnNo();
};

}  // namespace tb
