#pragma once
// The names of the pictures in the art folder, listed once: a picture asked for by name in the
// middle of a level is then one lookup, with no path built and no disk touched.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tb {

class ArtIndex {
public:
    /// `artDir` empty: <scenesDir>/../assets/art.
    ArtIndex(std::filesystem::path artDir, std::filesystem::path scenesDir);
    /// Lists the folder the first time only.
    void index() const;
    /// Whether the picture exists ("name" or "folder/name", no extension); with no art folder
    /// at all every name counts as present.
    bool has(std::string_view name) const;

private:
    std::filesystem::path artDir_, scenesDir_;
    mutable bool indexed_ = false, everywhere_ = false;
    struct TextHash {
        using is_transparent = void;  // looked up by view: a name put together in play stays on the stack
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_set<std::string, TextHash, std::equal_to<>> names_;
};

}  // namespace tb
