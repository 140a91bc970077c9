/*
 * Decides which links may leave the program, starts the desktop's opener for them, and answers
 * whether a network is up and whether quitting was asked for. SystemDevice::openLink accepts a
 * link that isAllowedLink takes or one equal to a freshly built ownPageFileLink, which needs a
 * successful setOwnPage before it. Each opener's process id stays in openers_, under mutex_, until
 * reapLocked finds it finished. SimulatedDevice applies isAllowedLink too but only records the
 * link.
 */
#include "platform/device.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <csignal>
#include <string_view>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; the opener inherits the environment through it.
extern char** environ;

namespace tb {

namespace {

// Only s is folded to lower case, so the prefix must already be lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// RFC 3986: unreserved, sub-delims, and the separators of path, query and fragment.
bool isUrlChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // The percent sign is absent because isAllowedLink checks escapes itself.
  return std::string_view("-._~!$&'()*+,;=:@/?#").find(c) != std::string_view::npos;
}

} // namespace

bool isAllowedLink(const std::string& url) {
  static constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "market://"};
  if (url.size() > kMaxLinkLength) return false;
  for (const auto scheme : schemes) {
    if (!startsWithNoCase(url, scheme)) continue;
    const std::string_view rest = std::string_view(url).substr(scheme.size());
    // Host: dot-separated labels of letters, digits and inner hyphens ("--version" is none).
    const std::size_t hostEnd = std::min(rest.find_first_of(":/?#"), rest.size());
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.size() > 253) return false;
    std::size_t label = 0;
    // Runs one step past the last character, so the end of the host closes the last label just as
    // a dot does. That refuses a trailing dot as well as "a..b".
    for (std::size_t i = 0; i <= host.size(); ++i) {
      if (i == host.size() || host[i] == '.') {
        // The empty label is tested first, which keeps host[i - 1] from being read at i = 0.
        if (label == 0 || host[i - 1] == '-') return false;
        label = 0;
        continue;
      }
      const char c = host[i];
      const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!alnum && !(c == '-' && label > 0)) return false;
      ++label;
    }
    std::string_view tail = rest.substr(hostEnd);
    if (!tail.empty() && tail[0] == ':') {  // a port: digits only
      std::size_t n = 1;
      while (n < tail.size() && tail[n] >= '0' && tail[n] <= '9') ++n;
      // n counts the colon too: 1 is a colon without digits, and 6 is a port of five digits.
      if (n == 1 || n > 6) return false;
      tail.remove_prefix(n);
    }
    // The rest: only characters of the URL set, escapes as %HH.
    for (std::size_t i = 0; i < tail.size(); ++i) {
      const char c = tail[i];
      if (c == '%') {
        if (i + 2 >= tail.size() || !std::isxdigit(static_cast<unsigned char>(tail[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(tail[i + 2])))
          return false;
        i += 2;
        continue;
      }
      if (!isUrlChar(c)) return false;
    }
    return true;
  }
  return false;
}

std::string escapeForUrl(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Character functions need a non-negative value, and the shift below needs the plain byte:
    // 0xE9 becomes %E9. A UTF-8 character of several bytes gets one escape for each byte.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool isStoreId(std::string_view id) {
  if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
}

