#pragma once
// A notification without a sender: listeners subscribe and unsubscribe by id.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tb {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns the id to unsubscribe with.
    uint64_t subscribe(Listener fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    /// False when the id is not subscribed (already gone).
    bool unsubscribe(uint64_t id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) { listeners_.erase(it); return true; }
        return false;
    }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    /// Calls every listener subscribed when it is raised; a listener may unsubscribe itself.
    void raise(Args... args) {
        if (listeners_.empty()) return;
        auto now = listeners_;
        for (auto& [id, fn] : now)
            if (subscribed(id)) fn(args...);
    }

private:
    bool subscribed(uint64_t id) const {
        for (auto& l : listeners_)
            if (l.first == id) return true;
        return false;
    }
    std::vector<std::pair<uint64_t, Listener>> listeners_;
    uint64_t next_ = 1;
};

}  // namespace tb
