#pragma once
// Generation-checked handle of a scene object: a dead handle resolves to nothing.
#include <cstdint>
#include <functional>

namespace tb {

struct ObjectId {
    uint32_t index = 0;
    uint32_t gen = 0;  // 0 never names a live object
    explicit operator bool() const { return gen != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId, ObjectId) = default;
};

}  // namespace tb

template <>
struct std::hash<tb::ObjectId> {
    size_t operator()(tb::ObjectId id) const noexcept {
        const uint64_t both = uint64_t(id.index) << 32 ^ id.gen;
        // A 32-bit size_t (the browser build) keeps a mix of both halves, not just the generation.
        if constexpr (sizeof(size_t) < sizeof(uint64_t)) return size_t(both * 0x9e3779b97f4a7c15ull >> 32);
        else return size_t(both);
    }
};