bool isPageSection(std::string_view section) {
  // An empty section passes, as all_of is true for an empty range; it stands for the top of the
  // page.
  return section.size() <= 32 && std::all_of(section.begin(), section.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string ownPageFileLink(const std::filesystem::path& page, const std::filesystem::path& dataRoot,
                            std::string_view section) {
  namespace fs = std::filesystem;
  if (!page.is_absolute() || dataRoot.empty() || !isPageSection(section)) return {};
  std::error_code ec;
  // canonical fails for a missing file and resolves symbolic links, so the comparison with the
  // root below is between real locations.
  const fs::path file = fs::canonical(page, ec);
  if (ec || !fs::is_regular_file(file, ec)) return {};
  const fs::path root = fs::canonical(dataRoot, ec);
  if (ec) return {};
  // With root /data, /data/help/a.html gives help/a.html, while /other/a.html gives
  // ../other/a.html and is refused by its first part.
  const fs::path inside = file.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return {};
  std::string url = "file://";
  for (const auto& part : file.relative_path()) url += "/" + escapeForUrl(part.string());
  if (!section.empty()) url += "#" + std::string(section);
  return url.size() > kMaxLinkLength ? std::string() : url;
}

// ---- SystemDevice ----

bool SystemDevice::setOwnPage(const std::filesystem::path& page, const std::filesystem::path& dataRoot) {
  // A refused page leaves the earlier one in place.
  if (ownPageFileLink(page, dataRoot, "").empty()) return false;
  std::lock_guard lock(mutex_);
  page_ = page;
  dataRoot_ = dataRoot;
  return true;
}

std::string SystemDevice::ownPageLink(const std::string& section) const {
  return page_.empty() ? std::string() : ownPageFileLink(page_, dataRoot_, section);
}

SystemDevice::~SystemDevice() {
  // Never block here: some xdg-open fallbacks run the browser in the foreground.
  std::lock_guard lock(mutex_);
  reapLocked();
}

// The caller must hold mutex_. waitpid with WNOHANG returns 0 for a child still running, which
// keeps it listed; ECHILD means there is no such child left to wait for, so its id is dropped.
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

// True means that the opener was started, not that a page was shown.
bool SystemDevice::openLink(const std::string& url) {
  std::lock_guard lock(mutex_);
  reapLocked();
  // A file link only as built here, the page checked again as it is now.
  const std::size_t hash = url.find('#');
  // The section is taken from the link itself, then the whole link must equal the rebuilt one. A
  // refused section or a vanished page yields an empty string, which is why an empty url is ruled
  // out first.
  const bool ownPage = !page_.empty() && !url.empty() &&
                       url == ownPageFileLink(page_, dataRoot_, hash == std::string::npos ? "" : url.substr(hash + 1));
  if (!ownPage && !isAllowedLink(url)) return false;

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
  // Blocked and ignored signals both carry over into a started program, so the mask is emptied and
  // every signal set back to its default action.
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attr, &none);
  ::posix_spawnattr_setsigdefault(&attr, &all);
  ::posix_spawnattr_setpgroup(&attr, 0);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  // argv needs writable characters, hence the local copies. The link is a single argument that no
  // shell splits or expands.
  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, prog.c_str(), &actions, &attr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  // posix_spawnp returns its error number directly, so success is 0.
  if (rc != 0) return false;
  openers_.push_back(pid);
  return true;
}

// Looks only at local interfaces and sends nothing, so true does not prove that a remote host
// answers.
bool SystemDevice::networkReachable() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* ifa = list; ifa && !up; ifa = ifa->ifa_next) {
    // An interface may be listed without an address.
    if (!ifa->ifa_addr) continue;
    const int family = ifa->ifa_addr->sa_family;
    up = (family == AF_INET || family == AF_INET6) && (ifa->ifa_flags & IFF_UP) && !(ifa->ifa_flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return up;
}

// Only raises a flag; the running loop has to poll quitRequested and stop by itself.
void SystemDevice::quit() { quit_ = true; }

bool SystemDevice::quitRequested() const { return quit_; }

// ---- SimulatedDevice ----

bool SimulatedDevice::openLink(const std::string& url) {
  // File links are refused here, and ownPageLink is not overridden, so openOwnPage returns false
  // on this device.
  if (!isAllowedLink(url)) return false;
  opened.push_back(url);
  return true;
}

bool SimulatedDevice::networkReachable() const { return network; }

void SimulatedDevice::setNetwork(bool on) { network = on; }

// The flag is a plain bool, not atomic as in SystemDevice, so setting and polling belong on one
// thread.
void SimulatedDevice::quit() { quit_ = true; }

bool SimulatedDevice::quitRequested() const { return quit_; }

} // namespace tb
