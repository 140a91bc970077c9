#pragma once

#include <filesystem>
#include <functional>
#include <map>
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

// JSON object of string -> int. Every set() is saved at once with an atomic,
// fsync'ed replace, so a crash leaves either the old or the new file.
class FileSettings final : public Settings {
public:
  // A corrupt or unreadable file is renamed aside as "<file>.corrupt-<n>"
  // (never over an earlier one), reported once through warn, and the store
  // starts empty. A null warn writes to stderr.
  FileSettings(std::filesystem::path file, WarnFn warn);

  int get(const std::string& key) const override;
  bool has(const std::string& key) const override;
  // A failed save warns (once until a save succeeds again) and keeps the
  // value in memory; it never throws.
  void set(const std::string& key, int value) override;
  std::map<std::string, int> all() const override;

  const std::filesystem::path& path() const;

private:
  void load();
  void setAside(const std::string& reason);
  void removeStaleTemps();
  bool save();
  bool saveFailed(const std::string& why);

  std::filesystem::path path_;
  WarnFn warn_;
  std::map<std::string, int> values_;
  bool dirty_ = false;       // memory holds changes the file does not
  bool saveFailing_ = false; // a failure was already reported
};

// $XDG_DATA_HOME/tinybakery/settings.json, else $HOME/.local/share/tinybakery/settings.json.
std::filesystem::path defaultSettingsPath();

} // namespace tb
