/*
 * Names the switch keys, and decides which keys may serve as a switch. A typed name becomes a key
 * code and then passes the same refusal check that a picked key can be put through. Code 0 stands
 * for the default key.
 */
#include "app/switch_keys.h"

#include <SDL.h>

#include "platform/language.h"

namespace tb::app {

namespace {
bool selects(int k) { return k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER; }
}  // namespace

std::string switchKeyName(int code, bool second) {
    if (code == 0) return second ? SDL_GetKeyName(SDLK_TAB) : tr("Space or Enter");
    const char* name = SDL_GetKeyName(SDL_Keycode(code));
    return *name ? name : "?";
}

const char* refusedSwitchKey(int code, bool second, int other) {
    // These are refused for either switch, before the two switches are compared.
    if (code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK || code == SDLK_F11 || code == SDLK_m)
        return tr("Escape, Backspace, F11 and M keep their own jobs: press another key");
    if (code == SDLK_UNKNOWN || *SDL_GetKeyName(SDL_Keycode(code)) == 0) return tr("The game cannot tell that key apart: press another");
    // Space and Enter always select; Tab moves unless another key was picked for that.
    if (second && (selects(code) || code == other)) return tr("That key already selects: press another for the second switch");
    // With nothing stored for the second switch (`other` is 0), Tab is taken; once it is F5, say,
    // F5 is refused here and Tab is free.
    if (!second && code == (other ? other : SDLK_TAB)) return tr("That key is the second switch: press another");
    return nullptr;
}

// `why` is written only when 0 is returned.
int switchKeyFromName(const std::string& name, bool second, int other, std::string& why) {
    const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) {
        why = "no key named \"" + name + "\" (SDL's key names: Space, Return, Tab, F5, A, ...)";
        return 0;
    }
    if (const char* refused = refusedSwitchKey(k, second, other)) {
        why = refused;
        return 0;
    }
    return int(k);
}

}  // namespace tb::app
