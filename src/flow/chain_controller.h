#pragma once
// Controller of a preparation scene whose stations are not in this scene file: performs the
// per-scene setup, runs the loading curtain where the scene has one, and leaves by NextBtn.
// The same class serves every such controller name; each is registered with its next scene.
#include <string>

#include "flow/loading_bar.h"
#include "platform/behaviour.h"

namespace tb {

class ChainController : public Behaviour {
public:
    ChainController(std::string type, std::string next);
    std::string_view typeName() const override { return type_; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;
    void exits(std::vector<std::string>& out) const override { out.push_back(next_); }
    virtual void NextBtn();

protected:
    std::string type_, next_;
    LoadingBar bar_;
    bool hasBar_ = false;
};

}  // namespace tb
