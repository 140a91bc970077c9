// Rasters of SVG pictures kept on disk, and the bound on that cache.
#include "draw_fixture.h"

#include <SDL_image.h>

#include "app/raster_store.h"

TEST_CASE("rasters are kept on disk by content and size, and read back the same") {
    Fixture f;
    fs::path cache = f.root / "cache", svg = f.root / "art" / "halves.svg";
    tb::app::RasterResult first = tb::app::rasterise(svg, 91, cache);
    REQUIRE(first.surface);
    CHECK_FALSE(first.fromDisk);
    // The longer side comes out at exactly the 91 asked for, not rounded up to a step as
    // rasterStepFor() would do.
    CHECK(std::max(first.surface->w, first.surface->h) == 91);
    tb::app::RasterResult again = tb::app::rasterise(svg, 91, cache);
    REQUIRE(again.surface);
    CHECK(again.fromDisk);
    REQUIRE(again.surface->w == first.surface->w);
    REQUIRE(again.surface->h == first.surface->h);
    bool same = true;
    // Compared row by row, since a surface's pitch may exceed width times 4 and the padding bytes
    // need not match.
    for (int y = 0; y < first.surface->h; ++y)
        same = same && std::memcmp(static_cast<char*>(first.surface->pixels) + y * first.surface->pitch,
                                   static_cast<char*>(again.surface->pixels) + y * again.surface->pitch,
                                   size_t(first.surface->w) * 4) == 0;
    CHECK(same);
    SDL_FreeSurface(first.surface);
    SDL_FreeSurface(again.surface);
    // Another size, or the same name with new content, is a new raster; a cut file is made again.
    tb::app::RasterResult bigger = tb::app::rasterise(svg, 128, cache);
    CHECK_FALSE(bigger.fromDisk);
    SDL_FreeSurface(bigger.surface);
    // The stream is a temporary, so the new content is flushed and closed before the next
    // rasterise() reads the file.
    std::ofstream(svg) << kTopBottom;
    tb::app::RasterResult changed = tb::app::rasterise(svg, 91, cache);
    CHECK_FALSE(changed.fromDisk);
    SDL_FreeSurface(changed.surface);
    // Cuts every cached file to 20 bytes, so whichever one the next call looks up is too short to
    // be used.
    for (auto& e : fs::directory_iterator(cache)) fs::resize_file(e.path(), 20);
    tb::app::RasterResult cut = tb::app::rasterise(svg, 91, cache);
    REQUIRE(cut.surface);
    CHECK_FALSE(cut.fromDisk);
    SDL_FreeSurface(cut.surface);
    // Sizes go up to a step: 0 gives the smallest, 16, 100 goes up to 128, and 5000 is held at the
    // largest, 2048.
    CHECK(tb::app::rasterStepFor(0) == 16);
    CHECK(tb::app::rasterStepFor(100) == 128);
    CHECK(tb::app::rasterStepFor(5000) == 2048);
}


TEST_CASE("the disk cache is bounded: rasters of gone or changed pictures go, then the least used") {
    Fixture f;
    fs::path cache = f.root / "cache", art = f.root / "art";
    std::ofstream(art / "gone.svg") << kTopBottom;
    // Three pictures at two sizes leave six rasters in the cache.
    for (const char* n : {"halves", "topbottom", "gone"})
        for (int px : {91, 128}) SDL_FreeSurface(tb::app::rasterise(art / (std::string(n) + ".svg"), px, cache).surface);
    fs::remove(art / "gone.svg");
    std::ofstream(art / "topbottom.svg") << kHalves;  // changed: its rasters are stale
    // Only size 91 is made from the new content, so topbottom now has three rasters, two of them
    // stale.
    SDL_FreeSurface(tb::app::rasterise(art / "topbottom.svg", 91, cache).surface);
    // Not ours, or not a plain file: left alone whatever their names.
    std::ofstream(cache / "notes.txt") << "keep";
    fs::create_symlink(art / "halves.svg", cache / "halves-0123456789abcdef-91.rgba");
    std::ofstream(cache / "halves-0000000000000000-64.rgba.tmp1") << "cut short";
    std::ofstream(cache / "halves-0000000000000000-64.rgba.tmp2") << "being written";
    // Two hours old, this temporary file counts as abandoned, while tmp2, just written, may still
    // be in use and must stay.
    fs::last_write_time(cache / "halves-0000000000000000-64.rgba.tmp1", fs::file_time_type::clock::now() - std::chrono::hours(2));
    auto names = [&] {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(cache)) out.insert(e.path().filename().string());
        return out;
    };
    // Counts names that end exactly in .rgba, so temporary files are left out but the link is
    // counted.
    auto rasters = [&](const std::string& picture) {
        int n = 0;
        for (auto& s : names()) n += s.rfind(picture + "-", 0) == 0 && s.size() > 5 && s.substr(s.size() - 5) == ".rgba";
        return n;
    };
    // With a bound of 1 GiB nothing goes for its size, so whatever disappears here was stale or
    // abandoned.
    uint64_t kept = tb::app::trimRasterCache(cache, art, uint64_t(1) << 30);
    CHECK(rasters("gone") == 0);
    CHECK(rasters("topbottom") == 1);
    CHECK(rasters("halves") == 3);  // two rasters and the link
    std::set<std::string> all = names();
    CHECK(all.count("notes.txt"));
    CHECK(all.count("halves-0000000000000000-64.rgba.tmp2"));
    CHECK_FALSE(all.count("halves-0000000000000000-64.rgba.tmp1"));
    // Over the bound: the raster used longest ago goes first; a read counts as a use.
    for (auto& s : all)
        if (s.rfind("halves-", 0) == 0 && s.find("-91.") != std::string::npos && !fs::is_symlink(cache / s))
            fs::last_write_time(cache / s, fs::file_time_type::clock::now() - std::chrono::hours(5));
    // Without this read the 91 raster, set back five hours, would be the oldest and go first
    // instead of the 128 one.
    SDL_FreeSurface(tb::app::rasterise(art / "halves.svg", 91, cache).surface);  // read back: used now
    // One byte under what was kept, so dropping a single raster is enough: halves at 128, made
    // before the remaining topbottom one.
    uint64_t after = tb::app::trimRasterCache(cache, art, kept - 1);
    CHECK(after < kept);
    // Links are skipped here, or the one named like a 91 raster would make that count 2.
    auto plain = [&](const std::string& suffix) {
        int n = 0;
        for (auto& s : names())
            n += s.rfind("halves-", 0) == 0 && s.find(suffix) != std::string::npos && !fs::is_symlink(cache / s);
        return n;
    };
    CHECK(plain("-91.rgba") == 1);
    CHECK(plain("-128.rgba") == 0);
    CHECK(rasters("topbottom") == 1);
    CHECK(fs::is_symlink(cache / "halves-0123456789abcdef-91.rgba"));
}
