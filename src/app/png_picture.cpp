#include "app/png_picture.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace tb::app {

namespace {

// The signature, then the IHDR chunk: length, type, width and height (big-endian).
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

SDL_Surface* loadPng(const std::filesystem::path& file, std::string& error) {
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        error = "cannot read the picture " + file.string() + ": not a PNG";
        return nullptr;
    }
    const uint64_t w = bigEndian(head + 16), h = bigEndian(head + 20);
    if (w * h > uint64_t(kMaxPicturePixels)) {
        error = "the picture " + file.string() + " is too large (" + std::to_string(w) + " x " + std::to_string(h) +
                " pixels; at most " + std::to_string(kMaxPicturePixels) + ")";
        return nullptr;
    }
    // Decoded as the PNG it was checked as, whatever else its bytes might pass for.
    SDL_Surface* s = IMG_LoadTyped_RW(SDL_RWFromFile(file.c_str(), "rb"), 1, "PNG");
    if (!s) error = "cannot read the picture " + file.string() + ": " + IMG_GetError();
    return s;
}

}  // namespace tb::app
