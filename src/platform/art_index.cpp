#include "platform/art_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <utility>

namespace tb {

namespace {

// Lists the art folder with readdir: the directory iterator builds a path (with its list of
// parts) for every entry, which cost more than the listing, and this runs in every process's
// first scene load. As that iterator did: folders are entered but not links to them, a link to
// a picture counts, and the walk ends at the first folder that cannot be read.
template <class Names> bool listArt(const std::string& dir, const std::string& rel, Names& names) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    bool ok = true;
    std::string path;
    while (ok) {
        const dirent* e = ::readdir(d);
        if (!e) break;
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        const size_t dot = name.rfind('.');
        const bool picture = dot != std::string_view::npos && dot > 0 && name.size() - dot == 4 &&
                             (name.substr(dot) == ".svg" || name.substr(dot) == ".png");
        unsigned char type = e->d_type;
        if (!picture && type != DT_DIR && type != DT_UNKNOWN) continue;
        path.assign(dir).append("/").append(name);
        struct stat st;
        if (type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0)  // file systems that leave the type out
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        if (type == DT_DIR) {
            ok = listArt(path, rel + std::string(name) + "/", names);
        } else if (picture && (type == DT_REG || (type == DT_LNK && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)))) {
            names.insert(rel + std::string(name.substr(0, dot)));
        }
    }
    ::closedir(d);
    return ok;
}

}  // namespace

ArtIndex::ArtIndex(std::filesystem::path artDir, std::filesystem::path scenesDir)
    : artDir_(std::move(artDir)), scenesDir_(std::move(scenesDir)) {}

void ArtIndex::index() const {
    if (indexed_) return;
    indexed_ = true;
    std::filesystem::path dir = artDir_;
    if (dir.empty()) {
        std::filesystem::path scenes = scenesDir_;
        if (!scenes.has_filename()) scenes = scenes.parent_path();  // "scenes/"
        dir = scenes.parent_path() / "assets" / "art";
    }
    std::error_code ec;
    everywhere_ = !std::filesystem::is_directory(dir, ec);
    if (everywhere_) return;
    listArt(dir.native(), "", names_);
}

bool ArtIndex::has(std::string_view name) const {
    if (name.empty()) return false;
    index();
    return everywhere_ || names_.find(name) != names_.end();
}

}  // namespace tb
