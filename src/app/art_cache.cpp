// The picture cache: textures by name and size, the workers that make them, fonts and text.
// Longer than most files: one class whose parts share its lock and the workers' queue.
#include "app/art_cache.h"

#include "app/png_picture.h"
#include "app/raster_store.h"
#include "app/scaled_art.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <iostream>
#include <system_error>

#include <sched.h>

namespace fs = std::filesystem;

namespace tb::app {

namespace {

// Without workers, the share of a 60 Hz frame that making pictures may take.
constexpr double kWorkSecondsPerFrame = 0.008;

// Rasters as the textures hold them, converted off the main thread; copies at drawn size are
// then made from the same pixels as the renderer would make them (scaled_art.h).
SDL_Surface* screenFormat(SDL_Surface* s) {
    // Takes ownership of the surface: the input is returned as it is or freed after conversion. A
    // failed conversion returns null, so callers must use only the result.
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Consumes the surface even when no texture can be made, so the caller must not touch it
// afterwards. Success is told by tex alone, because the size is filled in either way.
Art toArt(SDL_Renderer* r, SDL_Surface* s) {
    Art a;
    if (!s) return a;
    a.tex = SDL_CreateTextureFromSurface(r, s);
    a.w = s->w;
    a.h = s->h;
    SDL_FreeSurface(s);
    if (a.tex) {
        SDL_SetTextureBlendMode(a.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(a.tex, SDL_ScaleModeLinear);
    }
    return a;
}

// A soft pink rounded box with a darker rim, so a missing picture is obvious but friendly.
SDL_Surface* placeholderSurface() {
    // The straight part of each side ends 32 - 14 = 18 pixels from the centre. At pixel (0,0) both
    // offsets are 31.5 - 18 = 13.5, so out is about 19.1 - 14 = 5.1 and the corner is transparent.
    // At (32,0) out is 13.5 - 14 = -0.5: opaque and part of the rim, which reaches down to row 3,
    // where out is -3.5.
    constexpr int n = 64;
    constexpr float radius = 14, rim = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Signed distance to the rounded box (negative inside).
            float cx = std::fabs(x + 0.5f - n / 2.f) - (n / 2.f - radius);
            float cy = std::fabs(y + 0.5f - n / 2.f) - (n / 2.f - radius);
            float out = std::hypot(std::max(cx, 0.f), std::max(cy, 0.f)) + std::min(std::max(cx, cy), 0.f) - radius;
            float cover = std::clamp(0.5f - out, 0.f, 1.f);
            bool edge = out > -rim;
            // Rows are found through pitch, which may be wider than 4 * n bytes. RGBA32 fixes the
            // byte order as red, green, blue, alpha on every machine, so the channels can be
            // written by index.
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = edge ? 232 : 255;
            p[1] = edge ? 128 : 196;
            p[2] = edge ? 170 : 214;
            p[3] = uint8_t(cover * 255);
        }
    }
    return s;
}

// The cores this process may run on (taskset counts), not the machine's.
int coresHere() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

struct ArtCache::Shared {
    std::mutex m;
    std::condition_variable cv, idle;
    std::deque<Job> jobs[3];  // by Need
    std::vector<Done> done;
    int running = 0, runningDisk = 0;
    bool stop = false;
    std::map<std::pair<std::string, int>, std::vector<Size>> copiesToo;  // rasters being made
    fs::path artDir, diskCache;
};

ArtCache::ArtCache(SDL_Renderer* r, fs::path assetsDir, Warn warn, ArtOptions opt)
    : r_(r), dir_(std::move(assetsDir)), warn_(std::move(warn)), opt_(std::move(opt)), s_(std::make_shared<Shared>()) {
    s_->artDir = dir_ / "art";
    s_->diskCache = opt_.diskCache;
    std::error_code ec;
    fontPath_ = dir_ / "font" / "Comfortaa-Bold.ttf";
    if (!fs::exists(fontPath_, ec)) fontPath_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!opt_.background || opt_.workers < 0) return;
    // Rasterising is independent per picture: a few threads make a cold scene in a fraction
    // of the time, and at low priority they leave the game's own thread its frames.
    int n = opt_.workers > 0 ? opt_.workers : std::min(coresHere(), 4);
    for (int i = 0; i < n; ++i) workers_.emplace_back(work, s_);
}

ArtCache::~ArtCache() {
    {
        // A picture being made is abandoned, not waited for (a heavy one takes seconds): its
        // worker drops it when done and ends. Nothing of it reaches this cache.
        std::lock_guard lock(s_->m);
        s_->stop = true;
        for (auto& q : s_->jobs) q.clear();
        for (auto& d : s_->done) {
            SDL_FreeSurface(d.surface);
            freeCopies(d.copies);
        }
        s_->done.clear();
    }
    s_->cv.notify_all();
    for (auto& t : workers_) t.detach();
    for (auto& [k, h] : images_)
        if (h.art.tex && h.art.tex != placeholder_.tex) SDL_DestroyTexture(h.art.tex);
    for (auto& [k, a] : texts_)
        if (a.tex) SDL_DestroyTexture(a.tex);
    if (placeholder_.tex) SDL_DestroyTexture(placeholder_.tex);
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

void ArtCache::warn(const std::string& line) {
    if (warn_) warn_(line);
    else std::cerr << "warning: " << line << '\n';
}

Art ArtCache::placeholder() {
    if (!placeholder_.tex) {
        placeholder_ = toArt(r_, placeholderSurface());
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

int ArtCache::heldStep(const std::string& name) const {
    auto it = images_.find(name);
    return it == images_.end() ? 0 : it->second.step;
}

// The answer is remembered per name, missing files included, so a file added while the program
// runs is not noticed. svg_ has no lock: only the calling thread may come here, and the workers
// use svgPath() instead.
bool ArtCache::isSvg(const std::string& name) const {
    auto it = svg_.find(name);
    if (it != svg_.end()) return it->second;
    std::error_code ec;
    return svg_[name] = fs::exists(svgPath(name), ec);
}

// Swaps in a new raster for a name, whether larger or smaller than the old one. The new texture is
// made first, so if that fails the old one stays and goes on drawing.
void ArtCache::install(const std::string& name, int step, SDL_Surface* s) {
    Art a = toArt(r_, s);
    if (!a.tex) return;
    ++made;
    madePixels += long(a.w) * a.h;
    Held& h = images_[name];
    if (h.art.tex && h.art.tex != placeholder_.tex) destroy(h.art.tex);
    h = {a, step};
}

void ArtCache::destroy(SDL_Texture* t) {
    // Listeners hear of it while the pointer is still valid, so they can drop what they keep under
    // it before SDL may give the same address to a new texture.
    if (onFree) onFree(t);
    SDL_DestroyTexture(t);
    ++freed_;
}

void ArtCache::freeCopies(std::vector<Copy>& copies) {
    for (auto& c : copies) SDL_FreeSurface(c.surface);
    copies.clear();
}

// Each surface ends up with exactly one owner: the callee of onCopy, or freed here when there is
// no source texture or no listener. After handing over, the list is only cleared, since freeing
// the surfaces again would be a double free.
void ArtCache::handOver(SDL_Texture* src, std::vector<Copy>& copies) {
    if (!src || !onCopy) return freeCopies(copies);
    for (auto& c : copies) onCopy(src, c.size.w, c.size.h, c.surface, c.inset);
    copies.clear();
}

void ArtCache::wantCopies(const std::string& name, const std::vector<Size>& sizes, Need need) {
    if (!opt_.background || !onCopy || sizes.empty() || !isSvg(name)) return;
    int step = 0;
    {
        std::lock_guard lock(s_->m);
        if (auto a = asked_.find(name); a != asked_.end()) {
            // The raster's own job makes them, if it has not started.
            for (auto& q : s_->jobs)
                for (Job& j : q)
                    if (j.name == name && !j.copyOnly && j.step == a->second) {
                        j.copies.insert(j.copies.end(), sizes.begin(), sizes.end());
                        return;
                    }
            // Or it is being made now: they come with it.
            if (auto run = s_->copiesToo.find({name, a->second}); run != s_->copiesToo.end()) {
                run->second.insert(run->second.end(), sizes.begin(), sizes.end());
                return;
            }
            step = a->second;
        } else if (auto it = images_.find(name); it != images_.end() && it->second.step > 0) {
            step = it->second.step;
        } else {
            return;
        }
        s_->jobs[int(need)].push_back({name, step, need, sizes, true});
        if (need == Need::Now) ++urgentCopies_[name];
    }
    s_->cv.notify_one();
}

Art ArtCache::image(const std::string& name, float wantPx, bool keep) {
    if (keep) kept_.insert(name);
    int step = rasterStepFor(wantPx);
    auto it = images_.find(name);
    if (it == images_.end()) {
        // PNG and missing pictures are loaded on the spot even with workers, which handle SVG
        // files only.
        if (!opt_.background || !isSvg(name)) return loadNow(name, step);
        ask(name, step, Need::Now);
        // Remembered so that pump() can report a change when this picture arrives, as it was asked
        // for and drew nothing.
        missed_.insert(name);
        return {};
    }
    const Held& h = it->second;
    if (h.step == 0) return h.art;  // PNG or missing
    // Only growth asks for a new raster. A smaller wish draws the larger one scaled down, so a
    // picture that pulses in size isn't remade each time.
    if (step > h.step) {
        // Growing (a scale tween, a particle): keep drawing this one, the larger comes later.
        if (!opt_.background) return loadNow(name, step);
        ask(name, step, Need::Now);
    }
    return h.art;
}

Art ArtCache::loadNow(const std::string& name, int step) {
    std::error_code ec;
    fs::path svg = svgPath(name), png = dir_ / "art" / (name + ".png");
    if (fs::exists(svg, ec)) {
        RasterResult res = rasterise(svg, step, opt_.diskCache);
        if (res.surface) {
            install(name, step, res.surface);
            if (auto it = images_.find(name); it != images_.end()) return it->second.art;
        }
        warn(res.error.empty() ? "cannot read the picture " + svg.string() : res.error);
    } else if (fs::exists(png, ec)) {
        std::string error;
        Art a = toArt(r_, loadPng(png, error));
        if (a.tex) return (images_[name] = {a, 0}).art;
        warn(error.empty() ? "cannot make a texture of " + png.string() + ": " + SDL_GetError() : error);
    } else if (warned_.insert(name).second) {
        warn("missing picture \"" + name + "\" (no " + svg.string() + ")");
    }
    warned_.insert(name);
    return (images_[name] = {placeholder(), 0}).art;
}

void ArtCache::prepare(const Wanted& wanted) {
    // The largest step each SVG needs that it does not hold yet; PNGs and missing ones at once.
    std::map<std::string, int> need;
    for (auto& [name, px] : wanted) {
        if (name.empty()) continue;
        auto it = images_.find(name);
        if (it != images_.end() && it->second.step == 0) continue;
        int step = rasterStepFor(px);
        if (it != images_.end() && it->second.step >= step) continue;
        if (!isSvg(name)) {
            if (it == images_.end()) loadNow(name, step);
            continue;
        }
        int& n = need[name];
        n = std::max(n, step);
    }
    if (need.empty()) return;
    std::vector<std::pair<std::string, int>> list(need.begin(), need.end());
    std::vector<RasterResult> results(list.size());
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < list.size();)
            results[i] = rasterise(svgPath(list[i].first), list[i].second, opt_.diskCache);
    };
    size_t helpers = opt_.workers < 0 ? 0 : std::min<size_t>(size_t(std::min(coresHere(), 8) - 1), list.size() - 1);
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < list.size(); ++i) {
        if (results[i].surface) install(list[i].first, list[i].second, results[i].surface);
        else if (images_.find(list[i].first) == images_.end()) loadNow(list[i].first, list[i].second);
    }
}

void ArtCache::want(const Wanted& wanted, Need need, bool keep) {
    if (!opt_.background) {
        if (need == Need::Now) prepare(wanted);
        return;
    }
    std::map<std::string, int> steps;
    for (auto& [name, px] : wanted) {
        if (name.empty()) continue;
        if (keep) kept_.insert(name);
        int& n = steps[name];
        n = std::max(n, rasterStepFor(px));
    }
    for (auto& [name, step] : steps) {
        auto it = images_.find(name);
        // A held raster that is larger than wanted is good enough here, unlike in refresh(), which
        // wants the exact step.
        if (it != images_.end() && (it->second.step == 0 || it->second.step >= step)) continue;
        if (isSvg(name)) ask(name, step, need);
        else if (need == Need::Now && it == images_.end()) loadNow(name, step);  // PNG or missing: warns
    }
}

void ArtCache::ask(const std::string& name, int step, Need need) {
    bool urgent = need == Need::Now;
    {
        std::lock_guard lock(s_->m);
        auto a = asked_.find(name);
        if (a != asked_.end() && a->second >= step) {
            if (!urgent || urgent_.count(name)) return;
            // Asked ahead and now needed: to the front, if it has not started yet.
            auto& ahead = s_->jobs[int(Need::Ahead)];
            for (auto it = ahead.begin(); it != ahead.end(); ++it)
                if (it->name == name) {
                    s_->jobs[int(Need::Now)].push_back(*it);
                    s_->jobs[int(Need::Now)].back().need = Need::Now;
                    ahead.erase(it);
                    break;
                }
            urgent_.insert(name);
            return;
        }
        asked_[name] = step;
        if (urgent) urgent_.insert(name);
        s_->jobs[int(need)].push_back({name, step, need});
    }
    s_->cv.notify_one();
}

void ArtCache::refresh(const Wanted& wanted) {
    if (!opt_.background) {
        prepare(wanted);
        return;
    }
    std::map<std::string, int> need;
    for (auto& [name, px] : wanted) {
        auto it = images_.find(name);
        if (name.empty() || (it != images_.end() && it->second.step == 0) || !isSvg(name)) continue;
        int& n = need[name];
        n = std::max(n, rasterStepFor(px));
    }
    {
        std::lock_guard lock(s_->m);
        for (auto& [name, step] : need) {
            if (heldStep(name) == step) continue;
            auto a = asked_.find(name);
            if (a != asked_.end() && a->second == step) continue;
            asked_[name] = step;  // may be smaller than held: the window shrank
            s_->jobs[int(Need::Ahead)].push_back({name, step, Need::Ahead});
        }
    }
    s_->cv.notify_all();
}

void ArtCache::prefetch(std::vector<std::pair<std::string, int>> wanted) {
    if (!opt_.background || opt_.diskCache.empty()) return;
    {
        std::lock_guard lock(s_->m);
        for (auto& [name, step] : wanted) s_->jobs[int(Need::Disk)].push_back({name, step, Need::Disk});
    }
    s_->cv.notify_all();
}

void ArtCache::trimDiskCache() const {
    if (!opt_.diskCache.empty()) trimRasterCache(opt_.diskCache, dir_ / "art", opt_.diskCacheBytes);
}

bool ArtCache::busy() const {
    std::lock_guard lock(s_->m);
    for (auto& q : s_->jobs)
        if (!q.empty()) return true;
    return s_->running > 0 || !s_->done.empty();
}

bool ArtCache::settling() const {
    std::lock_guard lock(s_->m);
    return !urgent_.empty() || !urgentCopies_.empty();
}

void ArtCache::finish() {
    std::unique_lock lock(s_->m);
    s_->idle.wait(lock, [&] { return s_->running == 0 && s_->jobs[0].empty() && s_->jobs[1].empty() && s_->jobs[2].empty(); });
}

void ArtCache::work(std::shared_ptr<Shared> s) {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);  // the game's own thread comes first
    std::unique_lock lock(s->m);
    // Filling the disk cache is for later runs: one worker at a time, so it never holds
    // several rasters' memory at once nor several cores while the game plays.
    auto diskTurn = [&] { return !s->jobs[2].empty() && s->runningDisk == 0; };
    while (true) {
        s->cv.wait(lock, [&] { return s->stop || !s->jobs[0].empty() || !s->jobs[1].empty() || diskTurn(); });
        if (s->stop || !runJob(*s, lock)) return;
    }
}

