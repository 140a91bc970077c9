#include "platform/settings.h"

#include <cerrno>
#include <climits>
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

namespace fs = std::filesystem;

namespace tb {

namespace {

std::string errText(int err) { return std::generic_category().message(err); }

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string tempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Throws std::runtime_error with a one-line reason when the text is not a
// JSON object of 32-bit integers.
std::map<std::string, int> parseValues(const std::string& text) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
  if (!doc.is_object()) throw std::runtime_error("top level is not an object");
  std::map<std::string, int> out;
  for (const auto& [key, value] : doc.items()) {
    bool ok = false;
    if (value.is_number_unsigned()) {
      ok = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      ok = v >= INT_MIN && v <= INT_MAX;
    }
    if (!ok) throw std::runtime_error("value of " + nlohmann::json(key).dump() + " is not a 32-bit integer");
    out[key] = static_cast<int>(value.get<std::int64_t>());
  }
  return out;
}

// Reads the whole file. Returns false if there is no file at all.
bool readFile(const fs::path& file, std::string& text) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw std::runtime_error(errText(errno));
  }
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw std::runtime_error(errText(err));
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

// Rename that fails with EEXIST instead of replacing the target.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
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

FileSettings::FileSettings(fs::path file, WarnFn warn) : path_(std::move(file)), warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const std::string& line) { std::cerr << line << '\n'; };
  load();
  removeStaleTemps();
}

const fs::path& FileSettings::path() const { return path_; }

int FileSettings::get(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool FileSettings::has(const std::string& key) const { return values_.count(key) != 0; }

std::map<std::string, int> FileSettings::all() const { return values_; }

void FileSettings::set(const std::string& key, int value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !dirty_) return;
  values_[key] = value;
  dirty_ = true;
  save();
}

void FileSettings::load() {
  std::string text;
  try {
    if (!readFile(path_, text)) return;
    values_ = parseValues(text);
  } catch (const std::exception& e) {
    values_.clear();
    setAside(e.what());
  }
}

void FileSettings::setAside(const std::string& reason) {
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

bool FileSettings::saveFailed(const std::string& why) {
  if (!saveFailing_) {
    warn_("settings: could not save " + path_.string() + " (" + why + "); keeping changes for this session only");
  }
  saveFailing_ = true;
  return false;
}

bool FileSettings::save() {
  const fs::path dir = folderOf(path_);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return saveFailed("cannot create " + dir.string() + ": " + ec.message());

  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // Replace bad UTF-8 in keys rather than throw: losing every save is worse.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::string name = (dir / (tempPrefix(path_) + "XXXXXX")).string();
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return saveFailed("cannot create a file in " + dir.string() + ": " + errText(errno));
  const std::string tmp(buf.data());

  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return saveFailed(errText(err));
  }
  int err = 0;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0 || ::fsync(fd) != 0) {
    err = errno ? errno : EIO;
  }
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path_.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return saveFailed("writing " + tmp + ": " + errText(err));
  }
  syncFolder(dir);
  dirty_ = false;
  saveFailing_ = false;
  return true;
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
