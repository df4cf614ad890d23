// Writes a C++ source that carries files as bytes, so the game needs no files of its own at run
// time and runs wherever its program is copied.
//
//   embedgen OUT.cpp [--dir FOLDER] [--set NAME FOLDER VIEWBOX]... [--listed PREFIX FOLDER MANIFEST.json]
//                    [--file NAME PATH]...
//
//   --dir FOLDER        every file below FOLDER, by its path relative to it ("levels/general.json")
//   --set NAME FOLDER VIEWBOX
//                       where the manifest's files of a second picture set lie: a manifest file
//                       "NAME/x.svg" is FOLDER/x.svg (give it before --listed). VIEWBOX ("4 4 64 64")
//                       replaces the files' viewBox, so a set drawn with wide margins fills its
//                       picture as fully as the first set does; "-" keeps it.
//   --listed ...        the files of FOLDER that MANIFEST.json (an object of names to file names)
//                       names, each as PREFIX + file name ("pictures/1f34e.svg",
//                       "pictures/openmoji/1F9F0.svg")
//   --file NAME PATH    one file, as NAME ("fonts/Lato-Regular.ttf")
//
// A file that is named but missing stops the build with a message that says which one.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

bool plainName(const std::string& f) {
    return !f.empty() && f.find('/') == std::string::npos && f.find('\\') == std::string::npos && f != "." && f != "..";
}

bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int usage() {
    std::cerr << "usage: embedgen OUT.cpp [--dir FOLDER] [--set NAME FOLDER VIEWBOX]... [--listed PREFIX FOLDER MANIFEST.json] "
                 "[--file NAME PATH]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string outPath = argv[1];
    std::map<std::string, fs::path> files;   // embedded name -> source file
    struct PictureSet { fs::path folder; std::string viewBox; };
    std::map<std::string, PictureSet> sets;  // picture set name -> where its files lie
    std::map<std::string, std::string> viewBoxes;   // embedded name -> the viewBox it is given
    auto add = [&](const std::string& name, const fs::path& path) {
        if (!files.emplace(name, path).second && files[name] != path) {
            std::cerr << "embedgen: two files would be embedded as " << name << "\n";
            return false;
        }
        return true;
    };
    for (int i = 2; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--dir" && i + 1 < argc) {
            fs::path root = argv[++i];
            if (!fs::is_directory(root)) {
                std::cerr << "embedgen: no folder " << root << "\n";
                return 1;
            }
            for (auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file() && !add(fs::relative(e.path(), root).generic_string(), e.path())) return 1;
        } else if (opt == "--set" && i + 3 < argc) {
            std::string name = argv[++i];
            if (!plainName(name)) return usage();
            fs::path folder = argv[++i];
            std::string box = argv[++i];
            sets[name] = {folder, box == "-" ? "" : box};
        } else if (opt == "--listed" && i + 3 < argc) {
            std::string prefix = argv[++i];
            fs::path folder = argv[++i];
            fs::path manifestPath = argv[++i];
            std::string text;
            if (!readFile(manifestPath, text)) {
                std::cerr << "embedgen: cannot read " << manifestPath << "\n";
                return 1;
            }
            auto manifest = nlohmann::json::parse(text, nullptr, false);
            if (!manifest.is_object()) {
                std::cerr << "embedgen: " << manifestPath << " is not a JSON object\n";
                return 1;
            }
            std::set<std::string> missing;
            for (auto& [name, v] : manifest.items()) {
                if (!v.is_string()) continue;
                std::string file = v.get<std::string>();
                // Names stay inside the folder, or inside a set's folder as "set/file".
                fs::path source;
                std::string viewBox;
                size_t slash = file.find('/');
                if (slash == std::string::npos && plainName(file)) {
                    source = folder / file;
                } else if (slash != std::string::npos && sets.count(file.substr(0, slash)) &&
                           plainName(file.substr(slash + 1))) {
                    const PictureSet& set = sets[file.substr(0, slash)];
                    source = set.folder / file.substr(slash + 1);
                    viewBox = set.viewBox;
                } else {
                    std::cerr << "embedgen: " << manifestPath << ": " << name << " names no plain file of a known picture set: "
                              << file << "\n";
                    return 1;
                }
                if (!fs::is_regular_file(source)) missing.insert(file);
                else if (!add(prefix + file, source)) return 1;
                else if (!viewBox.empty()) viewBoxes[prefix + file] = viewBox;
            }
            if (!missing.empty()) {
                std::cerr << "embedgen: " << missing.size() << " files that " << manifestPath.filename().string()
                          << " names are missing in " << folder << " (the first: " << *missing.begin()
                          << "); run scripts/ensure-deps.sh to install the picture packages\n";
                return 1;
            }
        } else if (opt == "--file" && i + 2 < argc) {
            std::string name = argv[++i];
            fs::path path = argv[++i];
            if (!fs::is_regular_file(path)) {
                std::cerr << "embedgen: missing " << path << " (for " << name << ")\n";
                return 1;
            }
            if (!add(name, path)) return 1;
        } else {
            return usage();
        }
    }

    std::ostringstream out;
    out << "// Generated by embedgen. Do not edit.\n"
           "#include <algorithm>\n#include <optional>\n#include <string>\n#include <string_view>\n#include <vector>\n"
           "namespace {\n";
    std::vector<std::string> names;
    size_t i = 0;
    for (auto& [name, path] : files) {
        std::string bytes;
        if (!readFile(path, bytes)) {
            std::cerr << "embedgen: cannot read " << path << "\n";
            return 1;
        }
        if (auto box = viewBoxes.find(name); box != viewBoxes.end()) {
            size_t at = bytes.find("viewBox=\"");
            size_t end = at == std::string::npos ? at : bytes.find('"', at + 9);
            if (end == std::string::npos) {
                std::cerr << "embedgen: " << path << " has no viewBox to replace\n";
                return 1;
            }
            bytes.replace(at + 9, end - at - 9, box->second);
        }
        // A string literal per file compiles far faster than a list of numbers.
        out << "constexpr char f" << i << "[] = \"";
        size_t col = 0;
        for (unsigned char c : bytes) {
            if (col > 200) {
                out << "\"\n\"";
                col = 0;
            }
            if (c == '"' || c == '\\') out << '\\' << char(c), col += 2;
            else if (c >= 0x20 && c < 0x7f && c != '?') out << char(c), ++col;   // '?': no trigraphs
            else out << '\\' << char('0' + (c >> 6)) << char('0' + ((c >> 3) & 7)) << char('0' + (c & 7)), col += 4;
        }
        out << "\";\n";
        out << "constexpr unsigned long n" << i << " = " << bytes.size() << ";\n";
        names.push_back(name);
        ++i;
    }
    out << "struct Entry { const char* path; const char* data; unsigned long size; };\n"
           "const Entry entries[] = {\n";
    for (size_t k = 0; k < names.size(); ++k) out << "  {\"" << names[k] << "\", f" << k << ", n" << k << "},\n";
    out << "  {nullptr, nullptr, 0}};\n"
           "constexpr unsigned long count = " << names.size() << ";\n"
           "} // namespace\n"
           "namespace wl::embedded {\n"
           "std::optional<std::string_view> file(std::string_view path) {\n"
           "  auto end = entries + count;\n"
           "  auto it = std::lower_bound(entries, end, path, [](const Entry& e, std::string_view p) { return std::string_view(e.path) < p; });\n"
           "  if (it == end || std::string_view(it->path) != path) return std::nullopt;\n"
           "  return std::string_view(it->data, it->size);\n"
           "}\n"
           "std::vector<std::string> list(std::string_view prefix) {\n"
           "  std::vector<std::string> r;\n"
           "  for (unsigned long i = 0; i < count; ++i) { std::string_view p(entries[i].path); if (p.substr(0, prefix.size()) == prefix) r.emplace_back(p); }\n"
           "  return r;\n"
           "}\n"
           "} // namespace wl::embedded\n";

    std::string text = out.str();
    // Leave the file untouched when nothing changed, so nothing rebuilds.
    std::string before;
    if (readFile(outPath, before) && before == text) return 0;
    fs::create_directories(fs::path(outPath).parent_path());
    std::ofstream(outPath, std::ios::binary) << text;
    return 0;
}
