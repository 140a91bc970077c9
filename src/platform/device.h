#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace tb {

inline constexpr std::size_t kMaxLinkLength = 2048;

// Only well-formed http://, https:// and market:// links (scheme in any case):
// a host of letters, digits, dots and inner hyphens, an optional port, and a
// rest made only of URL characters (RFC 3986) with %HH escapes. No spaces,
// quotes, pipes, backticks, braces, control characters or non-ASCII.
bool isAllowedLink(const std::string& url);
// Percent-escapes everything but letters, digits and -._~, for text pasted into a link.
std::string escapeForUrl(std::string_view text);
// A store identifier such as "org.example.game": letters, digits, '.' and '_'.
bool isStoreId(std::string_view id);
// A section of the game's own page ("privacy"): lower-case letters only, or empty for its top.
bool isPageSection(std::string_view section);
// The file:// link of a page the program ships, at a section: empty unless `page` is an
// absolute path to an existing file inside `dataRoot` (no "..", no link leading out of it).
std::string ownPageFileLink(const std::filesystem::path& page, const std::filesystem::path& dataRoot,
                            std::string_view section);

class Device {
public:
  virtual ~Device() = default;
  virtual bool openLink(const std::string& url) = 0; // false if refused or failed
  // The game's own page (what it is, what it keeps, how to rate it), shipped with it: its
  // link at a section, empty where there is none; opening goes through openLink.
  virtual std::string ownPageLink(const std::string& section) const { return {}; }
  virtual bool openOwnPage(const std::string& section) {
    const std::string url = ownPageLink(section);
    return !url.empty() && openLink(url);
  }
  virtual bool networkReachable() const = 0;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
};

class SystemDevice final : public Device {
public:
  SystemDevice() = default;
  ~SystemDevice() override;
  SystemDevice(const SystemDevice&) = delete;
  SystemDevice& operator=(const SystemDevice&) = delete;

  // Starts xdg-open without a shell and without waiting for it; market://
  // links go through unchanged for whatever handler the desktop has. Besides the
  // links isAllowedLink takes, only the own page's file:// link built here opens.
  bool openLink(const std::string& url) override;
  // The page the program found in its data folder; refused (false) unless
  // ownPageFileLink accepts it.
  bool setOwnPage(const std::filesystem::path& page, const std::filesystem::path& dataRoot);
  std::string ownPageLink(const std::string& section) const override;
  // Any non-loopback interface that is up and has an IP address.
  bool networkReachable() const override;
  void quit() override;
  bool quitRequested() const override;

  // Reaps openers that have finished and returns how many still run.
  std::size_t runningOpeners();

private:
  std::size_t reapLocked();

  std::mutex mutex_;
  std::vector<pid_t> openers_;
  std::filesystem::path page_, dataRoot_;
  std::atomic<bool> quit_{false};
};

// Headless runs and tests: records links instead of opening them.
class SimulatedDevice final : public Device {
public:
  std::vector<std::string> opened;
  bool network = true;

  bool openLink(const std::string& url) override;
  bool networkReachable() const override;
  void quit() override;
  bool quitRequested() const override;
  void setNetwork(bool on);

private:
  bool quit_ = false;
};

} // namespace tb
