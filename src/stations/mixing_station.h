#pragma once
// The mixing station of a bowl scene, which is also that scene's controller: the egg is
// cracked into the bowl, one more ingredient may come in (oil, spoon), the machine comes over
// the bowl and, when tapped, beats the batter in while the loose layers fade; then "Next"
// slides in and leads to the next scene of the dish.
#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb::stations {

/// What the operations of one member do; the five members are in mixing_members.cpp.
struct MixingMember {
    std::string type;                 // script name
    std::string nextScene;            // loaded by NextBtn
    bool hasEgg = true;               // EggBtn exists
    std::string afterEgg;             // run by name when the egg has left (empty: nothing)
    bool hasOil = false;              // aaJaOil: the oil bottle comes in and is armed
    bool hasSpoon = false;            // AaJaSpoon: the spoon comes in for the sugar jar
    bool hasBeaterCall = false;       // AajaBeater: the station brings the machine itself
    bool deactivatesButter = false;   // AajaBeater switches the `butter` object off
    std::string batter;               // its alpha rises 0.05 per pass until it reaches 1
    std::vector<std::string> fading;  // their alpha falls 0.05 per pass (not clamped)
    std::vector<std::string> blended; // the bowl's other layers: at most 1 - batter, where the scene has them
    double passWait = 0.5;
    bool celebrates = false;          // at the end of beating
    bool soundLast = false;           // MachineBtn plays the machine sound as its last action
};

const MixingMember& mixingMember(const std::string& type);
const std::vector<MixingMember>& mixingMembers();

// Fixed places and times shared by the members.
inline constexpr Vec2 kEggAwayTo{-7.6f, 0.78f};        // local
inline constexpr Vec3 kOilIn{3.99f, -2, 0};            // world
inline constexpr Vec3 kMachineIn{-1.07f, -0.38f, 0};   // world
inline constexpr Vec3 kSpoonIn{3.44f, 1.05f, 0};       // world
inline constexpr Vec2 kSpoonArrow{3.34f, 0.53f};
inline constexpr Vec2 kNextAt{3.71f, -2.22f};          // local

class MixingStation : public Behaviour {
public:
    explicit MixingStation(const MixingMember& m);
    std::string_view typeName() const override { return m_.type; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;

    void EggBtn();
    void aaJaOil();
    void AaJaSpoon();
    void AajaBeater();
    void MachineBtn();
    void beaterAni();
    void AajaNext();
    void NextBtn();
    void exits(std::vector<std::string>& out) const override { out.push_back(m_.nextScene); }

    const MixingMember& member() const { return m_; }

private:
    void endBeating();
    const MixingMember& m_;
    ObjectId butter_;
};

}  // namespace tb::stations
