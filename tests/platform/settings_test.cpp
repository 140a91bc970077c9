// Stored settings: damaged files, shared files, links, failed saves and the writer thread.
// Longer than most: every case shares the temporary-folder fixtures at the top.
#include "platform/settings.h"

#include <doctest/doctest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each case gets a private folder, so cases can run in any order and list the folder's contents
// without meeting each other's files.
struct TempDir {
  fs::path dir;
  TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and the real name is
    // known only after the call.
    std::string tmpl = (fs::temp_directory_path() / "tb-settings-XXXXXX").string();
    REQUIRE(::mkdtemp(tmpl.data()) != nullptr);
    dir = tmpl;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the whole test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The callback from fn() keeps a pointer to this object, so a Warnings must outlive the stores it
// is handed to. The cases declare it before the store for that reason.
struct Warnings {
  std::vector<std::string> lines;
  tb::WarnFn fn() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
};

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Sorted because directory_iterator gives names in no fixed order. Only the top level is listed,
// and a leftover temporary or lock file would show up here.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// 100'000 ns is 0.1 ms. A signal may cut the sleep short, which does no harm because callers loop
// on a condition and a round count.
void pause100us() {
  timespec ts{0, 100'000};
  ::nanosleep(&ts, nullptr);
}

} // namespace

TEST_CASE("settings: both stores read absent keys as 0 and keep what was set") {
  TempDir tmp;
  tb::MemorySettings memory;
  tb::FileSettings file(tmp.dir / "settings.json", nullptr);
  // The casts give both stores one common type, so the loop can run the same checks through the
  // base interface.
  for (tb::Settings* s : {static_cast<tb::Settings*>(&memory), static_cast<tb::Settings*>(&file)}) {
    CHECK(s->get("level1") == 0);
    CHECK_FALSE(s->has("level1"));
    s->set("level1", 0);
    CHECK(s->has("level1")); // an explicit 0 is still a stored key
    s->set("level1", 3);
    s->set("AdsPopUp", -1);
    CHECK(s->get("level1") == 3);
    // The map compares by key, so the order of the set calls does not matter. With no validator
    // given, -1 is stored like any other int.
    CHECK(s->all() == std::map<std::string, int>{{"AdsPopUp", -1}, {"level1", 3}});
  }
}

TEST_CASE("settings file survives a restart and leaves only itself behind") {
  TempDir tmp;
  // None of the three folders exists yet, so the first save has to create the whole chain.
  const fs::path file = tmp.dir / "not" / "yet" / "there" / "settings.json";
  const std::map<std::string, int> wanted{
      {"level1", 3}, {"ConsentSet", 1}, {"AdsPopUp", 0}, {"min", INT_MIN}, {"max", INT_MAX}};
  Warnings w;
  {
    // No flush() here: the end of this block destroys the store, and that alone must put the
    // pending values on disk before the second store reads them.
    tb::FileSettings first(file, w.fn());
    for (const auto& [k, v] : wanted) first.set(k, v);
    first.set("level1", 2);
    first.set("level1", 3);
  }
  tb::FileSettings second(file, w.fn());
  CHECK(second.all() == wanted);
  CHECK(second.get("level9") == 0);
  CHECK(w.lines.empty());
  CHECK(namesIn(file.parent_path()) == std::vector<std::string>{"settings.json"});

  // Someone may open it by hand: one key per line, valid JSON.
  const std::string text = readBytes(file);
  // Five keys need at least five line breaks. The braces may add more, hence >= and not ==.
  CHECK(std::count(text.begin(), text.end(), '\n') >= static_cast<long>(wanted.size()));
  CHECK(nlohmann::json::parse(text).is_object());
}

TEST_CASE("settings: a corrupt file is kept aside byte-for-byte and the store starts empty") {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each entry spoils the document as a whole, so no single key can be saved from it. The first
  // gives its length, 8, because it starts with a NUL byte that would end a C string at once.
  // 1e400 is beyond the largest double, about 1.8e308, which the JSON library reports as a range
  // error and not as a syntax error. The 100,000 brackets would exhaust the stack of a reader that
  // recursed once per level.
  const std::vector<Case> cases{
      {"random bytes", std::string("\x00\xff\x13{\x80\"a\x01", 8)},
      {"empty file", ""},
      {"truncated JSON", "{\n  \"level1\": 3,\n  \"lev"},
      {"array root", "[1, 2, 3]"},
      {"number root", "7"},
      {"number past a double", R"({"level1": 1e400})"},
      {"deep nesting", std::string(100000, '[')},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    TempDir tmp;
    const fs::path file = tmp.dir / "settings.json";
    const fs::path aside = tmp.dir / "settings.json.corrupt-1";
    writeBytes(file, c.bytes);
    Warnings w;
    tb::FileSettings s(file, w.fn());
    CHECK(s.all().empty());
    REQUIRE(w.lines.size() == 1);
    CHECK(w.lines[0].find(file.string()) != std::string::npos);
    CHECK(w.lines[0].find(aside.string()) != std::string::npos);
    // The warning has to stay on one line even when the damaged bytes contain line breaks, as the
    // truncated JSON does.
    CHECK(w.lines[0].find('\n') == std::string::npos);
    // The damaged file is moved, not copied, so its name is free for the next save.
    CHECK_FALSE(fs::exists(file));
    CHECK(readBytes(aside) == c.bytes);

    // The next save starts a fresh good file without touching the aside copy.
    s.set("level1", 1);
    s.flush();
    // The temporary store loads from disk, so this checks what flush() wrote and not what s holds
    // in memory.
    CHECK(tb::FileSettings(file, w.fn()).get("level1") == 1);
    CHECK(w.lines.size() == 1);
    CHECK(readBytes(aside) == c.bytes);
  }
}

// Here the document itself parses and only one value is unusable, so the store splits the file:
// the bad entry goes to the aside copy and the rest is written back.
TEST_CASE("settings: a bad key goes aside alone, named in the warning; every good key is kept") {
  struct Case {
    const char* what;
    std::string bad;  // the value of "level2"
  };
  // The range cases sit just outside the limits: INT_MAX is 2147483647 and INT_MIN is -2147483648.
  // 2^63 is one past the largest signed 64-bit number, so a check that first converted to int64
  // could wrap it to a negative value. -5 fits an int and is refused only by the validator below.
  const std::vector<Case> cases{
      {"string value", R"("4")"},          {"float value", "1.5"},       {"bool value", "true"},
      {"null value", "null"},              {"nested object", R"({"stars": 3})"},
      {"too big for int", "2147483648"},   {"too small for int", "-2147483649"},
      {"a level below 0", "-5"},           {"2^63", "9223372036854775808"},
  };
  // A validator returns the reason for refusing a value, or nullopt to accept it. rfind with
  // position 0 is a starts-with test, so only keys beginning with "level" are held to the rule.
  auto validate = [](const std::string& key, int v) -> std::optional<std::string> {
    if (key.rfind("level", 0) == 0 && v < 0) return "is a level below 0";
    return std::nullopt;
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    TempDir tmp;
    const fs::path file = tmp.dir / "settings.json";
    // The bad value is pasted in as raw JSON, which is why the string case carries its own quotes.
    // It stands between two good keys, so both the one before it and the one after it must
    // survive.
    writeBytes(file, R"({"level1": 3, "level2": )" + c.bad + R"(, "ConsentSet": 1})");
    Warnings w;
    {
      tb::FileSettings s(file, w.fn(), validate);
      CHECK(s.all() == std::map<std::string, int>{{"ConsentSet", 1}, {"level1", 3}});
      REQUIRE(w.lines.size() == 1);
      CHECK(w.lines[0].find("\"level2\"") != std::string::npos);
      CHECK(w.lines[0].find(file.string()) != std::string::npos);
      CHECK(w.lines[0].find('\n') == std::string::npos);
    }
    // Aside: the bad key alone, as it was; the file itself: the good keys alone.
    const auto aside = nlohmann::json::parse(readBytes(tmp.dir / "settings.json.corrupt-1"));
    CHECK(aside == nlohmann::json::parse(R"({"level2": )" + c.bad + "}"));
    // Parsed documents are compared, not bytes, so spacing and key order may change without
    // breaking the test.
    CHECK(nlohmann::json::parse(readBytes(file)) == nlohmann::json::parse(R"({"ConsentSet": 1, "level1": 3})"));
    // The second load reads the file already rewritten without level2, so it has nothing to report
    // and the warning count stays at 1.
    CHECK(tb::FileSettings(file, w.fn(), validate).get("level1") == 3);
    CHECK(w.lines.size() == 1);
  }
}

TEST_CASE("settings: a huge file in its place is set aside at once, and saves stay bounded") {
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  Warnings w;
  // 100 MB, sparse: refused by its size, without reading it.
  { std::ofstream(file) << "{\"level1\": 3"; }
  // 100u << 20 is 104,857,600 bytes. Growing the file fills it with zeros that need no disk space
  // where the file system supports holes.
  fs::resize_file(file, 100u << 20);
  {
    tb::FileSettings s(file, w.fn());
    CHECK(s.all().empty());
  }
  REQUIRE(w.lines.size() == 1);
  CHECK(w.lines[0].find("larger than") != std::string::npos);
  CHECK(fs::exists(tmp.dir / "settings.json.corrupt-1"));

  // New keys past the limit are refused with a warning, so the file never grows past it.
  tb::FileSettings s(file, w.fn());
  // The keys k0, k1 and so on are all different, so exactly the last five go past the limit.
  for (size_t i = 0; i < tb::FileSettings::kMaxKeys + 5; ++i) s.set("k" + std::to_string(i), int(i));
  s.flush();
  CHECK(s.all().size() == tb::FileSettings::kMaxKeys);
  // The two limits have to agree: if a full set of these keys took more than kMaxBytes, the store
  // would write a file that it refuses at the next start. The reload below proves the round trip.
  CHECK(fs::file_size(file) <= tb::FileSettings::kMaxBytes);
  CHECK(tb::FileSettings(file, w.fn()).all().size() == tb::FileSettings::kMaxKeys);
}

TEST_CASE("settings: a second corrupt file never overwrites the first aside copy") {
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  writeBytes(file, "first garbage");
  // Number 2 is taken before the store ever runs. The first garbage gets 1, and the second finds 1
  // and 2 in use and must move on to 3, so a store that merely counted its own copies would fail
  // here.
  writeBytes(tmp.dir / "settings.json.corrupt-2", "someone else's copy");
  Warnings w;
  { tb::FileSettings s(file, w.fn()); }
  writeBytes(file, "second garbage");
  { tb::FileSettings s(file, w.fn()); }
  CHECK(w.lines.size() == 2);
  CHECK(readBytes(tmp.dir / "settings.json.corrupt-1") == "first garbage");
  CHECK(readBytes(tmp.dir / "settings.json.corrupt-2") == "someone else's copy");
  CHECK(readBytes(tmp.dir / "settings.json.corrupt-3") == "second garbage");
}

TEST_CASE("settings: a folder that cannot be written warns once and keeps values in memory") {
  TempDir tmp;
  // A plain file where the folder should be blocks writes even for root.
  const fs::path blocker = tmp.dir / "blocker";
  writeBytes(blocker, "x");
  const fs::path file = blocker / "settings.json";
  Warnings w;
  tb::FileSettings s(file, w.fn());
  // Opening alone gives no warning: with nothing to load the store just starts empty, and the
  // trouble shows only when a save is tried.
  CHECK(w.lines.empty());
  s.set("level1", 3);
  s.set("level2", 1);
  CHECK(s.get("level1") == 3);
  CHECK(s.get("level2") == 1);
  // Saves run in the background, so the warnings can be counted only after flush(). Two sets came
  // before it, yet one warning is expected.
  s.flush();
  REQUIRE(w.lines.size() == 1);
  CHECK(w.lines[0].find(file.string()) != std::string::npos);

  // Once writing works again, everything kept in memory reaches the disk.
  fs::remove(blocker);
  // Only level2 is set again, but level1 must reach the disk too, so values from a failed save may
  // not be dropped.
  s.set("level2", 2);
  s.flush();
  CHECK(tb::FileSettings(file, w.fn()).all() == std::map<std::string, int>{{"level1", 3}, {"level2", 2}});
  CHECK(w.lines.size() == 1);

  if (::geteuid() != 0) { // permission bits do not stop root
    const fs::path ro = tmp.dir / "readonly";
    fs::create_directory(ro);
    { tb::FileSettings(ro / "settings.json", w.fn()).set("level1", 1); }
    // Read and search rights without write: the existing file still loads, but no new file can be
    // created or renamed in this folder.
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    tb::FileSettings locked(ro / "settings.json", w.fn());
    locked.set("level1", 5);
    locked.flush();
    CHECK(locked.get("level1") == 5);
    // One warning came from the blocked store above and one from this store; the limit of one
    // holds for each store separately.
    CHECK(w.lines.size() == 2);
    // Write permission must come back before the folder is listed and removed, as TempDir could
    // not delete the file inside otherwise.
    fs::permissions(ro, fs::perms::owner_all);
    CHECK(namesIn(ro) == std::vector<std::string>{"settings.json"});
  }
}

TEST_CASE("settings file stays loadable when the writer is killed mid-save") {
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  // Taken before the fork. When the parent dies the child gets another parent, getppid() stops
  // matching, and the child's loop ends instead of writing forever.
  const pid_t parent = ::getpid();

  // Reads the counter straight from disk; a file that is there but does not
  // parse means a save was not atomic.
  auto peek = [&]() -> std::optional<int> {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    REQUIRE_MESSAGE(!doc.is_discarded(), "torn settings file: " << text);
    return doc.value("counter", 0);
  };

  int start = 0;
  for (int round = 0; round < 5; ++round) {
    CAPTURE(round);
    // Empties the output buffers first, so that the child does not start with a copy of unwritten
    // test output.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    REQUIRE(child >= 0);
    if (child == 0) {
      tb::FileSettings s(file, [](const std::string&) {});
      // There is no flush or pause in this loop, so the kill can land at any point of a save.
      // Counting on from start keeps the values rising from round to round.
      for (int v = start + 1; ::getppid() == parent; ++v) s.set("counter", v);
      ::_exit(0);
    }

    // Kills the writer even when a check below bails out early, so it cannot
    // keep writing into a folder the test is removing.
    struct Killer {
      pid_t pid;
      int status = 0;
      // Runs once by hand and again from the destructor, so pid is set to -1 after the first time.
      // The guard matters: kill() with pid -1 would signal every process this user may signal.
      // waitpid also makes sure that the child is gone before the folder is looked at.
      void now() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
      }
      ~Killer() { now(); }
    } killer{child};

    int seen = start;
    // Waits for 20 new values, so the writer is well under way when it is killed. With 200,000
    // rounds of 0.1 ms the loop gives up after roughly 20 seconds or more.
    for (int i = 0; i < 200'000 && seen < start + 20; ++i) {
      if (auto v = peek()) seen = *v;
      pause100us();
    }
    killer.now();
    // Proves that the child died from the signal and did not leave its loop and exit by itself.
    REQUIRE(WIFSIGNALED(killer.status));
    REQUIRE(seen >= start + 20);

    Warnings w;
    tb::FileSettings fresh(file, w.fn());
    CHECK(w.lines.empty());
    // The child may have finished further saves between the last look and the kill, so the value
    // can be higher than seen but never lower.
    CHECK(fresh.get("counter") >= seen);
    CHECK(fresh.all().size() == 1);
    // A temp file the killed writer left behind is cleaned up on load.
    CHECK(namesIn(tmp.dir) == std::vector<std::string>{"settings.json"});
    start = fresh.get("counter");
  }
}

