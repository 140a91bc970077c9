#pragma once
// The oven, controller of the donut and cupcake baking scenes: the loading curtain at the
// start, the oven hopping into place, switching it on, the baking passes that fade the
// unbaked cakes into baked ones while the clock ticks, switching it off (the door opens and
// the tray comes out), and Next to the counter. The two members differ only by the tray's drag.
#include <string>

#include "flow/loading_bar.h"
#include "platform/behaviour.h"

namespace tb::stations {

struct OvenMember {
    std::string type;      // script name
    std::string trayDrag;  // attached to "Tray" on the oven's landing and after baking
};

const OvenMember& ovenMember(const std::string& type);
const OvenMember* ovenMembers();  // ended by an empty type

class Oven : public Behaviour {
public:
    explicit Oven(const OvenMember& m);
    std::string_view typeName() const override { return m_.type; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;

    void Ovenbtn();
    void OnBtn(int n);
    void Offchalaen();
    void NextBtn();
    void exits(std::vector<std::string>& out) const override { out.push_back("counter1"); }

    bool isok() const { return bar_.isok; }

private:
    void landed();
    void trayOut();
    const OvenMember& m_;
    LoadingBar bar_;
};

}  // namespace tb::stations
