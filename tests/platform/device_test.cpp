/*
 * Checks which links the game may open, how text is escaped for them and what reaches xdg-open.
 * The filter, the simulated device and the system device without an opener all run over the same
 * link table. Where the system device has an opener to find, it is a small script in a temporary
 * folder placed first on PATH, which leaves a file behind when it runs. File links are a separate
 * path: they open only after setOwnPage has accepted a page inside the given data folder.
 */
#include "platform/device.h"

#include <doctest/doctest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct LinkCase {
  // Has to be a std::string, as one link in the table holds a zero byte: its length of 21 covers
  // the 19 characters before the zero, the zero itself and the x. Built from a plain literal it
  // would end after 19 and look like an allowed link.
  std::string url;
  bool allowed;
};

// Links are handed to xdg-open as one argv entry and never pass through a
// shell, so shell metacharacters are harmless; whitespace and control
// characters are still refused because a handler may split on them.
const std::vector<LinkCase> kLinks{
    {"http://example.com", true},
    {"https://example.com/path?x=1#top", true},
    {"market://details?id=com.example.bakery", true},
    {"HTTPS://Example.com", true},
    {"Market://details?id=x", true},
    {"hTtP://a", true},
    {"https://a.b/?q=$(x)&r=;s", true},   // URL characters a shell would mind: harmless here
    {"https://a.b:8080/p%20q", true},
    {"https://a.b/?q=`id`", false},
    {"https://x|sh", false},
    {"https://x;rm${IFS}-rf${IFS}~", false},
    {"https://--version", false},
    {"https://a-.b", false},
    {"https://a..b", false},
    {"https://a.b/%zz", false},
    {"https://a.b/%4", false},
    {"https://a.b:/x", false},
    {"https://a.b/{x}", false},
    {"https://a.b/\"x\"", false},
    {"https://a.b/<x>", false},
    {"https://a.b/" + std::string(3000, 'x'), false},
    {"", false},
    {"https://", false},
    {"http://", false},
    {"market://", false},
    {"https:/example.com", false},
    {"https//example.com", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com", false},
    {"mailto:kid@example.com", false},
    {" https://example.com", false},
    {"https://exa mple.com", false},
    {"https://example.com\n", false},
    {"https://example.com\tx", false},
    {"https://example.com\r", false},
    {std::string("https://example.com\0x", 21), false},
    {"https://example.com\x7f", false},
    {"https://ex\xc3\xa4mple.com", false},
    {"market://x; rm -rf /", false},
};

struct TempDir {
  fs::path dir;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tb-device-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and dir
    // can be set only afterwards.
    REQUIRE(::mkdtemp(tmpl.data()) != nullptr);
    dir = tmpl;
  }
  ~TempDir() {
    // With an error code remove_all reports a failed delete instead of throwing, which in a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Puts `dir` first on PATH for the lifetime of the object.
struct PathOverride {
  // Empty when PATH was not set at all; the destructor then unsets it again rather than leaving an
  // empty value.
  std::optional<std::string> old;
  // With keepRest, a dir of /tmp/a and an old PATH of /usr/bin give "/tmp/a:/usr/bin", so the
  // opener script still finds mv and touch. Without it dir stands alone and no installed xdg-open
  // can be found.
  PathOverride(const fs::path& dir, bool keepRest) {
    if (const char* p = std::getenv("PATH")) old = p;
    std::string value = dir.string();
    if (keepRest && old) value += ":" + *old;
    ::setenv("PATH", value.c_str(), 1);
  }
  ~PathOverride() { old ? ::setenv("PATH", old->c_str(), 1) : ::unsetenv("PATH"); }
};

void pause1ms() {
  timespec ts{0, 1'000'000};
  ::nanosleep(&ts, nullptr);
}

} // namespace

TEST_CASE("device link filter") {
  for (const auto& c : kLinks) {
    CAPTURE(c.url);
    CHECK(tb::isAllowedLink(c.url) == c.allowed);
  }
}

TEST_CASE("text pasted into a link is escaped, and store ids are checked") {
  CHECK(tb::escapeForUrl("org.tiny_bakery.kitchen-2~") == "org.tiny_bakery.kitchen-2~");
  // The characters | ; & and the backtick become %7C, %3B, %26 and %60, and a space becomes %20,
  // while letters, "-" and "~" stay as they are.
  CHECK(tb::escapeForUrl("x|sh;rm -rf ~&`id`") == "x%7Csh%3Brm%20-rf%20~%26%60id%60");
  // Works byte by byte: the two UTF-8 bytes of one letter give two escapes, and a slash is escaped
  // too, so pasted text cannot add a path part.
  CHECK(tb::escapeForUrl("\xc3\xa4/") == "%C3%A4%2F");
  CHECK(tb::isAllowedLink("market://details?id=" + tb::escapeForUrl("a b|c`d")));
  for (const char* good : {"org.tinybakery.kitchen", "a", "com.x_y.z9"}) CHECK(tb::isStoreId(good));
  for (const char* bad : {"", ".x", "x.", "x|sh", "x y", "x/../y", "x&y=1"}) CHECK_FALSE(tb::isStoreId(bad));
}

TEST_CASE("simulated device records only allowed links") {
  tb::SimulatedDevice dev;
  std::vector<std::string> expected;
  for (const auto& c : kLinks) {
    CAPTURE(c.url);
    CHECK(dev.openLink(c.url) == c.allowed);
    if (c.allowed) expected.push_back(c.url);
  }
  CHECK(dev.opened == expected);

  CHECK(dev.networkReachable());
  dev.setNetwork(false);
  CHECK_FALSE(dev.networkReachable());
  CHECK_FALSE(dev.quitRequested());
  dev.quit();
  CHECK(dev.quitRequested());
}

TEST_CASE("system device hands the exact link to xdg-open and reaps it") {
  TempDir tmp;
  const fs::path out = tmp.dir / "got";
  const fs::path pwned = tmp.dir / "pwned";
  {
    std::ofstream script(tmp.dir / "xdg-open");
    // Records argc and the first argument; renamed into place so the test
    // never reads half a file.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".part' && mv '"
           << out.string() << ".part' '" << out.string() << "'\n";
  }
  fs::permissions(tmp.dir / "xdg-open", fs::perms::owner_all);
  PathOverride path(tmp.dir, true);

  // No whitespace, so it passes the filter; a shell would run the touch.
  const std::string nasty = "https://a.b/?q=$(touch$IFS" + pwned.string() + ")&r=;x&s='y'";
  REQUIRE(tb::isAllowedLink(nasty));

  // The game's own page, a file link it builds itself, goes the same way.
  const fs::path data = tmp.dir / "my data";
  fs::create_directories(data / "page");
  std::ofstream(data / "page" / "about.html") << "<p>hi</p>";
  tb::SystemDevice withPage;
  REQUIRE(withPage.setOwnPage(data / "page" / "about.html", data));
  const std::string page = withPage.ownPageLink("privacy");
  // The link holds the resolved path, as the temporary folder may itself lie behind a symbolic
  // link. The space in "my data" shows that path parts are escaped.
  CHECK(page == "file://" + fs::canonical(tmp.dir).string() + "/my%20data/page/about.html#privacy");

  for (const std::string& url : {nasty, std::string("MARKET://details?id=com.example.bakery"), page}) {
    CAPTURE(url);
    // Removes the record of the link before; otherwise the wait below could end at once on the old
    // file.
    fs::remove(out);
    tb::SystemDevice dev;
    // The device is new in each round and starts without a page, and the last of the three links
    // opens only if one is set.
    REQUIRE(dev.setOwnPage(data / "page" / "about.html", data));
    REQUIRE(dev.openLink(url));
    bool done = false;
    for (int i = 0; i < 10'000 && !done; ++i) {
      // The file shows that the script has finished writing, and the count that the device has no
      // opener left; neither implies the other. With pauses of 1 ms, the wait gives up after about
      // ten seconds.
      done = fs::exists(out) && dev.runningOpeners() == 0;
      if (!done) pause1ms();
    }
    REQUIRE(done);
    std::ifstream in(out, std::ios::binary);
    // The 1 is the script's argument count: a link split on the way would give a higher number or
    // a shorter text.
    CHECK(std::string(std::istreambuf_iterator<char>(in), {}) == "1|" + url);
    // Nothing left unreaped: we have no children at all now.
    int status = 0;
    // With WNOHANG, waitpid gives 0 for a child still running and its id for one that has ended
    // unreaped. Only -1 with ECHILD means that no child is left.
    CHECK(::waitpid(-1, &status, WNOHANG) == -1);
    CHECK(errno == ECHILD);
  }
  CHECK_FALSE(fs::exists(pwned));
}

TEST_CASE("the own page opens as a file link only where the game built it, inside its data folder") {
  TempDir tmp;
  const fs::path data = tmp.dir / "data", page = data / "page" / "about.html";
  fs::create_directories(data / "page");
  fs::create_directories(tmp.dir / "elsewhere");
  std::ofstream(page) << "<p>hi</p>";
  std::ofstream(tmp.dir / "elsewhere" / "x.html") << "<p>x</p>";
  fs::create_symlink(tmp.dir / "elsewhere" / "x.html", data / "page" / "out.html");
  const std::string top = "file://" + fs::canonical(page).string();

  struct Case { fs::path page, root; const char* section; bool built; };
  for (const Case& c : {Case{page, data, "", true}, Case{page, data, "privacy", true},
                        Case{page, data, "Privacy", false}, Case{page, data, "a#b", false},
                        Case{page, data, "x?y=1", false},
                        Case{"data/page/about.html", data, "", false},                   // relative
                        Case{data / "page" / "none.html", data, "", false},              // missing
                        Case{data / "page", data, "", false},                            // a folder
                        Case{tmp.dir / "elsewhere" / "x.html", data, "", false},          // outside
                        Case{data / "page" / ".." / ".." / "elsewhere" / "x.html", data, "", false},
                        Case{data / "page" / "out.html", data, "", false},               // a link leading out
                        Case{page, fs::path(), "", false}}) {
    CAPTURE(c.page);
    CAPTURE(c.section);
    const std::string link = tb::ownPageFileLink(c.page, c.root, c.section);
    // The link must be empty exactly when it should not be built, so the two flags have to differ.
    CHECK(link.empty() != c.built);
    // An empty section adds no "#" at all, so the link is then just the file's address.
    if (c.built) CHECK(link == (*c.section ? top + "#" + c.section : top));
  }

  TempDir bin;  // an xdg-open that only says it ran
  std::ofstream(bin.dir / "xdg-open") << "#!/bin/sh\ntouch '" << (bin.dir / "ran").string() << "'\n";
  fs::permissions(bin.dir / "xdg-open", fs::perms::owner_all);
  PathOverride path(bin.dir, true);
  tb::SystemDevice dev;
  CHECK_FALSE(dev.setOwnPage(tmp.dir / "elsewhere" / "x.html", data));
  CHECK(dev.ownPageLink("").empty());
  CHECK_FALSE(dev.openLink(top));  // no page set: a file link is just a file link
  REQUIRE(dev.setOwnPage(page, data));
  // Only the page's own link, at a section it could have built: no other file, no other form.
  for (const std::string& url : {"file://" + fs::canonical(tmp.dir / "elsewhere" / "x.html").string(), top + "#Privacy",
                                 top + "?x=1", top + "#", "FILE://" + top.substr(7), top + "/", std::string("file:///etc/passwd")}) {
    CAPTURE(url);
    CHECK_FALSE(dev.openLink(url));
  }
  fs::remove(page);
  CHECK_FALSE(dev.openLink(top));  // checked again at the time it opens
  // With no opener running, the missing file below means that none was started, not that one is
  // merely late.
  CHECK(dev.runningOpeners() == 0);
  CHECK_FALSE(fs::exists(bin.dir / "ran"));
}

TEST_CASE("system device refuses bad links and copes without xdg-open") {
  TempDir tmp; // empty: no xdg-open on this PATH
  PathOverride path(tmp.dir, false);
  tb::SystemDevice dev;
  for (const auto& c : kLinks) {
    CAPTURE(c.url);
    // Here the links that pass the filter fail as well, because there is nothing to start; the
    // caller learns of that from the result.
    CHECK_FALSE(dev.openLink(c.url));
  }
  CHECK(dev.runningOpeners() == 0);

  CHECK_FALSE(dev.quitRequested());
  dev.quit();
  CHECK(dev.quitRequested());
}
