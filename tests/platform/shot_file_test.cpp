// Where a replay script's shots may go: below one folder, through no symbolic link, over
// nothing but a picture the game wrote.
#include "platform/shot_file.h"

#include <doctest/doctest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "../support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The start of a real PNG: signature and header chunk, then the end chunk.
const std::string kPlainPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89", 33) +
                              std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next line runs.
void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// One folder with an example of each thing a shot may meet: files of others, the game's own
// picture, links, a folder and a FIFO. tmp has to stay declared before shots, whose initialiser
// uses it.
struct ShotsFolder {
    tb::test::TempDir tmp;
    fs::path shots = tmp.path / "shots";
    ShotsFolder() {
        fs::create_directories(shots / "sub");
        fs::create_directories(tmp.path / "elsewhere");
        put(tmp.path / "victim", "a grown-up's file");
        put(shots / "photo.png", "not a picture");
        put(shots / "plain.png", kPlainPng);
        std::string ours = kPlainPng;
        // Marks the string in place, so ours.png and plain.png differ only by the mark.
        tb::markGamePng(ours);
        put(shots / "ours.png", ours);
        put(shots / "empty.png", "");
        fs::create_symlink(tmp.path / "victim", shots / "link.png");
        fs::create_symlink(tmp.path / "elsewhere", shots / "linked");
        fs::create_directory(shots / "folder.png");
        REQUIRE(::mkfifo((shots / "fifo.png").c_str(), 0644) == 0);
    }
};

}  // namespace

TEST_CASE("a script's shot is allowed only below its folder, through no link, over its own pictures") {
    ShotsFolder f;
    struct Case { const char* name; const char* refusal; };  // refusal: words of the reason, or empty
    // The names are judged by where they lead: "./sub//new.png" is just sub/new.png, while
    // "sub/../../x.png" goes one level down and two up and so leaves the folder. A missing folder
    // is refused, not created.
    const Case cases[] = {
        {"new.png", ""},
        {"sub/new.png", ""},
        {"./sub//new.png", ""},
        {"ours.png", ""},
        {"", "relative name"},
        {"/tmp/x.png", "relative name"},
        {"../x.png", "leaves it"},
        {"sub/../../x.png", "leaves it"},
        {"sub/..", "leaves it"},
        {"x.txt", "NAME.png"},
        {".png", "NAME.png"},
        {"sub.png/", "NAME.png"},
        {"nosuch/x.png", "does not exist"},
        {"linked/x.png", "symbolic link"},
        {"photo.png/x.png", "not a folder"},
        {"link.png", "symbolic link"},
        {"photo.png", "not a picture the game wrote"},
        {"plain.png", "not a picture the game wrote"},
        {"empty.png", "not a picture the game wrote"},
        {"folder.png", "not a regular file"},
        {"fifo.png", "not a regular file"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        const std::string why = tb::shotRefusal(f.shots, c.name);
        // An empty answer means allowed. This needs its own branch, because find("") succeeds in
        // any string and would accept any refusal.
        if (*c.refusal == 0) CHECK(why.empty());
        else CHECK(why.find(c.refusal) != std::string::npos);
    }
}

TEST_CASE("writing a script's shot checks again, marks the picture and replaces only the game's own") {
    ShotsFolder f;
    std::string error;
    // What was checked at parse time may have changed before the shot is taken.
    for (const char* name : {"link.png", "photo.png", "plain.png", "fifo.png", "linked/x.png", "../x.png"}) {
        CAPTURE(name);
        // Cleared each time, so that the message for one name cannot satisfy the check for the
        // next.
        error.clear();
        CHECK_FALSE(tb::writeScriptShot(f.shots, name, kPlainPng, error));
        CHECK_FALSE(error.empty());
    }
    // The victim is what link.png points to; its old text shows that nothing was written through
    // the link.
    CHECK(readAll(f.tmp.path / "victim") == "a grown-up's file");
    CHECK(readAll(f.shots / "photo.png") == "not a picture");
    CHECK(readAll(f.shots / "plain.png") == kPlainPng);
    CHECK_FALSE(fs::exists(f.tmp.path / "elsewhere" / "x.png"));
    CHECK_FALSE(fs::exists(f.tmp.path / "x.png"));

    REQUIRE(tb::writeScriptShot(f.shots, "sub/new.png", kPlainPng, error));
    const std::string written = readAll(f.shots / "sub" / "new.png");
    CHECK(tb::isGamePng(written));
    // The picture was handed over without a mark, so the extra length is the mark that the writer
    // added.
    CHECK(written.size() > kPlainPng.size());
    // Again over its own picture, which is replaced whole (no tail of a longer one is left).
    std::string shorter = kPlainPng.substr(0, 33);
    REQUIRE(tb::writeScriptShot(f.shots, "sub/new.png", shorter, error));
    tb::markGamePng(shorter);
    CHECK(readAll(f.shots / "sub" / "new.png") == shorter);
}

TEST_CASE("the game's mark goes right after the header, once, and only on a PNG") {
    std::string png = kPlainPng;
    tb::markGamePng(png);
    CHECK(tb::isGamePng(png));
    CHECK(png.compare(0, 33, kPlainPng, 0, 33) == 0);
    // The first 33 and the last 12 bytes together make up all 45 bytes of the plain picture, so
    // the mark was inserted between them and overwrote nothing.
    CHECK(png.compare(png.size() - 12, 12, kPlainPng, 33, 12) == 0);
    const std::string once = png;
    tb::markGamePng(png);
    CHECK(png == once);
    std::string text = "not a picture";
    tb::markGamePng(text);
    CHECK(text == "not a picture");
    CHECK_FALSE(tb::isGamePng(kPlainPng));
    // 40 bytes hold the header and only the first 7 bytes after it, and part of a mark must not
    // count as one.
    CHECK_FALSE(tb::isGamePng(once.substr(0, 40)));  // cut inside the mark
}
