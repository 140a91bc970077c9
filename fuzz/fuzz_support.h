#pragma once
// Shared by the fuzz targets: a scratch folder of this process and the game's script registry.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/register_game.h"
#include "platform/registry.h"

namespace tb::fuzz {

// A folder of this process, removed at exit; in memory when it can be (/dev/shm), since the
// settings target writes and fsyncs files for every input.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        const char* env = std::getenv("TMPDIR");
        std::filesystem::path base = env && *env ? env : "/dev/shm";
        std::error_code ec;
        if (!std::filesystem::is_directory(base, ec)) base = "/tmp";
        std::string tmpl = (base / "tinybakery-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch(), ignored);
        });
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

// A fresh, empty folder of the scratch folder.
inline std::filesystem::path emptyFolder(const std::string& name) {
    const auto dir = scratch() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) std::abort();
}

inline ScriptRegistry& registry() {
    static ScriptRegistry* r = [] {
        auto* reg = new ScriptRegistry;
        registerGameScripts(*reg);
        return reg;
    }();
    return *r;
}

// A promise of the code under test is broken: stop, so libFuzzer keeps the input.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace tb::fuzz