// Where there are no threads the workers' jobs run here, needed now first, for about the time
// given (at least one); the disk cache is not filled then.
void ArtCache::workBetweenFrames(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter(), perSecond = SDL_GetPerformanceFrequency();
    std::unique_lock lock(s_->m);
    while (!s_->jobs[0].empty() || !s_->jobs[1].empty()) {
        runJob(*s_, lock);
        if (double(SDL_GetPerformanceCounter() - start) / double(perSecond) >= seconds) break;
    }
}

// Takes the first job of the most urgent queue (the lock held) and makes it, unlocked; false
// when the cache closed meanwhile, its work thrown away.
bool ArtCache::runJob(Shared& s, std::unique_lock<std::mutex>& lock) {
    auto& q = !s.jobs[0].empty() ? s.jobs[0] : !s.jobs[1].empty() ? s.jobs[1] : s.jobs[2];
    Job j = std::move(q.front());
    q.pop_front();
    ++s.running;
    s.runningDisk += j.need == Need::Disk;
    std::pair<std::string, int> mine{j.name, j.step};
    bool raster = j.need != Need::Disk && !j.copyOnly;
    if (raster) s.copiesToo[mine];  // copies asked for while it runs come with it
    lock.unlock();
    fs::path svg = s.artDir / (j.name + ".svg");
    Done d{j.name, j.step, j.need, nullptr, {}, {}, j.copyOnly};
    if (j.need != Need::Disk) {
        RasterResult res = rasterise(svg, j.step, s.diskCache);
        SDL_Surface* pixels = screenFormat(res.surface);
        d.error = res.error;
        auto make = [&](const std::vector<Size>& sizes) {
            for (Size z : sizes) {
                int inset = -1;
                if (SDL_Surface* c = scaledSurface(pixels, z.w, z.h, inset)) d.copies.push_back({z, c, inset});
            }
        };
        make(j.copies);
        if (raster) {
            std::vector<Size> late;
            lock.lock();
            late.swap(s.copiesToo[mine]);
            s.copiesToo.erase(mine);
            lock.unlock();
            make(late);
        }
        if (j.copyOnly) SDL_FreeSurface(pixels);
        else d.surface = pixels;
    } else if (!rasterCached(svg, j.step, s.diskCache)) {
        SDL_FreeSurface(rasterise(svg, j.step, s.diskCache).surface);
    }
    lock.lock();
    --s.running;
    s.runningDisk -= j.need == Need::Disk;
    if (s.stop) {  // the cache closed meanwhile
        SDL_FreeSurface(d.surface);
        freeCopies(d.copies);
        return false;
    }
    if (j.need != Need::Disk) s.done.push_back(std::move(d));
    if (j.need == Need::Disk) s.cv.notify_one();
    s.idle.notify_all();
    return true;
}