TEST_CASE("settings default path follows XDG_DATA_HOME, then HOME") {
  // Copies the value, since a later setenv may invalidate getenv's pointer. nullopt keeps "not
  // set" apart from "set to an empty string".
  const auto saved = [](const char* n) -> std::optional<std::string> {
    const char* v = std::getenv(n);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto oldXdg = saved("XDG_DATA_HOME");
  const auto oldHome = saved("HOME");
  auto put = [](const char* n, const std::optional<std::string>& v) {
    v ? ::setenv(n, v->c_str(), 1) : ::unsetenv(n);
  };

  struct Case {
    std::optional<std::string> xdg, home;
    fs::path expected;
  };
  // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
  // fall back to .local/share below HOME.
  const std::vector<Case> cases{
      {"/data", "/home/kid", "/data/tinybakery/settings.json"},
      {std::nullopt, "/home/kid", "/home/kid/.local/share/tinybakery/settings.json"},
      {"", "/home/kid", "/home/kid/.local/share/tinybakery/settings.json"},
      {"relative/dir", "/home/kid", "/home/kid/.local/share/tinybakery/settings.json"},
  };
  for (const auto& c : cases) {
    CAPTURE(c.expected);
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    CHECK(tb::defaultSettingsPath() == c.expected);
  }
  // The environment belongs to the whole process, so the old values go back for the cases that run
  // afterwards.
  put("XDG_DATA_HOME", oldXdg);
  put("HOME", oldHome);
}

TEST_CASE("settings: anything but a regular file is left alone, and nothing is ever written there") {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // Each entry puts something other than a regular file at the path. The FIFO has no writer, and
  // an ordinary open for reading would wait for one forever, so the store has to find out the type
  // without blocking.
  const std::vector<Case> cases{
      {"folder", [](const fs::path& p) {
         fs::create_directory(p);
         writeBytes(p / "drawing.txt", "a child's file");
       }},
      {"folder, named with a slash", [](const fs::path& p) { fs::create_directory(p); }},
      {"FIFO", [](const fs::path& p) { REQUIRE(::mkfifo(p.c_str(), 0600) == 0); }},
      {"socket", [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         // sun_path is a small fixed array. The strict < leaves room for the closing NUL, so the
         // strcpy below cannot run past its end.
         REQUIRE(p.string().size() < sizeof addr.sun_path);
         std::strcpy(addr.sun_path, p.c_str());
         // bind creates the socket's entry in the folder, and that entry stays after the
         // descriptor is closed.
         REQUIRE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
         ::close(fd);
       }},
      {"device, through a link", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    TempDir tmp;
    fs::path file = tmp.dir / "kids";
    c.make(file);
    // += appends the slash as it is, and a path ending in one has an empty file name. Only the
    // store gets this spelling; the checks below use the plain path.
    if (std::string(c.what).find("slash") != std::string::npos) file += "/";
    const auto before = namesIn(tmp.dir);
    // symlink_status does not follow links, so a save that replaced the link with a regular file
    // would change the type seen here.
    const auto statusBefore = fs::symlink_status(tmp.dir / "kids").type();
    Warnings w;
    {
      tb::FileSettings s(file, w.fn());
      CHECK(s.all().empty());
      REQUIRE(w.lines.size() == 1);
      CHECK(w.lines[0].find(file.string()) != std::string::npos);
      CHECK(w.lines[0].find("not a settings file") != std::string::npos);
      // Already true before any set, so the caller can tell from the start that nothing will be
      // kept.
      CHECK(s.savesFailing());
      s.set("level1", 2);  // played from memory, never written
      s.flush();
      CHECK(s.get("level1") == 2);
      CHECK(w.lines.size() == 1);
    }
    CHECK(namesIn(tmp.dir) == before);
    CHECK(fs::symlink_status(tmp.dir / "kids").type() == statusBefore);
    if (fs::is_directory(tmp.dir / "kids") && fs::exists(tmp.dir / "kids" / "drawing.txt"))
      CHECK(readBytes(tmp.dir / "kids" / "drawing.txt") == "a child's file");
  }
}

TEST_CASE("settings: two games on one file never lose each other's wins") {
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  writeBytes(file, R"({"level1": 1, "level2": 1, "AdsPopUp": 0})");
  // For keys named in this set a save keeps the higher of its own value and the one on disk,
  // unless this store lowered the key itself. Other keys simply take the last value written.
  const std::set<std::string> progress{"level1", "level2", "level3"};
  Warnings w;
  // Both open the file before either saves: each read the same old values.
  tb::FileSettings a(file, w.fn(), {}, progress);
  tb::FileSettings b(file, w.fn(), {}, progress);
  a.set("level1", 3);
  a.set("AdsPopUp", 1);
  a.flush();
  b.set("level2", 2);
  b.set("level3", 1);
  b.flush();
  using Values = std::map<std::string, int>;
  // A win of the other game stays; an ordinary key is as the last writer set it.
  CHECK(tb::FileSettings(file, w.fn()).all() == Values{{"AdsPopUp", 1}, {"level1", 3}, {"level2", 2}, {"level3", 1}});
  b.set("AdsPopUp", 2);  // b still holds level1 1 in memory; its save must not lower a's 3
  b.flush();
  CHECK(tb::FileSettings(file, w.fn()).all() == Values{{"AdsPopUp", 2}, {"level1", 3}, {"level2", 2}, {"level3", 1}});

  // A grown-up's reset in one game lowers the key on purpose, and that is kept.
  a.set("level2", 2);
  // a holds 3 and sets 0. This lowering was asked for, so the save must write it although the disk
  // has the higher value.
  a.set("level1", 0);
  a.flush();
  CHECK(tb::FileSettings(file, w.fn()).get("level1") == 0);
  // Once the reset is on disk, the key merges upwards again.
  b.set("level3", 2);
  b.flush();
  // b loaded level1 as 1 and has not set it since, so its save must leave the 0 alone and not
  // bring the old win back.
  CHECK(tb::FileSettings(file, w.fn()).all() == Values{{"AdsPopUp", 2}, {"level1", 0}, {"level2", 2}, {"level3", 2}});
  CHECK(w.lines.empty());
  CHECK(namesIn(tmp.dir) == std::vector<std::string>{"settings.json"});
}

TEST_CASE("settings: two processes saving at once keep every key they wrote") {
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  const std::set<std::string> progress{"level1", "level2"};
  std::fflush(nullptr);
  std::vector<pid_t> kids;
  for (const char* key : {"level1", "level2"}) {
    const pid_t pid = ::fork();
    REQUIRE(pid >= 0);
    if (pid == 0) {
      // The store is made after the fork because threads are not carried over: a writer thread
      // started in the parent would not exist in the child.
      tb::FileSettings s(file, [](const std::string&) {}, {}, progress);
      // Each child knows only its own progress. If reading, merging and replacing the file were
      // not one locked step, a save could put back an older value of the other child's key.
      for (int v = 1; v <= 200; ++v) s.set(key, v);
      // _exit runs no destructors and no exit handlers, so the last value has to be flushed by
      // hand.
      s.flush();
      ::_exit(0);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    REQUIRE(::waitpid(pid, &status, 0) == pid);
    CHECK(WIFEXITED(status));
  }
  CHECK(tb::FileSettings(file, nullptr).all() == std::map<std::string, int>{{"level1", 200}, {"level2", 200}});
}

TEST_CASE("settings: exit() right after a set still saves it") {
  // Xlib calls exit() when the display goes away; the win set just before must be on disk.
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  for (int round = 1; round <= 5; ++round) {
    CAPTURE(round);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    REQUIRE(pid >= 0);
    if (pid == 0) {
      static tb::FileSettings* s = nullptr;  // as in a program whose stack is never unwound
      s = new tb::FileSettings(file, [](const std::string&) {});
      // The value differs in each round, so a file left by the round before cannot pass for a
      // successful save.
      s->set("level1", round);
      // Unlike _exit, exit() runs the registered exit handlers, but it does not destroy an object
      // made with new. The save therefore cannot depend on anyone deleting the store.
      std::exit(1);
    }
    int status = 0;
    REQUIRE(::waitpid(pid, &status, 0) == pid);
    CHECK(tb::FileSettings(file, nullptr).get("level1") == round);
  }
}

TEST_CASE("settings: a failed save is told by the next poll, without another set") {
  TempDir tmp;
  const fs::path blocker = tmp.dir / "blocker";
  writeBytes(blocker, "x");
  Warnings w;
  tb::FileSettings s(blocker / "settings.json", w.fn());
  CHECK_FALSE(s.savesFailing());
  s.set("level1", 2);
  // Nothing but poll() is called while waiting, so the warning cannot come from another set or a
  // flush. The loop gives up after about 10 seconds or more.
  for (int i = 0; i < 100'000 && w.lines.empty(); ++i) {
    s.poll();
    pause100us();
  }
  REQUIRE(w.lines.size() == 1);
  CHECK(w.lines[0].find("could not save") != std::string::npos);
  CHECK(s.savesFailing());
}

TEST_CASE("settings: only temporary files no live writer holds are cleaned up at start") {
  TempDir tmp;
  const fs::path file = tmp.dir / "settings.json";
  writeBytes(file, R"({"level1": 2})");
  const fs::path live = tmp.dir / "settings.json.tmp-AAAAAA", dead = tmp.dir / "settings.json.tmp-BBBBBB";
  writeBytes(live, "{}");
  writeBytes(dead, "{}");
  // A flock belongs to the open file, not to the process, so this descriptor blocks the store's
  // own attempt just as another game would. A read-only descriptor is enough for an exclusive
  // lock.
  const int fd = ::open(live.c_str(), O_RDONLY);
  REQUIRE(fd >= 0);
  REQUIRE(::flock(fd, LOCK_EX) == 0);  // another game about to rename it
  { tb::FileSettings s(file, nullptr); }
  CHECK(fs::exists(live));
  CHECK_FALSE(fs::exists(dead));
  ::close(fd);
  { tb::FileSettings s(file, nullptr); }
  // Closing the descriptor released the lock, so the file spared the first time is now cleaned up
  // as well.
  CHECK(namesIn(tmp.dir) == std::vector<std::string>{"settings.json"});
}

TEST_CASE("settings: a file kept elsewhere through a symlink is updated there, and the link stays") {
  struct Case {
    const char* what;
    bool targetExists;
    bool relative;
  };
  for (const Case c : {Case{"absolute link", true, false}, Case{"relative link", true, true},
                       Case{"link to a file not made yet", false, false}}) {
    CAPTURE(c.what);
    TempDir tmp;
    fs::create_directories(tmp.dir / "kept" / "elsewhere");
    fs::create_directory(tmp.dir / "game");
    const fs::path target = tmp.dir / "kept" / "elsewhere" / "anna.json";
    const fs::path link = tmp.dir / "game" / "settings.json";
    if (c.targetExists) writeBytes(target, R"({"level1": 2})");
    // A relative link is resolved from the folder that holds it, here game, and not from the
    // working directory.
    fs::create_symlink(c.relative ? fs::path("../kept/elsewhere/anna.json") : target, link);
    Warnings w;
    {
      tb::FileSettings s(link, w.fn());
      CHECK(s.get("level1") == (c.targetExists ? 2 : 0));
      s.set("level1", 3);
    }
    CHECK(w.lines.empty());
    // Renaming a new file onto the link's own path would replace the link. The store must find the
    // target first and replace that; the two listings below show that no temporary file stays in
    // either folder.
    CHECK(fs::is_symlink(link));
    CHECK(nlohmann::json::parse(readBytes(target)) == nlohmann::json::parse(R"({"level1": 3})"));
    CHECK(namesIn(tmp.dir / "game") == std::vector<std::string>{"settings.json"});
    CHECK(namesIn(tmp.dir / "kept" / "elsewhere") == std::vector<std::string>{"anna.json"});
  }
}
