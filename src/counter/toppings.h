#pragma once
// The counter's decorating popup: topping buttons, panel tabs, topping locks, and the coin
// particles that fly to the coin counter.
#include <string>

#include "platform/behaviour.h"

namespace tb {

/// One topping button: shows its topping on the row's two decoration objects and records the
/// choice; slides "Next" in once the dish's needed toppings are chosen.
class ToppingBtnz final : public Behaviour {
public:
    ToppingBtnz();
    std::string_view typeName() const override { return "ToppingBtnz"; }
    void configure(const Fields& f) override;
    void toppingbtn(int n);
    void AajaNext();

    std::string itemname;
    int barno = 0;
    std::string levelname;

private:
    void showOn(const std::string& decoration);
};

/// Tabs of a topping bar: one of its three panels at a time.
class BarShow final : public Behaviour {
public:
    BarShow();
    std::string_view typeName() const override { return "BarShow"; }
    void configure(const Fields& f) override;
    void LeftBAR(int n);
    /// Marks what the order needs next as wanted (Button::wanted): the first topping row not
    /// chosen yet, by its tab while another panel is open, else by its toppings.
    void markNeed();

private:
    ObjectId b_[3];
};

/// Pulls every live particle of its emitter towards Target, harder the older and farther it is.
class CoinParticlesMover final : public Behaviour {
public:
    std::string_view typeName() const override { return "CoinParticlesMover"; }
    void configure(const Fields& f) override;
    void update() override;

private:
    ObjectId target_;
};

/// Lock of one topping button, evaluated when the button first comes into play.
class toppingbtnzlogic final : public Behaviour {
public:
    std::string_view typeName() const override { return "toppingbtnzlogic"; }
    void configure(const Fields& f) override;
    void start() override;

    std::string levelname;
    int unlockMeAt = 0;

private:
    ObjectId lock_;
};

}  // namespace tb
