#pragma once
// The layout loader: screens and templates from data/layouts/ into trees of screen objects.
//
// A layout is JSON with comments. It is read strictly: a key the loader does not know, a value of
// the wrong type, a picture that does not exist, a template that does not exist, a button bound to
// an operation that no behaviour of its screen defines, and a behaviour param that its class does
// not declare (or declares as required and does not get) are faults. Each fault is one line of
// text naming the layout and the object's path; the game logs them as errors and the layout tests
// fail on them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Node.hpp"

namespace wl {

using LayoutErrors = std::vector<std::string>;

// Reads layout text (JSON; "//" and "/* */" comments allowed). A discarded value and the reason
// in *error when it is not readable.
nlohmann::json parseLayoutText(std::string_view text, std::string* error = nullptr);

// Builds one tree from layout JSON and collects its faults.
class LayoutBuilder {
public:
    // templates: the screen layout's own "templates" member (they come before templates/NAME.json);
    // where: the layout's name in messages.
    LayoutBuilder(const nlohmann::json& templates, std::string where);

    std::unique_ptr<Node> build(const nlohmann::json& def);

    // Checks that need the whole tree, once it is built: a button that "opens" something is left
    // out while no behaviour of that class (or, for "Class.operation", none that defines the
    // operation) is in the tree or in `alsoSearch`, the screen a template joins; then every
    // button's "Class.operation" must be defined by a behaviour of that class in the tree or in
    // `alsoSearch`, and every param naming a screen object must name one.
    void finish(Node& root, Node* alsoSearch = nullptr);

    const LayoutErrors& errors() const { return errors_; }

private:
    struct Withheld {
        NodeRef node;
        std::vector<std::string> opens;
    };
    struct NodeNameParam {
        NodeRef owner;
        std::string what, name;
    };
    std::unique_ptr<Node> buildAt(const nlohmann::json& def, const std::string& path, int depth);
    bool expandTemplate(nlohmann::json& def, const std::string& path);
    void error(const std::string& path, const std::string& message);

    const nlohmann::json& templates_;
    std::string where_;
    LayoutErrors errors_;
    std::vector<Withheld> withheld_;
    std::vector<NodeNameParam> nodeNames_;
};

// A screen layout (layouts/NAME.json) built as the engine opens it: the tree, the screen's own
// templates, and every fault found. A missing or unreadable file is a fault and no tree.
struct BuiltScreen {
    std::unique_ptr<Node> root;
    nlohmann::json templates = nlohmann::json::object();
    LayoutErrors errors;
};
BuiltScreen buildScreenLayout(const std::string& name);

// The faults of one template file (layouts/templates/NAME.json) built on its own.
LayoutErrors checkTemplateLayout(const std::string& name);

// Names that more than one object of the tree carries, each once, in the order first repeated.
// Objects are found by name, so a name used twice finds only one of them.
std::vector<std::string> repeatedNames(Node& root);

} // namespace wl
