#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tb {

using WarnFn = std::function<void(const std::string&)>;

// Integer key-value store that survives restarts. An absent key reads as 0.
class Settings {
public:
  virtual ~Settings() = default;
  virtual int get(const std::string& key) const = 0;
  virtual bool has(const std::string& key) const = 0;
  virtual void set(const std::string& key, int value) = 0;
  virtual std::map<std::string, int> all() const = 0;
  // Takes the results of saves finished meanwhile, reporting a failure then (cheap: once a frame).
  virtual void poll() {}
  // Waits until everything set so far is on disk (or has failed, with its warning).
  virtual void flush() {}
  // True while what is set cannot reach the disk.
  virtual bool savesFailing() const { return false; }
};

// Headless runs: never touches disk.
class MemorySettings final : public Settings {
public:
  int get(const std::string& key) const override;
  bool has(const std::string& key) const override;
  void set(const std::string& key, int value) override;
  std::map<std::string, int> all() const override;

private:
  std::map<std::string, int> values_;
};

// Why a stored value is not acceptable for its key, or nothing when it is.
using ValidateFn = std::function<std::optional<std::string>(const std::string& key, int value)>;

// JSON object of string -> int. Every set() is saved with an atomic, fsync'ed
// replace (temporary file, fsync, rename, fsync of the folder), so a crash leaves
// either the old or the new file. The writing happens on a background thread, so a
// set() from the game never waits for the disk; a process that calls exit() (as Xlib
// does when the display goes away) still waits for it.
//
// Several processes may share one file: each save locks the folder (flock), reads the
// file again and merges it in. A key this process did not change keeps the file's value;
// one it changed is written as set, except that a key in `neverLower` keeps the higher of
// the two unless this process lowered it itself (a reset).
// A file that is a symlink stays one: the save replaces its target, in the target's folder.
class FileSettings final : public Settings {
public:
  // What is read and written is bounded: a file larger than this is unusable.
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr std::size_t kMaxKeys = 256;

  // An unusable regular file is renamed aside as "<file>.corrupt-<n>" (never over an
  // earlier one) and the store starts empty. Anything but a regular file there (a folder,
  // a FIFO, a device, a socket) is left alone: the store starts empty and never writes.
  // Keys of the wrong type, or refused by validate, are written aside alone (the same way)
  // and the other keys are kept. Each case is reported in one line through warn; a null
  // warn writes to stderr.
  FileSettings(std::filesystem::path file, WarnFn warn, ValidateFn validate = {},
               std::set<std::string> neverLower = {});
  ~FileSettings() override;  // waits for the last save

  int get(const std::string& key) const override;
  bool has(const std::string& key) const override;
  // A failed save warns (once until a save succeeds again) and keeps the value in
  // memory; it never throws.
  void set(const std::string& key, int value) override;
  std::map<std::string, int> all() const override;
  void poll() override;
  void flush() override;
  bool savesFailing() const override;

  const std::filesystem::path& path() const;

  struct Writer;

private:
  void load();
  void setAside(const std::string& reason);
  bool keepAside(const std::string& text, std::string& where);
  void removeStaleTemps();
  void takeResult(bool wait);
  void reportFailure(const std::string& why);

  std::filesystem::path path_;
  std::filesystem::path file_;  // path_ with its symlinks followed: what is read and written
  WarnFn warn_;
  ValidateFn validate_;
  std::map<std::string, int> values_;
  bool dirty_ = false;       // memory holds changes the file may not
  bool saveFailing_ = false; // a failure was already reported
  bool refused_ = false;     // not a regular file: never written
  std::unique_ptr<Writer> writer_;
};

// $XDG_DATA_HOME/tinybakery/settings.json, else $HOME/.local/share/tinybakery/settings.json.
std::filesystem::path defaultSettingsPath();

} // namespace tb
