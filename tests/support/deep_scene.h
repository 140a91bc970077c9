#pragma once
// A scene file nested far past the loader's depth limit (each child inside the last), as a
// stray file in the scenes folder might be: made by the test, not kept in the tree.
#include <string>

namespace tb::test {

inline std::string deepScene(int levels = 50000) {
    std::string s = R"({"scene": "deep", "objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "o", "sprite": {"image": "x"}, "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

}  // namespace tb::test
