#include "platform/device.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

extern char** environ;

namespace tb {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

} // namespace

bool isAllowedLink(const std::string& url) {
  static constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "market://"};
  for (const auto scheme : schemes) {
    if (!startsWithNoCase(url, scheme)) continue;
    const std::string_view rest = std::string_view(url).substr(scheme.size());
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char ch) {
      const auto c = static_cast<unsigned char>(ch);
      return c > 0x20 && c < 0x7f;
    });
  }
  return false;
}

// ---- SystemDevice ----

SystemDevice::~SystemDevice() {
  // Never block here: some xdg-open fallbacks run the browser in the foreground.
  std::lock_guard lock(mutex_);
  reapLocked();
}

std::size_t SystemDevice::reapLocked() {
  std::erase_if(openers_, [](pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
  return openers_.size();
}

std::size_t SystemDevice::runningOpeners() {
  std::lock_guard lock(mutex_);
  return reapLocked();
}

bool SystemDevice::openLink(const std::string& url) {
  std::lock_guard lock(mutex_);
  reapLocked();
  if (!isAllowedLink(url)) return false;

  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  if (::posix_spawnattr_init(&attr) != 0) return false;
  if (::posix_spawn_file_actions_init(&actions) != 0) {
    ::posix_spawnattr_destroy(&attr);
    return false;
  }
  // The game may block or ignore signals; the opener should start clean, in
  // its own process group so a Ctrl-C on the game does not take the browser too.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attr, &none);
  ::posix_spawnattr_setsigdefault(&attr, &all);
  ::posix_spawnattr_setpgroup(&attr, 0);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, prog.c_str(), &actions, &attr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  openers_.push_back(pid);
  return true;
}

bool SystemDevice::networkReachable() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* ifa = list; ifa && !up; ifa = ifa->ifa_next) {
    if (!ifa->ifa_addr) continue;
    const int family = ifa->ifa_addr->sa_family;
    up = (family == AF_INET || family == AF_INET6) && (ifa->ifa_flags & IFF_UP) && !(ifa->ifa_flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return up;
}

void SystemDevice::quit() { quit_ = true; }

bool SystemDevice::quitRequested() const { return quit_; }

// ---- SimulatedDevice ----

bool SimulatedDevice::openLink(const std::string& url) {
  if (!isAllowedLink(url)) return false;
  opened.push_back(url);
  return true;
}

bool SimulatedDevice::networkReachable() const { return network; }

void SimulatedDevice::setNetwork(bool on) { network = on; }

void SimulatedDevice::quit() { quit_ = true; }

bool SimulatedDevice::quitRequested() const { return quit_; }

} // namespace tb