bool ArtCache::pump(long aheadPixels, std::vector<std::string>* installed, double seconds) {
    if (!opt_.background) return false;
    if (opt_.workers < 0) workBetweenFrames(kWorkSecondsPerFrame);
    std::vector<Done> done, later;
    {
        std::lock_guard lock(s_->m);
        if (s_->done.empty()) return false;
        done.swap(s_->done);
    }
    bool changed = false;
    long budget = aheadPixels > 0 ? aheadPixels : -1;
    const Uint64 start = SDL_GetPerformanceCounter(), perSecond = SDL_GetPerformanceFrequency();
    bool any = false;
    for (auto& d : done) {
        // Making textures costs page faults and copies: past the time given, the rest waits for
        // the next frame, needed now or not (at least one goes in each time).
        if (seconds > 0 && any && double(SDL_GetPerformanceCounter() - start) / double(perSecond) >= seconds) {
            later.push_back(std::move(d));
            continue;
        }
        any = true;
        std::unique_lock lock(s_->m);
        if (d.copyOnly) {
            if (d.need == Need::Now) {
                auto u = urgentCopies_.find(d.name);
                if (u != urgentCopies_.end() && --u->second <= 0) urgentCopies_.erase(u);
            }
            lock.unlock();
            // Only from the raster held now: copies of another step would not match its own.
            auto held = images_.find(d.name);
            handOver(held != images_.end() && held->second.step == d.step ? held->second.art.tex : nullptr,
                     d.copies);
            if (installed) installed->push_back(d.name);  // drawn from it now, not scaled
            continue;
        }
        auto a = asked_.find(d.name);
        bool urgent = urgent_.count(d.name) > 0;
        // Still wanted, and either what was asked for or larger than what is held.
        bool useful = a != asked_.end() && d.surface && (d.step == a->second || d.step > heldStep(d.name));
        if (useful && !urgent && budget >= 0 && budget < long(d.surface->w) * d.surface->h) {
            later.push_back(std::move(d));  // the next frame's share
            continue;
        }
        if (a != asked_.end() && d.step >= a->second) {
            asked_.erase(a);
            urgent_.erase(d.name);
        } else if (a != asked_.end() && !d.surface) {
            asked_.erase(a);
            urgent_.erase(d.name);
        }
        lock.unlock();
        if (useful) {
            if (!urgent && budget >= 0) budget -= long(d.surface->w) * d.surface->h;
            install(d.name, d.step, d.surface);
            auto held = images_.find(d.name);
            handOver(held != images_.end() && held->second.step == d.step ? held->second.art.tex : nullptr,
                     d.copies);
            if (installed) installed->push_back(d.name);
            changed = missed_.erase(d.name) > 0 || changed;
        } else {
            freeCopies(d.copies);
            SDL_FreeSurface(d.surface);
            if (!d.error.empty() && warned_.insert(d.name).second) {
                warn(d.error);
                if (!images_.count(d.name)) images_[d.name] = {placeholder(), 0};
                changed = missed_.erase(d.name) > 0 || changed;
            }
        }
    }
    if (!later.empty()) {
        std::lock_guard lock(s_->m);
        for (auto& d : later) s_->done.push_back(std::move(d));
    }
    return changed;
}

