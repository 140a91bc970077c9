/*
 * Settles which SDL renderer a window gets and records the reason in one line of text. An explicit
 * wish or a named SDL driver decides first; otherwise a GPU renderer is tried only where a render
 * node exists, and kept only if its GL name isn't a CPU rasteriser's. Other paths, failed creation
 * included, fall through to a single software attempt at the end.
 */
#include "app/render_choice.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tb::app {

namespace {

// A GPU the kernel drives has a render node; without one any GL is Mesa on the CPU, and not
// even trying spares loading it.
bool renderNode() {
    // With the error code, a /dev/dri that can't be opened gives an empty walk, hence false, not
    // an exception.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

std::string glName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // Six characters match "opengles2" as well as "opengl"; other backends give an empty name.
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* s = get ? get(GL_RENDERER) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string nameOf(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::string gl = glName(r);
    return std::string(info.name) + (gl.empty() ? "" : " on " + gl);
}

SDL_Renderer* gpu(SDL_Window* win) { return SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC); }
SDL_Renderer* software(SDL_Window* win) { return SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE); }

}  // namespace

RenderWish renderWish(const char* value) {
    if (!value) return RenderWish::automatic;
    if (std::strcmp(value, "software") == 0) return RenderWish::software;
    if (std::strcmp(value, "gpu") == 0) return RenderWish::gpu;
    return RenderWish::automatic;
}

// An empty name matches nothing, so an accelerated renderer without GL passes as a GPU.
bool softwareGl(const std::string& n) {
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (n.find(cpu) != std::string::npos) return true;
    return false;
}

RenderChoice chooseRenderer(SDL_Window* win, RenderWish wish) {
    RenderChoice c;
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    // An empty SDL_RENDER_DRIVER counts as unset. This branch skips the CPU check, so even
    // llvmpipe is kept here.
    if (wish == RenderWish::gpu || (wish == RenderWish::automatic && driver && *driver)) {
        if ((c.renderer = gpu(win))) {
            c.why = nameOf(c.renderer) + (wish == RenderWish::gpu ? " (TB_RENDERER=gpu)" : " (SDL_RENDER_DRIVER)");
            return c;
        }
        c.why = std::string("software (no GPU renderer: ") + SDL_GetError() + ")";
    } else if (wish == RenderWish::software) {
        c.why = "software (TB_RENDERER=software)";
    } else if (!renderNode()) {
        c.why = "software (no GPU render node in /dev/dri)";
    } else if ((c.renderer = gpu(win))) {
        std::string gl = glName(c.renderer);
        if (!softwareGl(gl)) {
            c.why = nameOf(c.renderer) + " (a GPU)";
            return c;
        }
        // SDL allows one renderer per window, so this one must go before the software one is made.
        SDL_DestroyRenderer(c.renderer);
        c.renderer = nullptr;
        c.why = "software (GL would run on the CPU: " + gl + ")";
    } else {
        c.why = "software (no GPU renderer)";
    }
    // May be null, with `why` still naming software.
    c.renderer = software(win);
    return c;
}

}  // namespace tb::app
