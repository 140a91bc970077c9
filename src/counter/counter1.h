#pragma once
// "counter1": a queue of customers, each with an order picture; the player opens the order,
// decorates the item, sends it, collects the coin and feeds the customer. A wrong glaze
// ends the level on the losing page; the last customer fed brings the winning page.
#include <vector>

#include "platform/behaviour.h"

namespace tb {

class Counter1 final : public Behaviour {
public:
    Counter1();
    std::string_view typeName() const override { return "counter1"; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;

    // Bound to buttons.
    void ScaleupPopup(int n);
    void NextBtn();
    void coinbtn();
    void EatingChracter();

    void GenerateRandomCustomersList();
    /// A template index other than the one drawn last.
    int PureRandomCustomer();
    void AajaChracter();
    void OnDonutBtn();

    // Run-time state, readable by tests.
    std::vector<ObjectId> arrayOfCharacterPlayedInScene;
    ObjectId currentCharacter;
    int previouscharacter = -1;
    float chracterno = 0;
    int temp1 = 0;
    ObjectId Plate;

private:
    int customers();  // the level number, bounded
    void setUpOrder();
    void keepPlates();
    void verdict();

    bool served_ = false;  // the dish has gone to the customer who paid
    bool sending_ = false;  // Next was tapped and the dish is on its way to be judged
    int coins_ = 0;  // collected in this level, shown on the coin counter
    std::vector<ObjectId> arrayOfTotalCharacters_, arrayOfTotalOrder_;
    ObjectId bars_[4];
};

}  // namespace tb
