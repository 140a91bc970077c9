// Stored settings: the file's reading, checking and merging, and the writer thread that saves it
// atomically under a lock. One file: reading and writing share the format and the lock rules.
#include "platform/settings.h"

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <algorithm>
#include <atomic>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/bounded_input.h"

namespace fs = std::filesystem;

namespace tb {

namespace {

std::string errText(int err) { return std::generic_category().message(err); }

// A bare file name has an empty parent path, which cannot be opened as a folder, so
// "settings.json" gives ".".
fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Used for both saving and cleanup, so the two agree on the name: settings.json gives
// "settings.json.tmp-", and mkostemp() fills in six more characters.
std::string tempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Rename that fails with EEXIST instead of replacing the target.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // Filesystem without RENAME_NOREPLACE: link() refuses to overwrite as well.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

// Makes a rename or a new name in the folder durable. This is best effort: the file's own data has
// been synced before, so a failure here is not reported.
void syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The path a symlink chain ends at (relative links count from their own folder), so a
// file kept elsewhere through a link is updated there and the link stays.
fs::path followLinks(const fs::path& file) {
  fs::path cur = file;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(cur, ec)) || ec) return cur;
    const fs::path to = fs::read_symlink(cur, ec);
    if (ec) return cur;
    cur = to.is_absolute() ? to : folderOf(cur) / to;
  }
  return cur;
}

