/*
 * Turns a picture name into bytes from the embedded data and remembers the outcome, hit or miss,
 * in a cache that is never emptied here. picture() strips the extension, tries the art folder, and
 * only on a miss there consults the manifest, which is read once, at the first such miss. A
 * manifest entry must pass a file name check before it becomes a path. hasPicture() runs the same
 * lookup, so it fills the cache too.
 */
#include "engine/Resources.hpp"

#include <algorithm>


#include <nlohmann/json.hpp>

#include "engine/Embedded.hpp"
#include "engine/Log.hpp"

namespace wl {

Resources& Resources::instance() {
    static Resources r;
    return r;
}

Resources::Resources() = default;

// The first match returns, so one extension goes at most: "cat.png.jpg" gives "cat.png". Case
// counts, and a name that is nothing but ".png" is kept whole.
std::string Resources::stripExtension(const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".svg"}) {
        size_t n = std::char_traits<char>::length(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return name.substr(0, name.size() - n);
    }
    return name;
}

void Resources::loadManifest() {
    // Set before the read, so that an absent or broken manifest is not tried again at each later
    // miss.
    manifestLoaded_ = true;
    auto text = embedded::file("pictures.json");
    if (!text) return;
    // With exceptions off, bad text gives a discarded value, which then fails the object test
    // below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        logError("The picture manifest is not a JSON object");
        return;
    }
    for (auto& [k, v] : j.items())
        if (v.is_string()) manifest_[k] = v.get<std::string>();
}

static bool plainFileName(const std::string& f) {
    return !f.empty() && f.find('/') == std::string::npos && f.find('\\') == std::string::npos && f != "." && f != "..";
}

static bool safeFileName(const std::string& f) {
    // Manifest entries name files inside the picture folder, or inside one picture set's folder
    // there ("openmoji/1F9F0.svg"), nothing else.
    size_t slash = f.find('/');
    if (slash == std::string::npos) return plainFileName(f);
    std::string set = f.substr(0, slash);
    // The set name may hold only a to z, so ".." cannot stand as the folder; a second slash, as in
    // "a/b/c.svg", is refused by plainFileName.
    return !set.empty() && std::all_of(set.begin(), set.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
           plainFileName(f.substr(slash + 1));
}

std::optional<PictureSource> Resources::picture(const std::string& rawName) {
    std::string name = stripExtension(rawName);
    auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;

    std::optional<PictureSource> found;
    // Capital letter tiles are kept apart from lower-case ones on any file system: "A" is
    // "A_upper", "sunset-A" is "sunset-A_upper", "A-dark" is "A_upper-dark".
    std::string artName;
    for (size_t start = 0; start <= name.size();) {
        size_t dash = name.find('-', start);
        std::string part = name.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        if (part.size() == 1 && part[0] >= 'A' && part[0] <= 'Z') part += "_upper";
        artName += part;
        if (dash == std::string::npos) break;
        artName += '-';
        start = dash + 1;
    }
    if (auto svg = embedded::file("art/" + artName + ".svg")) {
        found = PictureSource{PictureSource::Format::Svg, "art/" + artName + ".svg", std::string(*svg)};
    } else if (auto png = embedded::file("art/" + artName + ".png")) {
        found = PictureSource{PictureSource::Format::Png, "art/" + artName + ".png", std::string(*png)};
    } else {
        if (!manifestLoaded_) loadManifest();
        // Looked up by the stripped name without the "_upper" change, so a manifest key that
        // carries an extension is never matched.
        auto it = manifest_.find(name);
        if (it != manifest_.end() && safeFileName(it->second)) {
            std::string path = "pictures/" + it->second;
            if (auto bytes = embedded::file(path)) {
                bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
                found = PictureSource{png ? PictureSource::Format::Png : PictureSource::Format::Svg, path,
                                      std::string(*bytes)};
            } else {
                logWarning("Picture " + name + " names " + it->second + ", which this build does not carry");
            }
        }
    }
    // Misses are stored as well: an unknown name costs one search and logs its warning once.
    cache_[name] = found;
    return found;
}

bool Resources::hasPicture(const std::string& name) { return picture(name).has_value(); }

} // namespace wl
