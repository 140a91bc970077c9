/* Rasterises SVG files the way the game does (SDL2_image / nanosvg) and saves PNGs.
 * Usage: svgcheck OUTDIR file.svg...   Exit code 1 if any file fails to load. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc < 3) { fprintf(stderr, "usage: %s outdir file.svg...\n", argv[0]); return 2; }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(0) != 0) { fprintf(stderr, "SDL_Init: %s\n", SDL_GetError()); return 2; }
    IMG_Init(IMG_INIT_PNG);
    int bad = 0;
    for (int i = 2; i < argc; ++i) {
        SDL_RWops *rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface *s = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!s) { fprintf(stderr, "FAIL %s: %s\n", argv[i], SDL_GetError()); bad = 1; continue; }
        /* also render at 2x, as the game does */
        SDL_RWops *rw2 = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface *s2 = IMG_LoadSizedSVG_RW(rw2, s->w * 2, s->h * 2);
        SDL_RWclose(rw2);
        const char *base = strrchr(argv[i], '/');
        base = base ? base + 1 : argv[i];
        char out[1024];
        snprintf(out, sizeof out, "%s/%.*s.png", argv[1], (int)(strlen(base) - 4), base);
        IMG_SavePNG(s2 ? s2 : s, out);
        printf("%s %dx%d\n", base, s->w, s->h);
        SDL_FreeSurface(s);
        if (s2) SDL_FreeSurface(s2);
    }
    IMG_Quit();
    SDL_Quit();
    return bad;
}
