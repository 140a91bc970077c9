#pragma once
// Which SDL renderer the window draws with. A GPU renderer where a GPU draws it; SDL's
// software renderer where GL would itself run on the CPU (llvmpipe, Xvfb): a picture redrawn
// only where it changed costs far less that way. TB_RENDERER=software|gpu overrides the
// choice, and SDL_RENDER_DRIVER names a GPU renderer as before.
#include <SDL.h>

#include <string>

namespace tb::app {

enum class RenderWish { automatic, software, gpu };

/// TB_RENDERER as a wish; an unknown value is automatic.
RenderWish renderWish(const char* value);
/// Whether a GL renderer of this name (GL_RENDERER) draws on the CPU.
bool softwareGl(const std::string& glRenderer);

struct RenderChoice {
    SDL_Renderer* renderer = nullptr;
    std::string why;  // one line: what was chosen, and why
};
/// Makes the window's renderer as wished (automatic: see above); null renderer on failure.
RenderChoice chooseRenderer(SDL_Window* win, RenderWish wish);

}  // namespace tb::app
