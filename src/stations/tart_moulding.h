#pragma once
// Controller of the crust scene: the press drag calls particalfunction when the shell is
// pressed, and Next leads on to the freezer.
#include "platform/behaviour.h"

namespace tb::stations {

class TartMoulding : public Behaviour {
public:
    TartMoulding();
    std::string_view typeName() const override { return "tartmoulding"; }
    void start() override;
    void update() override;
    /// The step celebration; nothing else.
    void particalfunction();
    void NextBtn();
    void exits(std::vector<std::string>& out) const override { out.push_back("scene10"); }
};

}  // namespace tb::stations
