#pragma once
// Drag behaviours: the item follows the finger while held. The full members lift the item and
// its parts in front, show the hint arrow, and jump the item home when it is let go.
// A station accepts a held item by removing its drag behaviour: no move or release follows.
#include "drag/drag_event.h"
#include "drag/drag_tables.h"
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb {

/// Grab offset, following the finger, and the three notifications (raised last in each step).
class DragBehaviour : public Behaviour {
public:
    bool wantsTouch() const override { return true; }
    Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    Vec3 offset;  // item's world position minus the finger's world point, taken on press

protected:
    /// The finger's world point at depth 0.
    Vec3 fingerWorld() const;
    void takeOffset();
    /// World position to finger + offset, with z 0.
    void follow();
};

/// donut1_drag, pancake_drag and tartmixing_drag: the same steps over their own item table.
class ItemDrag : public DragBehaviour {
public:
    explicit ItemDrag(const DragTable& table) : table_(table) {}
    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    Vec3 Pos;  // home: local position when the behaviour started

private:
    void setOrder(std::string_view name, int order);
    const DragTable& table_;
};

class Donut1Drag : public ItemDrag {
public:
    Donut1Drag() : ItemDrag(donut1DragTable()) {}
    std::string_view typeName() const override { return "donut1_drag"; }
};

class PancakeDrag : public ItemDrag {
public:
    PancakeDrag() : ItemDrag(pancakeDragTable()) {}
    std::string_view typeName() const override { return "pancake_drag"; }
};

class TartmixingDrag : public ItemDrag {
public:
    TartmixingDrag() : ItemDrag(tartmixingDragTable()) {}
    std::string_view typeName() const override { return "tartmixing_drag"; }
};

/// Follows the finger and stays where it is let go.
class Drag : public DragBehaviour {
public:
    std::string_view typeName() const override { return "Drag"; }
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
};

/// As Drag, plus finishing itself off when dropped in its target area.
class DragMixIngredients : public DragBehaviour {
public:
    DragMixIngredients();
    std::string_view typeName() const override { return "DragMixIngredients"; }
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    /// Inside 1.16 < x < 2.31, 0.67 < y < 2.55 (strict): hides "Arrow", removes this behaviour
    /// and the touch volume, lowers the item's sprites by 50 and returns true.
    bool doBasicCollison();
    /// Shifts the draw order of every sprite of the item and its active descendants.
    void changeOrder(int delta);
};

/// A drag that holds nothing and does nothing with the finger.
class CounterDrag : public Behaviour {
public:
    std::string_view typeName() const override { return "counter_drag"; }
    bool wantsTouch() const override { return true; }
};

}  // namespace tb
