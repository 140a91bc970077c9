// Copies of pictures at their drawn size (software renderers).
#include "draw_fixture.h"

#include "app/scaled_art.h"

TEST_CASE("copies at drawn size stay within their memory budget while a picture grows") {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* src = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    {
        tb::app::ScaledArt copies(r);
        copies.setBudget(size_t(1) << 20);
        CHECK(copies.get(src, 64, 64, 64, 64) == src);  // its own size: no copy
        SDL_Texture* last = nullptr;
        for (int px = 65; px < 400; px += 3) {  // a scale tween: a new size every frame
            last = copies.get(src, 64, 64, px, px);
            REQUIRE(last);
            CHECK(copies.bytes() <= size_t(1) << 20);
        }
        CHECK(copies.get(src, 64, 64, 398, 398) == last);  // the newest is kept
    }
    SDL_DestroyTexture(src);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