// An exclusive flock on the folder, held by every save and by the start-up clean-up, so
// two games on one file take turns reading and replacing it.
class FolderLock {
public:
  explicit FolderLock(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  int fd_;
};

// Writes the text atomically: a temporary file beside the target, fsync, rename over
// the target, fsync of the folder. The temporary file is flock'ed until it is renamed,
// so another game's clean-up knows it is alive. Returns the reason when it fails.
std::string writeAtomically(const fs::path& path, const std::string& text) {
  const fs::path dir = folderOf(path);
  std::string name = (dir / (tempPrefix(path) + "XXXXXX")).string();
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create a file in " + dir.string() + ": " + errText(errno);
  const std::string tmp(buf.data());
  ::flock(fd, LOCK_EX);

  int err = 0;
  for (size_t done = 0; done < text.size() && err == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : EIO;
    else done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(tmp.c_str());
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) return "writing " + tmp + ": " + errText(err);
  syncFolder(dir);
  return {};
}

// The integer keys of a settings text, or nothing when it is not a readable settings file.
std::optional<std::map<std::string, int>> readValues(const fs::path& file, size_t maxBytes) {
  std::string text;
  if (readBoundedFile(file, maxBytes, text) != ReadResult::Ok || jsonDepth(text) > 8) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  std::map<std::string, int> values;
  for (const auto& [key, value] : doc.items())
    if (const auto v = integerIn(value, INT_MIN, INT_MAX)) values[key] = static_cast<int>(*v);
  return values;
}

std::string textOf(const std::map<std::string, int>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  // Replace bad UTF-8 in keys rather than throw: losing every save is worse.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A key or value as it may be shown in one log line: escaped, and not too long.
std::string shown(const nlohmann::json& j) {
  std::string t = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // A text of 41 bytes becomes 37 bytes plus three dots, which is 40.
  if (t.size() > 40) t = t.substr(0, 37) + "...";
  return t;
}

} // namespace

// ---- MemorySettings ----

int MemorySettings::get(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool MemorySettings::has(const std::string& key) const { return values_.count(key) != 0; }

void MemorySettings::set(const std::string& key, int value) { values_[key] = value; }

std::map<std::string, int> MemorySettings::all() const { return values_; }

// ---- FileSettings ----

namespace {

// How one save merges what is on disk into what this process holds.
struct MergeRules {
  ValidateFn validate;
  std::set<std::string> neverLower;
};

// A key this process set since its last save that included it.
struct Change {
  uint64_t submission;
  bool lowered;
};
using Changes = std::map<std::string, Change>;

// Under the folder lock: the file as it is now, merged with `mine`, replaces it. A key this
// process did not change takes the file's value (another game may have set it since).
std::string saveMerged(const fs::path& path, std::map<std::string, int> mine, const MergeRules& rules,
                       const Changes& changed, size_t maxBytes, size_t maxKeys) {
  const fs::path file = followLinks(path);
  const fs::path dir = folderOf(file);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create " + dir.string() + ": " + ec.message();
  FolderLock lock(dir);
  if (auto theirs = readValues(file, maxBytes)) {
    for (const auto& [key, value] : *theirs) {
      if (rules.validate && rules.validate(key, value)) continue;
      const auto it = mine.find(key);
      const auto change = changed.find(key);
      if (it == mine.end()) {
        if (mine.size() < maxKeys) mine[key] = value;
      } else if (change == changed.end()) {
        it->second = value;
      } else if (rules.neverLower.count(key) && !change->second.lowered && value > it->second) {
        it->second = value;
      }
    }
  }
  return writeAtomically(file, textOf(mine));
}

// Every live writer, so a process that calls exit() waits for their saves.
std::mutex g_liveMutex;
std::vector<FileSettings::Writer*>* g_live = nullptr;
void waitForLiveWriters();

} // namespace

// One thread that writes the newest values handed to it; values handed in while it
// writes are merged into the next write (only the last one matters).
struct FileSettings::Writer {
  Writer(fs::path p, MergeRules r) : path(std::move(p)), rules(std::move(r)) {
    std::lock_guard<std::mutex> lk(g_liveMutex);
    if (!g_live) {
      g_live = new std::vector<Writer*>;  // never freed: exit handlers may still read it
      std::atexit(waitForLiveWriters);
    }
    g_live->push_back(this);
  }
  ~Writer() {
    {
      std::lock_guard<std::mutex> lk(g_liveMutex);
      g_live->erase(std::find(g_live->begin(), g_live->end(), this));
    }
    {
      std::lock_guard<std::mutex> lk(m);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();  // the loop writes what is pending first
  }
  void submit(std::map<std::string, int> values, const std::string& key, bool lowered) {
    std::lock_guard<std::mutex> lk(m);
    pending = std::move(values);
    ++submitted;
    changed[key] = Change{submitted, lowered};
    if (!thread.joinable()) thread = std::thread([this] { run(); });
    wake.notify_all();
  }
  void waitIdle() {
    std::unique_lock<std::mutex> lk(m);
    done.wait(lk, [&] { return finished == submitted; });
  }
  void run() {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
      wake.wait(lk, [&] { return stop || pending.has_value(); });
      if (!pending) return;
      std::map<std::string, int> values = std::move(*pending);
      pending.reset();
      const uint64_t gen = submitted;
      const Changes mine = changed;
      lk.unlock();
      std::string err = saveMerged(path, std::move(values), rules, mine, kMaxBytes, kMaxKeys);
      lk.lock();
      // Once on disk, a change is the file's value like any other.
      if (err.empty())
        for (auto it = changed.begin(); it != changed.end();)
          it = it->second.submission <= gen ? changed.erase(it) : std::next(it);
      finished = gen;
      lastError = std::move(err);
      results.fetch_add(1, std::memory_order_release);
      done.notify_all();
    }
  }

  const fs::path path;
  const MergeRules rules;
  std::mutex m;
  std::condition_variable wake, done;
  std::thread thread;
  std::optional<std::map<std::string, int>> pending;
  Changes changed;
  uint64_t submitted = 0, finished = 0, seen = 0;
  std::atomic<uint64_t> results{0};
  std::string lastError;
  bool stop = false;
};

namespace {
void waitForLiveWriters() {
  std::lock_guard<std::mutex> lk(g_liveMutex);
  for (FileSettings::Writer* w : *g_live) w->waitIdle();
}
} // namespace

FileSettings::FileSettings(fs::path file, WarnFn warn, ValidateFn validate, std::set<std::string> neverLower)
    : path_(std::move(file)), warn_(std::move(warn)), validate_(std::move(validate)) {
  if (!warn_) warn_ = [](const std::string& line) { std::cerr << line << '\n'; };
  file_ = followLinks(path_);
  writer_ = std::make_unique<Writer>(path_, MergeRules{validate_, std::move(neverLower)});
  load();
  if (!refused_) removeStaleTemps();
}

FileSettings::~FileSettings() { writer_.reset(); }

const fs::path& FileSettings::path() const { return path_; }

int FileSettings::get(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool FileSettings::has(const std::string& key) const { return values_.count(key) != 0; }

std::map<std::string, int> FileSettings::all() const { return values_; }

void FileSettings::set(const std::string& key, int value) {
  takeResult(false);
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !dirty_) return;
  if (it == values_.end() && values_.size() >= kMaxKeys) {
    warn_("settings: " + path_.string() + " holds " + std::to_string(kMaxKeys) + " keys already; " +
          shown(nlohmann::json(key)) + " is not stored");
    return;
  }
  const bool lowered = it != values_.end() && value < it->second;
  values_[key] = value;
  if (refused_) return;
  dirty_ = true;
  writer_->submit(values_, key, lowered);
}

void FileSettings::poll() {
  if (writer_->results.load(std::memory_order_acquire) != writer_->seen) takeResult(false);
}

void FileSettings::flush() { takeResult(true); }

bool FileSettings::savesFailing() const { return refused_ || saveFailing_; }

void FileSettings::reportFailure(const std::string& why) {
  dirty_ = true;
  if (!saveFailing_)
    warn_("settings: could not save " + path_.string() + " (" + why + "); keeping changes for this session only");
  saveFailing_ = true;
}

void FileSettings::takeResult(bool wait) {
  std::unique_lock<std::mutex> lk(writer_->m);
  if (wait) writer_->done.wait(lk, [&] { return writer_->finished == writer_->submitted; });
  const uint64_t results = writer_->results.load(std::memory_order_acquire);
  if (results == writer_->seen) return;
  writer_->seen = results;
  if (!writer_->lastError.empty()) {
    const std::string why = writer_->lastError;
    lk.unlock();
    reportFailure(why);
  } else if (writer_->finished == writer_->submitted) {
    dirty_ = false;
    saveFailing_ = false;
  }
}

// What is at the path when it is not a regular file, or nothing.
static std::optional<std::string> notAFile(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

void FileSettings::load() {
  // Only a damaged file of ours may be moved aside; a folder named by mistake is someone's.
  if (const auto what = notAFile(file_)) {
    refused_ = true;
    warn_("settings: " + path_.string() + " is " + *what +
          ", not a settings file; left it alone, started from defaults and keeping nothing");
    return;
  }
  std::string text, why;
  const ReadResult r = readBoundedFile(file_, kMaxBytes, text, &why);
  if (r == ReadResult::Missing) return;
  if (r != ReadResult::Ok) return setAside("it " + describe(r, kMaxBytes) + (why.empty() ? "" : ": " + why));
  // Settings are flat; deep nesting is damage, refused before a parser walks it.
  if (jsonDepth(text) > 8) return setAside("it is nested too deeply");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return setAside(e.what());
  }
  if (!doc.is_object()) return setAside("top level is not an object");

  // Keep every good key; only the bad ones go aside.
  nlohmann::json bad = nlohmann::json::object();
  std::vector<std::string> reasons;
  for (const auto& [key, value] : doc.items()) {
    std::optional<std::string> reason;
    const auto v = integerIn(value, INT_MIN, INT_MAX);
    if (!v) reason = "is not a 32-bit integer (" + shown(value) + ")";
    else if (validate_) reason = validate_(key, static_cast<int>(*v));
    if (!reason && values_.size() >= kMaxKeys) reason = "is one key too many";
    if (!reason) {
      values_[key] = static_cast<int>(*v);
      continue;
    }
    bad[key] = value;
    reasons.push_back("key " + shown(nlohmann::json(key)) + " " + *reason);
  }
  if (reasons.empty()) return;
  std::string line = "settings: " + path_.string() + ": ";
  for (size_t i = 0; i < reasons.size() && i < 3; ++i) line += (i ? "; " : "") + reasons[i];
  if (reasons.size() > 3) line += "; and " + std::to_string(reasons.size() - 3) + " more";
  std::string where;
  if (keepAside(bad.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", where))
    line += "; kept aside in " + where + ", the other keys are kept";
  else
    line += "; could not be kept aside, the other keys are kept";
  warn_(line);
  // The file itself now holds only what is good (written here, at start, not in a frame).
  const std::string err = saveMerged(path_, values_, writer_->rules, {}, kMaxBytes, kMaxKeys);
  if (!err.empty()) reportFailure(err);
}

// Writes the bad part beside the file, under a name no earlier copy has.
bool FileSettings::keepAside(const std::string& text, std::string& where) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return false;
    syncFolder(folderOf(file_));
    where = aside.string();
    return true;
  }
  return false;
}

void FileSettings::setAside(const std::string& reason) {
  values_.clear();
  std::string where;
  int err = 0;
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    if (renameNoReplace(file_, aside) == 0) {
      where = aside.string();
      break;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  if (!where.empty()) {
    syncFolder(folderOf(file_));
    warn_("settings: " + path_.string() + " is unusable (" + reason + "); kept it aside as " + where +
          " and started from defaults");
  } else {
    warn_("settings: " + path_.string() + " is unusable (" + reason + ") and could not be kept aside (" +
          errText(err) + "); started from defaults");
  }
}

// A crash mid-save leaves its temp file behind. Another game may be writing one right
// now: under the folder lock no live save is between making its temp file and renaming
// it, and one that is still flock'ed belongs to a live writer all the same.
void FileSettings::removeStaleTemps() {
  const std::string prefix = tempPrefix(file_);
  const fs::path dir = folderOf(file_);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  FolderLock lock(dir);
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

fs::path defaultSettingsPath() {
  const fs::path tail = fs::path("tinybakery") / "settings.json";
  // Relative XDG values are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / tail;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // Without a usable HOME the user database is asked; if that has no folder either, the path is
    // relative to the working directory.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home && *home) return fs::path(home) / ".local" / "share" / tail;
  return tail;
}

} // namespace tb
