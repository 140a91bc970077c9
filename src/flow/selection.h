/*
 * Declares the scripts that choose a dish, then a level, and the lock that sits on a level button.
 * They hand their choice on through shared game values, so a scene can be left and loaded without
 * the scripts knowing each other.
 */
#pragma once
// Dish selection ("selection") and level selection ("selection1".."selection4").
#include "flow/loading_bar.h"
#include "platform/behaviour.h"

namespace tb {

class SelectionMain final : public Behaviour {
public:
    SelectionMain();
    std::string_view typeName() const override { return "SelectionMain"; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;
    void exits(std::vector<std::string>& out) const override;
    void LevelBtn(int n);

private:
    LoadingBar bar_;
    // Set only when start showed a banner, so update hides none that was not asked for.
    bool banner_ = false;
};

class Selection1 final : public Behaviour {
public:
    Selection1();
    std::string_view typeName() const override { return "selection1"; }
    void awake() override;
    void start() override;
    void update() override;
    void exits(std::vector<std::string>& out) const override;
    void levelbtn(int n);
};

/// Lock of one level button, evaluated once at scene start.
class ButtonLogic1 final : public Behaviour {
public:
    std::string_view typeName() const override { return "buttonlogic1"; }
    void configure(const Fields& f) override;
    void start() override;

private:
    std::string levelunlock_;
    // Lowest stored progress that opens this button.
    int unlockMeAt_ = 0;
};

}  // namespace tb
