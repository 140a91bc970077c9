#pragma once
// Result-page buttons of the counter: next level, dish selection, replay.
#include "platform/behaviour.h"

namespace tb {

class UIFunctions final : public Behaviour {
public:
    UIFunctions();
    std::string_view typeName() const override { return "UIFunctions"; }
    void exits(std::vector<std::string>& out) const override;
    void NextLevelbtn();
    void Selectionbtn();
    void Replaybtn();
};

}  // namespace tb
