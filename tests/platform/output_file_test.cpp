// Files named on the command line: no symbolic link followed at the end, and a write that
// fails (a full disk) is reported, not lost in a buffer.
#include "platform/output_file.h"

#include <doctest/doctest.h>

#include <fstream>
#include <iterator>

#include "../support/temp_dir.h"

namespace fs = std::filesystem;

TEST_CASE("an output file refuses a symbolic link and reports a full disk") {
    tb::test::TempDir tmp;
    const fs::path victim = tmp.path / "victim", link = tmp.path / "link";
    std::ofstream(victim) << "kept";
    fs::create_symlink(victim, link);
    std::string error;
    tb::OutputFile out;
    CHECK_FALSE(out.open(link, error));
    CHECK(error.find("symbolic link") != std::string::npos);
    CHECK(tb::openOutput(link, error) < 0);
    std::ifstream in(victim);
    CHECK(std::string(std::istreambuf_iterator<char>(in), {}) == "kept");

    REQUIRE(out.open(tmp.path / "trace.jsonl", error));
    out.stream() << "one line\n" << std::flush;
    CHECK(out.close(error));
    std::ifstream back(tmp.path / "trace.jsonl");
    CHECK(std::string(std::istreambuf_iterator<char>(back), {}) == "one line\n");

    REQUIRE(out.open("/dev/full", error));
    out.stream() << "lost\n" << std::flush;
    CHECK_FALSE(out.stream().good());
    error.clear();
    CHECK_FALSE(out.close(error));
    CHECK(error == "No space left on device");
    const int fd = tb::openOutput("/dev/full", error);
    REQUIRE(fd >= 0);
    error.clear();
    CHECK_FALSE(tb::writeAndClose(fd, "lost", error));
    CHECK_FALSE(error.empty());
}