void ArtCache::keepOnly(const std::set<std::string>& names) {
    auto dropped = [&](const std::string& n) { return !names.count(n) && !kept_.count(n); };
    for (auto it = images_.begin(); it != images_.end();) {
        if (!dropped(it->first) || it->second.step == 0) { ++it; continue; }
        if (it->second.art.tex && it->second.art.tex != placeholder_.tex) destroy(it->second.art.tex);
        it = images_.erase(it);
    }
    std::lock_guard lock(s_->m);
    for (int q = 0; q < 2; ++q) std::erase_if(s_->jobs[q], [&](const Job& j) { return dropped(j.name); });
    std::erase_if(s_->done, [&](Done& d) {
        if (!dropped(d.name)) return false;
        SDL_FreeSurface(d.surface);
        freeCopies(d.copies);
        return true;
    });
    std::erase_if(asked_, [&](const auto& a) { return dropped(a.first); });
    std::erase_if(urgent_, [&](const std::string& n) { return dropped(n); });
    std::erase_if(urgentCopies_, [&](const auto& u) { return dropped(u.first); });
}

_TTF_Font* ArtCache::font(int px) {
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    if (fontFailed_) return nullptr;
    // Each cache holds its own start of the library (it counts them): its fonts must not
    // outlive another cache that happened to start it first.
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            warn(std::string("cannot start the font library: ") + TTF_GetError());
            fontFailed_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
    if (!f) {
        warn("cannot open the font " + fontPath_.string() + ": " + TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    return fonts_[px] = f;
}

Art ArtCache::text(const std::string& s, int px, int wrap) {
    if (s.empty()) return {};
    px = std::clamp(px, 6, 512);
    wrap = std::max(wrap, 0);
    auto key = std::make_tuple(s, px, wrap);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    Uint64 t0 = SDL_GetPerformanceCounter();
    TTF_Font* f = font(px);
    if (!f) return texts_[key] = Art{};
    // White, so one texture serves every colour.
    Art a = texts_[key] = toArt(r_, TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, wrap));
    textSeconds += double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
    return a;
}

}  // namespace tb::app
