// The SDL side of the program, as the module tinybakery-sdl.so (see front_end.h).
#include "app/front_end.h"

#include <malloc.h>

#include "app/raster_store.h"
#include "app/sdl_audio.h"
#include "app/shot.h"
#include "app/switch_keys.h"
#include "app/window_loop.h"

namespace tb::app {
namespace {

class SdlWindow final : public GameWindow {
public:
    SdlWindow(Game& game, WindowOptions opt) : w_(game, std::move(opt)) {}
    bool open(std::string& error) override { return w_.open(error); }
    bool pass() override { return w_.pass(); }
    bool showStep() override { return w_.showStep(); }
    void askForLink(const std::string& url) override { w_.askForLink(url); }

private:
    Window w_;
};

class SdlFrontEnd final : public FrontEnd {
public:
    bool displayAvailable(std::string& error) override { return tb::app::displayAvailable(error); }
    std::unique_ptr<AudioOut> openAudio(const std::filesystem::path& assetsDir, Warn warn) override {
        return std::make_unique<SdlAudio>(assetsDir, std::move(warn), true);  // for the window: decoded ahead
    }
    std::unique_ptr<GameWindow> makeWindow(Game& game, WindowOptions opt, AudioOut* audio) override {
        opt.audio = dynamic_cast<SdlAudio*>(audio);
        return std::make_unique<SdlWindow>(game, std::move(opt));
    }
    bool shotPng(Game& game, const std::filesystem::path& assetsDir, std::string& png, std::string& error) override {
        if (shots_.png(game, assetsDir, png)) return true;
        error = SDL_GetError();
        return false;
    }
    std::filesystem::path rasterCacheDir() override { return defaultRasterCacheDir(); }
    int switchKey(const std::string& name, bool second, int other, std::string& why) override {
        return switchKeyFromName(name, second, other, why);
    }

private:
    // Kept here, not in a static of its own, so it goes with the front end; its fonts hold
    // their own start of the font library, so the window closing first takes nothing from it.
    Shots shots_;
};

}  // namespace
}  // namespace tb::app

extern "C" __attribute__((visibility("default"))) tb::app::FrontEnd* tb_front_end() {
    // The picture and sound workers would each get a malloc arena of their own, and memory a
    // worker frees stays with its arena, so the peak grows scene by scene; frames allocate next
    // to nothing, so one shared lock costs no frame time. Rasters and copies (256 KiB and up)
    // get pages of their own that go back when freed, so no one has to trim the heap: a trim
    // holds the arena's lock while it walks the heap, and the game's step would wait behind
    // it. Before the window makes any thread.
    static const bool oneArena = mallopt(M_ARENA_MAX, 1) == 1 && mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)oneArena;
    static tb::app::SdlFrontEnd fe;
    return &fe;
}
