#pragma once
// Vessel drags: the drag mechanics of the item drags (grab offset, follow at z 0, instant
// home on release, three notifications) plus the cues of a two-stage carry: the two hint
// arrows swapped by press and release, the oven or freezer door swinging open on the first
// carry, and the half-transparent preview of a cup strip's place. Each member is data.
#include "drag/drag.h"
#include "drag/vessel_tables.h"
#include "platform/tween.h"

namespace tb {

class VesselDrag : public DragBehaviour {
public:
    explicit VesselDrag(const VesselMember& m) : member_(m) {}
    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    Vec3 Pos;  // home: local position when the behaviour started

protected:
    const VesselMember& member_;

private:
    void setOrder(std::string_view name, int order);
    void swap(ArrowSwap a);
};

class CupcakeDrag : public VesselDrag {
public:
    CupcakeDrag() : VesselDrag(cupcakeDragMember()) {}
    std::string_view typeName() const override { return "cupcake_drag"; }
};

class DonnutmouldingDrag : public VesselDrag {
public:
    DonnutmouldingDrag() : VesselDrag(donnutmouldingDragMember()) {}
    std::string_view typeName() const override { return "donnutmoulding_drag"; }
};

class Tartfitdrag : public VesselDrag {
public:
    Tartfitdrag() : VesselDrag(tartfitDragMember()) {}
    std::string_view typeName() const override { return "tartfitdrag"; }
};

class PancakebakingDrag : public VesselDrag {
public:
    PancakebakingDrag() : VesselDrag(pancakebakingDragMember()) {}
    std::string_view typeName() const override { return "pancakebaking_drag"; }
};

/// The tart press: every frame it is held inside the dough's area grows the shell "tart"
/// and shrinks the dough "doh" a little; the 200th such frame, over any number of separate
/// drags, finishes the shell, removes this behaviour and sends the press back to its place.
/// The hint arrow is over the press while it waits and over the tin while it is held.
class EmptyDrag : public VesselDrag {
public:
    EmptyDrag() : VesselDrag(emptyDragMember()) {}
    std::string_view typeName() const override { return "Empty_drag"; }
    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    bool rubSpot(Vec3& at) const override { return at = {-1.88f, -1.81f, 0}, true; }  // the dough
    double alpha = 0;  // scale of the shell "tart"
    double beta = 1;   // scale of the dough "doh"

private:
    void press();
    void finish();
    TweenHandle tartTween_, dohTween_;
};

}  // namespace tb
