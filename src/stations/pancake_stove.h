#pragma once
// The pancake kitchen's controller, "pancakemaking": scene setup and the loading curtain, the
// stove's heat on and off, the cooked pancake's jump onto its plate, Next and the exit.
#include "flow/chain_controller.h"

namespace tb::stations {

class PancakeMaking final : public ChainController {
public:
    PancakeMaking();
    void start() override;

    /// 1: heat on, the butter may be carried to the pan. 2: heat off, the pancake may be
    /// tapped. Any other number does nothing.
    void OnStoveBtn(int n);
    void pancakebtn();
    void AajaNext();

private:
    void heatOn();
    void heatOff();
};

}  // namespace tb::stations
