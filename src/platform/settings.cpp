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

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/bounded_input.h"

namespace fs = std::filesystem;

namespace tb {

namespace {

std::string errText(int err) { return std::generic_category().message(err); }

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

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

void syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the text atomically: a temporary file beside the target, fsync, rename over
// the target, fsync of the folder. Returns the reason when it fails.
std::string writeAtomically(const fs::path& path, const std::string& text) {
  const fs::path dir = folderOf(path);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create " + dir.string() + ": " + ec.message();

  std::string name = (dir / (tempPrefix(path) + "XXXXXX")).string();
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create a file in " + dir.string() + ": " + errText(errno);
  const std::string tmp(buf.data());

  int err = 0;
  for (size_t done = 0; done < text.size() && err == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : EIO;
    else done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return "writing " + tmp + ": " + errText(err);
  }
  syncFolder(dir);
  return {};
}

// A key or value as it may be shown in one log line: escaped, and not too long.
std::string shown(const nlohmann::json& j) {
  std::string t = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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

// One thread that writes the newest text handed to it; texts handed in while it
// writes are merged into the next write (only the last one matters).
struct FileSettings::Writer {
  explicit Writer(fs::path p) : path(std::move(p)) {}
  ~Writer() {
    {
      std::lock_guard<std::mutex> lk(m);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();  // the loop writes what is pending first
  }
  void submit(std::string text) {
    std::lock_guard<std::mutex> lk(m);
    pending = std::move(text);
    ++submitted;
    if (!thread.joinable()) thread = std::thread([this] { run(); });
    wake.notify_all();
  }
  void run() {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
      wake.wait(lk, [&] { return stop || pending.has_value(); });
      if (!pending) return;
      std::string text = std::move(*pending);
      pending.reset();
      const uint64_t gen = submitted;
      lk.unlock();
      std::string err = writeAtomically(path, text);
      lk.lock();
      finished = gen;
      lastError = std::move(err);
      ++results;
      done.notify_all();
    }
  }

  const fs::path path;
  std::mutex m;
  std::condition_variable wake, done;
  std::thread thread;
  std::optional<std::string> pending;
  uint64_t submitted = 0, finished = 0, results = 0, seen = 0;
  std::string lastError;
  bool stop = false;
};

FileSettings::FileSettings(fs::path file, WarnFn warn, ValidateFn validate)
    : path_(std::move(file)), warn_(std::move(warn)), validate_(std::move(validate)) {
  if (!warn_) warn_ = [](const std::string& line) { std::cerr << line << '\n'; };
  writer_ = std::make_unique<Writer>(path_);
  load();
  removeStaleTemps();
}

FileSettings::~FileSettings() { writer_.reset(); }

const fs::path& FileSettings::path() const { return path_; }

int FileSettings::get(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool FileSettings::has(const std::string& key) const { return values_.count(key) != 0; }

std::map<std::string, int> FileSettings::all() const { return values_; }

std::string FileSettings::text() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // Replace bad UTF-8 in keys rather than throw: losing every save is worse.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void FileSettings::set(const std::string& key, int value) {
  takeResult(false);
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !dirty_) return;
  if (it == values_.end() && values_.size() >= kMaxKeys) {
    warn_("settings: " + path_.string() + " holds " + std::to_string(kMaxKeys) + " keys already; " +
          shown(nlohmann::json(key)) + " is not stored");
    return;
  }
  values_[key] = value;
  dirty_ = true;
  writer_->submit(text());
}

void FileSettings::flush() { takeResult(true); }

void FileSettings::takeResult(bool wait) {
  std::unique_lock<std::mutex> lk(writer_->m);
  if (wait) writer_->done.wait(lk, [&] { return writer_->finished == writer_->submitted; });
  if (writer_->results == writer_->seen) return;
  writer_->seen = writer_->results;
  if (!writer_->lastError.empty()) {
    const std::string why = writer_->lastError;
    lk.unlock();
    dirty_ = true;
    if (!saveFailing_)
      warn_("settings: could not save " + path_.string() + " (" + why + "); keeping changes for this session only");
    saveFailing_ = true;
  } else if (writer_->finished == writer_->submitted) {
    dirty_ = false;
    saveFailing_ = false;
  }
}

void FileSettings::load() {
  std::string text, why;
  const ReadResult r = readBoundedFile(path_, kMaxBytes, text, &why);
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
  const std::string err = writeAtomically(path_, this->text());
  if (!err.empty()) {
    dirty_ = saveFailing_ = true;
    warn_("settings: could not save " + path_.string() + " (" + err + "); keeping changes for this session only");
  }
}

// Writes the bad part beside the file, under a name no earlier copy has.
bool FileSettings::keepAside(const std::string& text, std::string& where) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = path_;
    aside += ".corrupt-" + std::to_string(n);
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return false;
    syncFolder(folderOf(path_));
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
    fs::path aside = path_;
    aside += ".corrupt-" + std::to_string(n);
    if (renameNoReplace(path_, aside) == 0) {
      where = aside.string();
      break;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  if (!where.empty()) {
    syncFolder(folderOf(path_));
    warn_("settings: " + path_.string() + " is unusable (" + reason + "); kept it aside as " + where +
          " and started from defaults");
  } else {
    warn_("settings: " + path_.string() + " is unusable (" + reason + ") and could not be kept aside (" +
          errText(err) + "); started from defaults");
  }
}

// A crash mid-save leaves its temp file behind; nobody else writes ours.
void FileSettings::removeStaleTemps() {
  const std::string prefix = tempPrefix(path_);
  std::error_code ec;
  fs::directory_iterator it(folderOf(path_), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

fs::path defaultSettingsPath() {
  const fs::path tail = fs::path("tinybakery") / "settings.json";
  // Relative XDG values are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / tail;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home && *home) return fs::path(home) / ".local" / "share" / tail;
  return tail;
}

} // namespace tb
