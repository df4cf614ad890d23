#pragma once
#include <map>
#include <optional>
#include <string>

namespace wl {

// Where a picture's bytes come from.
struct PictureSource {
    enum class Format { Svg, Png } format = Format::Svg;
    std::string key;     // a stable id for caches (the resolved path)
    std::string bytes;
};

// Resolves picture names: the game's own art (art/NAME.svg or art/NAME.png in the embedded data;
// a single capital letter "A" is art/A_upper.svg), then level pictures through the picture
// manifest (pictures.json: name -> file of the picture package, carried inside the game under
// pictures/). A trailing ".png" or ".jpg" on a name is ignored.
class Resources {
public:
    static Resources& instance();
    std::optional<PictureSource> picture(const std::string& name);
    bool hasPicture(const std::string& name);
    static std::string stripExtension(const std::string& name);

private:
    Resources();
    void loadManifest();
    std::map<std::string, std::string> manifest_;
    bool manifestLoaded_ = false;
    std::map<std::string, std::optional<PictureSource>> cache_;
};

} // namespace wl
