#include "engine/Layout.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Embedded.hpp"
#include "engine/Engine.hpp"
#include "engine/Particles.hpp"
#include "engine/Resources.hpp"

namespace wl {

using nlohmann::json;

json parseLayoutText(std::string_view text, std::string* error) {
    try {
        return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        if (error) *error = e.what();
        return json(json::value_t::discarded);
    }
}

namespace {

// ---- what a value may be

using Check = std::function<std::string(const json&)>;   // "" when the value fits, else what it must be

std::string vecOrNumber(const json& v) {
    if (v.is_number()) return "";
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) return "";
    return "a number or a list of two numbers";
}

std::string pair(const json& v) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) return "";
    return "a list of two numbers";
}

std::string number(const json& v) { return v.is_number() ? "" : "a number"; }
std::string integer(const json& v) { return v.is_number_integer() ? "" : "a whole number"; }
std::string boolean(const json& v) { return v.is_boolean() ? "" : "true or false"; }
std::string text(const json& v) { return v.is_string() ? "" : "a text"; }
std::string object(const json& v) { return v.is_object() ? "" : "an object"; }
std::string array(const json& v) { return v.is_array() ? "" : "a list"; }

std::string names(const json& v) {
    if (v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); }))
        return "";
    return "a list of class names";
}

bool hexColour(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string colour(const json& v) {
    return v.is_string() && hexColour(v.get<std::string>()) ? "" : "a colour \"#rrggbb\" or \"#rrggbbaa\"";
}

Check oneOf(std::vector<std::string> allowed) {
    return [allowed](const json& v) -> std::string {
        if (v.is_string() && std::find(allowed.begin(), allowed.end(), v.get<std::string>()) != allowed.end())
            return "";
        std::string s = "one of";
        for (auto& a : allowed) s += " \"" + a + "\"";
        return s;
    };
}

std::string picture(const json& v) {
    if (!v.is_string()) return "the name of a picture";
    if (!Resources::instance().hasPicture(v.get<std::string>())) return "the name of a picture (there is none called \"" + v.get<std::string>() + "\")";
    return "";
}

std::string operation(const json& v) {
    if (!v.is_string()) return "\"Class.operation\"";
    std::string s = v.get<std::string>();
    size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return "\"Class.operation\"";
    return "";
}

const std::vector<std::string> kEases{"linear", "inQuad", "outQuad", "inOutQuad", "outBack", "outBounce"};

// Every key a screen object may have. A key that needs another one (a corner radius without a
// fill, a font without a text) would do nothing: that is a fault too.
struct KeyRule {
    Check check;
    const char* needs = nullptr;   // another key of the same object, or nullptr
};

const std::map<std::string, KeyRule>& nodeKeys() {
    static const std::map<std::string, KeyRule> keys{
        {"name", {text}},
        {"template", {text}},
        {"x", {number}},
        {"y", {number}},
        {"w", {number}},
        {"h", {number}},
        {"pivot", {vecOrNumber}},
        {"scale", {vecOrNumber}},
        {"rotation", {number}},
        {"alpha", {number}},
        {"active", {boolean}},
        {"tag", {integer}},
        {"fill", {colour}},
        {"radius", {number, "fill"}},
        {"sprite", {picture}},
        {"tint", {colour, "sprite"}},
        {"text", {text}},
        {"font", {oneOf({"title", "text"}), "text"}},
        {"fontSize", {number, "text"}},
        {"color", {colour, "text"}},
        {"align", {oneOf({"left", "center", "right"}), "text"}},
        {"bold", {boolean, "text"}},
        {"wrap", {boolean, "text"}},
        {"onTap", {operation}},
        {"interactable", {boolean, "onTap"}},
        {"pressScale", {number, "onTap"}},
        {"opens", {names, "onTap"}},
        {"blocksTaps", {boolean}},
        {"clip", {boolean}},
        {"animations", {object}},
        {"particles", {object}},
        {"children", {array}},
        {"behaviours", {array}},
    };
    return keys;
}

const std::map<std::string, Check>& stateKeys() {
    static const std::map<std::string, Check> keys{{"length", number}, {"loop", boolean}, {"tracks", array}};
    return keys;
}

const std::map<std::string, Check>& trackKeys() {
    static const std::map<std::string, Check> keys{
        {"property", oneOf({"scale", "alpha", "x", "y", "rotation"})},
        {"from", number},
        {"to", number},
        {"start", number},
        {"end", number},
        {"ease", oneOf(kEases)},
    };
    return keys;
}

const std::map<std::string, Check>& particleKeys() {
    static const std::map<std::string, Check> keys{
        {"picture", picture}, {"rate", number},        {"life", number},    {"size", pair},
        {"velocityMin", pair}, {"velocityMax", pair}, {"gravity", pair},   {"spinMax", number},
        {"fade", boolean},     {"maxParticles", integer},
    };
    return keys;
}

Color parseColor(const std::string& s) {
    auto hex = [&](size_t i) { return uint8_t(std::stoi(s.substr(i, 2), nullptr, 16)); };
    Color c{hex(1), hex(3), hex(5), 255};
    if (s.size() == 9) c.a = hex(7);
    return c;
}

Vec2 readVec(const json& j) {
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return {j[0].get<float>(), j[1].get<float>()};
}

void collectAll(Node* n, std::vector<Node*>& out) {
    if (n->isDestroyed()) return;
    out.push_back(n);
    for (auto& c : n->children()) collectAll(c.get(), out);
}

Behaviour* behaviourOf(Node* root, const std::string& cls) {
    if (!root) return nullptr;
    std::vector<Node*> nodes;
    collectAll(root, nodes);
    for (Node* n : nodes)
        if (Behaviour* b = n->behaviourByClass(cls)) return b;
    return nullptr;
}

std::string pathOf(Node* n) {
    std::string p = n->name();
    for (Node* q = n->parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

} // namespace

// ---------------------------------------------------------------- LayoutBuilder

LayoutBuilder::LayoutBuilder(const json& templates, std::string where) : templates_(templates), where_(std::move(where)) {}

void LayoutBuilder::error(const std::string& path, const std::string& message) {
    errors_.push_back(where_ + ": " + (path.empty() ? std::string("(top)") : path) + ": " + message);
}

// A node that names a template is the template with the node's own keys laid over it (key by
// key: a key the node gives replaces the template's whole value). A template may name a template.
bool LayoutBuilder::expandTemplate(json& def, const std::string& path) {
    for (int depth = 0; def.contains("template"); ++depth) {
        if (depth == 8) {
            error(path, "templates name each other in a circle");
            return false;
        }
        if (!def["template"].is_string()) {
            error(path, "\"template\" must be a text");
            return false;
        }
        std::string name = def["template"].get<std::string>();
        json base;
        if (templates_.is_object() && templates_.contains(name)) {
            base = templates_[name];
        } else if (auto f = embedded::file("layouts/templates/" + name + ".json")) {
            std::string why;
            base = parseLayoutText(*f, &why);
            if (base.is_discarded()) {
                error(path, "template " + name + " is not readable: " + why);
                return false;
            }
        } else {
            error(path, "there is no template called \"" + name + "\"");
            return false;
        }
        if (!base.is_object()) {
            error(path, "template " + name + " is not an object");
            return false;
        }
        for (auto& [k, v] : def.items())
            if (k != "template") base[k] = v;
        def = std::move(base);
    }
    return true;
}

std::unique_ptr<Node> LayoutBuilder::build(const json& def) { return buildAt(def, "", 0); }

std::unique_ptr<Node> LayoutBuilder::buildAt(const json& defIn, const std::string& parentPath, int depth) {
    json def = defIn;
    std::string path = parentPath;
    auto here = [&] {
        std::string name = def.is_object() && def.contains("name") && def["name"].is_string()
                               ? def["name"].get<std::string>()
                               : std::string("(unnamed)");
        return parentPath.empty() ? name : parentPath + "/" + name;
    };
    if (!def.is_object()) {
        error(parentPath, "a screen object must be a JSON object");
        return std::make_unique<Node>();
    }
    path = here();
    if (!expandTemplate(def, path)) def.erase("template");
    path = here();

    // Every key known, of its type, and with the key it needs.
    json good = json::object();
    for (auto& [k, v] : def.items()) {
        auto rule = nodeKeys().find(k);
        if (rule == nodeKeys().end()) {
            error(path, "unknown key \"" + k + "\"");
            continue;
        }
        if (std::string must = rule->second.check(v); !must.empty()) {
            error(path, "\"" + k + "\" must be " + must);
            continue;
        }
        if (rule->second.needs && !def.contains(rule->second.needs)) {
            error(path, "\"" + k + "\" does nothing without \"" + rule->second.needs + "\"");
            continue;
        }
        good[k] = v;
    }

    auto n = std::make_unique<Node>(good.value("name", std::string()));
    n->setPosition({good.value("x", 0.0f), good.value("y", 0.0f)});
    n->setSize({good.value("w", 0.0f), good.value("h", 0.0f)});
    if (good.contains("pivot")) n->setPivot(readVec(good["pivot"]));
    if (good.contains("scale")) n->setScale(readVec(good["scale"]));
    n->setRotation(good.value("rotation", 0.0f));
    n->setAlpha(good.value("alpha", 1.0f));
    n->setActive(good.value("active", true));
    n->tag = good.value("tag", 0);
    if (good.contains("fill")) n->setFill(parseColor(good["fill"].get<std::string>()), good.value("radius", 0.0f));
    if (good.contains("sprite")) {
        auto& s = n->setSprite(good["sprite"].get<std::string>());
        if (good.contains("tint")) s.tint = parseColor(good["tint"].get<std::string>());
    }
    if (good.contains("text")) {
        auto& t = n->setText(good["text"].get<std::string>());
        t.style.face = good.value("font", std::string("text")) == "title" ? FontFace::Title : FontFace::Text;
        t.style.size = good.value("fontSize", t.style.size);
        if (good.contains("color")) t.style.color = parseColor(good["color"].get<std::string>());
        std::string align = good.value("align", std::string("center"));
        t.style.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
        t.style.bold = good.value("bold", false);
        t.style.wrap = good.value("wrap", true);
    }
    if (good.contains("onTap")) {
        auto& b = n->makeButton(good["onTap"].get<std::string>());
        b.interactable = good.value("interactable", true);
        b.pressScale = good.value("pressScale", b.pressScale);
        if (good.contains("opens")) withheld_.push_back({NodeRef(n.get()), good["opens"].get<std::vector<std::string>>()});
    }
    n->setBlocksTaps(good.value("blocksTaps", false));
    n->setClipsChildren(good.value("clip", false));

    if (good.contains("animations")) {
        for (auto& [state, sdef] : good["animations"].items()) {
            std::string at = "animation \"" + state + "\": ";
            if (!sdef.is_object()) {
                error(path, at + "must be an object");
                continue;
            }
            for (auto& [k, v] : sdef.items()) {
                auto c = stateKeys().find(k);
                if (c == stateKeys().end()) error(path, at + "unknown key \"" + k + "\"");
                else if (std::string must = c->second(v); !must.empty()) error(path, at + "\"" + k + "\" must be " + must);
            }
            if (!sdef.contains("length")) error(path, at + "needs a \"length\"");
            if (sdef.contains("tracks") && sdef["tracks"].is_array())
                for (auto& tr : sdef["tracks"]) {
                    if (!tr.is_object()) {
                        error(path, at + "a track must be an object");
                        continue;
                    }
                    for (auto& [k, v] : tr.items()) {
                        auto c = trackKeys().find(k);
                        if (c == trackKeys().end()) error(path, at + "track: unknown key \"" + k + "\"");
                        else if (std::string must = c->second(v); !must.empty())
                            error(path, at + "track: \"" + k + "\" must be " + must);
                    }
                    if (!tr.contains("property")) error(path, at + "track: needs a \"property\"");
                }
        }
        n->ensureAnimator().loadStates(good["animations"]);
    }
    if (good.contains("particles")) {
        for (auto& [k, v] : good["particles"].items()) {
            auto c = particleKeys().find(k);
            if (c == particleKeys().end()) error(path, "particles: unknown key \"" + k + "\"");
            else if (std::string must = c->second(v); !must.empty()) error(path, "particles: \"" + k + "\" must be " + must);
        }
        n->ensureParticles().configure(good["particles"]);
    }
    if (good.contains("children")) {
        if (depth > 64) {
            error(path, "objects nest too deep");
        } else {
            for (auto& c : good["children"]) n->addChild(buildAt(c, path, depth + 1));
        }
    }
    if (good.contains("behaviours")) {
        for (auto& bj : good["behaviours"]) {
            std::string cls;
            const json* params = nullptr;
            if (bj.is_string()) {
                cls = bj.get<std::string>();
            } else if (bj.is_object()) {
                for (auto& [k, v] : bj.items())
                    if (k != "class" && k != "params") error(path, "behaviour: unknown key \"" + k + "\"");
                if (!bj.contains("class") || !bj["class"].is_string()) {
                    error(path, "a behaviour needs a \"class\" text");
                    continue;
                }
                cls = bj["class"].get<std::string>();
                if (bj.contains("params")) params = &bj["params"];
            } else {
                error(path, "a behaviour is a class name or {\"class\": ..., \"params\": {...}}");
                continue;
            }
            auto b = Engine::instance().createBehaviour(cls);
            if (!b) {
                error(path, "there is no behaviour class \"" + cls + "\"");
                continue;
            }
            const json noParams = json::object();
            const json& p = params ? *params : noParams;
            for (auto& e : b->checkParams(p)) error(path, e);
            if (p.is_object()) {
                json kept = json::object();
                for (auto& [k, v] : p.items()) {
                    auto spec = b->paramSpecs().find(k);
                    if (spec == b->paramSpecs().end() || !Behaviour::fitsKind(v, spec->second.kind)) continue;
                    if (spec->second.kind == Behaviour::ParamKind::Picture && !Resources::instance().hasPicture(v.get<std::string>())) {
                        error(path, cls + " param \"" + k + "\": there is no picture called \"" + v.get<std::string>() + "\"");
                        continue;
                    }
                    if (spec->second.kind == Behaviour::ParamKind::NodeName)
                        nodeNames_.push_back({NodeRef(n.get()), cls + " param \"" + k + "\"", v.get<std::string>()});
                    kept[k] = v;
                }
                b->setParams(std::move(kept));
            }
            n->attach(std::move(b));
        }
    }
    return n;
}

void LayoutBuilder::finish(Node& root, Node* alsoSearch) {
    // Buttons that would open something this screen does not have are left out.
    std::set<std::string> leftOut;
    for (auto& w : withheld_) {
        Node* n = w.node.get();
        if (!n) continue;
        // "Class": a behaviour of that class is on the screen; "Class.operation": one that defines it.
        bool there = std::any_of(w.opens.begin(), w.opens.end(), [&](const std::string& what) {
            size_t dot = what.find('.');
            std::string cls = what.substr(0, dot);
            Behaviour* b = behaviourOf(&root, cls);
            if (!b) b = behaviourOf(alsoSearch, cls);
            if (!b && dot == std::string::npos && engine().isProvided(cls)) return true;
            return b && (dot == std::string::npos || b->hasOperation(what.substr(dot + 1)));
        });
        if (!there) {
            leftOut.insert(n->name());
            n->destroy();   // gone from finds, drawing and taps; the frame removes it
        }
    }
    withheld_.clear();

    std::vector<Node*> nodes;
    collectAll(&root, nodes);
    for (Node* n : nodes) {
        const ButtonElement* b = n->button();
        if (!b || b->operation.empty()) continue;
        size_t dot = b->operation.find('.');
        if (dot == std::string::npos) continue;   // already reported as malformed
        std::string cls = b->operation.substr(0, dot), op = b->operation.substr(dot + 1);
        Behaviour* owner = behaviourOf(&root, cls);
        if (!owner) owner = behaviourOf(alsoSearch, cls);
        if (!owner) error(pathOf(n), "\"onTap\": " + b->operation + " names no behaviour of this screen");
        else if (!owner->hasOperation(op)) error(pathOf(n), "\"onTap\": " + cls + " has no operation \"" + op + "\"");
    }
    for (auto& ref : nodeNames_) {
        Node* owner = ref.owner.get();
        if (!owner) continue;
        // (A param may name a button that was left out: the behaviour then does without it.)
        bool found = root.name() == ref.name || root.find(ref.name) || (alsoSearch && alsoSearch->find(ref.name)) ||
                     leftOut.count(ref.name);
        if (!found) error(pathOf(owner), ref.what + ": there is no screen object \"" + ref.name + "\"");
    }
    nodeNames_.clear();
}

// ---------------------------------------------------------------- screens and templates

namespace {
const std::set<std::string> kScreenKeys{"screen", "root", "templates"};
}

BuiltScreen buildScreenLayout(const std::string& name) {
    BuiltScreen out;
    std::string where = "layouts/" + name + ".json";
    auto text = embedded::file(where);
    if (!text) {
        out.errors.push_back(where + ": there is no such layout");
        return out;
    }
    std::string why;
    json layout = parseLayoutText(*text, &why);
    if (!layout.is_object()) {
        out.errors.push_back(where + ": not readable" + (why.empty() ? std::string() : ": " + why));
        return out;
    }
    for (auto& [k, v] : layout.items())
        if (!kScreenKeys.count(k)) out.errors.push_back(where + ": unknown key \"" + k + "\"");
    if (layout.contains("screen") && layout["screen"] != name)
        out.errors.push_back(where + ": \"screen\" must be \"" + name + "\"");
    if (layout.contains("templates")) {
        if (layout["templates"].is_object()) out.templates = layout["templates"];
        else out.errors.push_back(where + ": \"templates\" must be an object");
    }
    LayoutBuilder builder(out.templates, where);
    if (layout.contains("root") && layout["root"].is_object()) {
        out.root = builder.build(layout["root"]);
    } else {
        out.errors.push_back(where + ": needs a \"root\" object");
        out.root = std::make_unique<Node>();
    }
    out.root->setName(name);
    builder.finish(*out.root);
    out.errors.insert(out.errors.end(), builder.errors().begin(), builder.errors().end());
    // A template of the screen is checked even while nothing uses it.
    for (auto& [tname, tdef] : out.templates.items()) {
        LayoutBuilder tb(out.templates, where + " template " + tname);
        auto t = tb.build(tdef);
        // Its buttons may reach the behaviours of the screen it is made for.
        tb.finish(*t, out.root.get());
        out.errors.insert(out.errors.end(), tb.errors().begin(), tb.errors().end());
    }
    return out;
}

LayoutErrors checkTemplateLayout(const std::string& name) {
    const json none = json::object();
    LayoutBuilder builder(none, "layouts/templates/" + name + ".json");
    auto root = builder.build(json{{"template", name}});
    builder.finish(*root);
    return builder.errors();
}

std::vector<std::string> repeatedNames(Node& root) {
    std::vector<Node*> nodes;
    collectAll(&root, nodes);
    std::map<std::string, int> seen;
    std::vector<std::string> repeated;
    for (Node* n : nodes)
        if (!n->name().empty() && ++seen[n->name()] == 2) repeated.push_back(n->name());
    return repeated;
}

} // namespace wl
