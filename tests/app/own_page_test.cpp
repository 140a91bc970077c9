// The game's own page, as shipped in the data folder: the sections the game opens, nothing
// fetched from outside, and the settings file it names is the one the game writes.
#include <doctest/doctest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/device.h"
#include "platform/settings.h"

TEST_CASE("own page: found in the data folder, with what the game links to and nothing from outside") {
    // Where the program looks for it (app/data_dirs.h): page/ beside scenes/ and assets/.
    const std::filesystem::path root = TB_SOURCE_DIR, page = root / "page" / "about.html";
    tb::SystemDevice device;
    REQUIRE(device.setOwnPage(page, root));
    CHECK(device.ownPageLink("privacy").ends_with("/page/about.html#privacy"));

    std::ifstream in(page);
    const std::string html{std::istreambuf_iterator<char>(in), {}};
    const std::string store = "appstream://org.tinybakery.TinyBakery";
    for (const char* id : {"privacy", "rate", "licence"}) CHECK(html.find(std::string("id=\"") + id + "\"") != std::string::npos);
    const std::size_t at = html.find(store);
    REQUIRE(at != std::string::npos);
    // Offline and private: no script, no file beside it, no address of any host (the software
    // centre's link is the one way out, and a person takes it).
    const std::string rest = std::string(html).erase(at, store.size());
    const std::regex outside(R"((<script|<link|<img|<iframe|\bsrc=|url\(|https?:|//[a-z]))", std::regex::icase);
    std::smatch m;
    CHECK_MESSAGE(!std::regex_search(rest, m, outside), "the page reaches out: ", m.str());

    // The file it says the game keeps is the file the game keeps.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/someone", 1);
    const std::string kept = tb::defaultSettingsPath().string();
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    home ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    CHECK(kept == "/home/someone/.local/share/tinybakery/settings.json");
    CHECK(html.find("~/.local/share/tinybakery/settings.json") != std::string::npos);
}
