#include "web/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cstdlib>

namespace tb::web {

namespace {

// A copy the caller frees, or null when there is no such item (or no storage at all).
EM_JS(char*, storage_read, (const char* name), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(name));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

// Private windows and full quotas throw.
EM_JS(int, storage_write, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// "noopener" would make window.open answer null even when the tab opened: the new tab is cut
// from this one by hand instead, so a refused pop-up is still told from an opened one.
EM_JS(int, open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank");
    if (w === null) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
});

EM_JS(int, online, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

std::optional<std::string> LocalStorage::read(const std::string& name) const {
    char* p = storage_read(name.c_str());
    if (!p) return std::nullopt;
    std::string out(p);
    std::free(p);
    return out;
}

bool LocalStorage::write(const std::string& name, const std::string& text) {
    return storage_write(name.c_str(), text.c_str()) == 1;
}

std::string BrowserDevice::ownPageLink(const std::string& section) const {
    if (!isPageSection(section)) return {};
    return section.empty() ? "about.html" : "about.html#" + section;
}

bool BrowserDevice::openLink(const std::string& url) {
    const std::size_t hash = url.find('#');
    if (url == ownPageLink(hash == std::string::npos ? "" : url.substr(hash + 1))) return open_tab(url.c_str()) == 1;
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!isAllowedLink(url) || (scheme != "http" && scheme != "https")) return false;
    return open_tab(url.c_str()) == 1;
}

bool BrowserDevice::networkReachable() const { return online() == 1; }

double nowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace tb::web
