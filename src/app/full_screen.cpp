/*
 * Switches a window in and out of full screen, through SDL when a window manager is found,
 * otherwise by stretching a borderless window over the display. The way chosen on entering is
 * remembered in byHand_, so leaving undoes that same way from the geometry saved in windowed_.
 */
#include "app/full_screen.h"

#include <SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tb::app {

// A conforming window manager names its own check window on the root window. Elsewhere (the
// browser, Wayland) SDL's own full screen needs no window manager of ours to ask.
bool windowManagerPresent(SDL_Window* win) {
#ifndef SDL_VIDEO_DRIVER_X11
    (void)win;
    return true;
#else
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!win || !SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* d = info.info.x11.display;
    // True means look up only: None comes back if the atom doesn't exist yet, so no manager can
    // have set that property.
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                    &after, &data) == Success &&
                 type == XA_WINDOW && count == 1 && data && *reinterpret_cast<Window*>(data) != None;
    if (data) XFree(data);
    return found;
#endif
}

void FullScreen::set(bool on) {
    // Repeating the current state does nothing, which keeps a second set(true) from saving the
    // full-screen geometry over the windowed one.
    if (!win_ || on == on_) return;
    on_ = on;
    if (on) {
        byHand_ = !windowManagerPresent(win_);
        if (!byHand_) {
            SDL_SetWindowFullscreen(win_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_GetWindowPosition(win_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(win_, &windowed_.w, &windowed_.h);
        SDL_Rect screen{};
        int display = SDL_GetWindowDisplayIndex(win_);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) return;
        SDL_SetWindowBordered(win_, SDL_FALSE);
        SDL_SetWindowPosition(win_, screen.x, screen.y);
        SDL_SetWindowSize(win_, screen.w, screen.h);
        SDL_RaiseWindow(win_);
        return;
    }
    if (!byHand_) {
        SDL_SetWindowFullscreen(win_, 0);
        return;
    }
    byHand_ = false;
    SDL_SetWindowSize(win_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(win_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(win_, SDL_TRUE);
}

}  // namespace tb::app
