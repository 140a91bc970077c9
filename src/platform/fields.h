#pragma once
// Editor-set fields of a script, read from scene data with errors that name the field.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/handle.h"
#include "platform/math.h"

namespace tb {

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    using Resolve = std::function<ObjectId(const std::string&)>;
    Fields(const nlohmann::json& j, Resolve resolve) : j_(j), resolve_(std::move(resolve)) {}

    bool has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
    std::string text(const std::string& key, std::string def = "") const;
    int integer(const std::string& key, int def = 0) const;
    float number(const std::string& key, float def = 0) const;
    bool flag(const std::string& key, bool def = false) const;
    Vec2 vec2(const std::string& key, Vec2 def = {}) const;
    std::vector<std::string> texts(const std::string& key) const;
    /// An object reference, written as the object's name. Missing name: FieldError.
    ObjectId object(const std::string& key, bool required = true) const;
    std::vector<ObjectId> objects(const std::string& key) const;

private:
    const nlohmann::json& at(const std::string& key) const;
    const nlohmann::json& j_;
    Resolve resolve_;
};

}  // namespace tb
