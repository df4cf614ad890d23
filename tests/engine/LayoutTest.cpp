// The layouts the game ships load without a fault, and each kind of fault in a layout is caught.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animator.hpp"
#include "engine/Embedded.hpp"
#include "engine/Engine.hpp"
#include "engine/Layout.hpp"

using namespace wl;

namespace {

// A behaviour with one operation and one param of each kind, two of them required.
struct LayoutProbe : Behaviour {
    LayoutProbe() {
        declareParam("delay", ParamKind::Number);
        declareParam("target", ParamKind::NodeName);
        declareParam("count", ParamKind::Integer, false);
        declareParam("loud", ParamKind::Bool, false);
        declareParam("label", ParamKind::Text, false);
        declareParam("icon", ParamKind::Picture, false);
        declareParam("steps", ParamKind::Numbers, false);
        defineOperation("ok", [] {});
    }
    std::string className() const override { return "LayoutProbe"; }
};

struct LayoutPanelProbe : Behaviour {
    std::string className() const override { return "LayoutPanelProbe"; }
};

std::string joined(const LayoutErrors& errors) {
    std::string s;
    for (auto& e : errors) s += "\n  " + e;
    return s;
}

struct LayoutTest : ::testing::Test {
    void SetUp() override {
        engine().reset();
        engine().registerBehaviour("LayoutProbe", [] { return std::make_unique<LayoutProbe>(); });
        engine().registerBehaviour("LayoutPanelProbe", [] { return std::make_unique<LayoutPanelProbe>(); });
    }
    void TearDown() override { engine().reset(); }

    // Builds a small layout: a root carrying the probe (with good params) and the given child.
    LayoutErrors faultsOf(const std::string& child, const std::string& templates = "{}") {
        std::string why;
        nlohmann::json t = parseLayoutText(templates, &why);
        EXPECT_TRUE(why.empty()) << why;
        nlohmann::json def = parseLayoutText(R"({"name": "root", "children": [{"name": "target"}, )" + child + R"(],
            "behaviours": [{"class": "LayoutProbe", "params": {"delay": 1.5, "target": "target"}}]})", &why);
        EXPECT_TRUE(why.empty()) << why << " in " << child;
        LayoutBuilder b(t, "test");
        built = b.build(def);
        b.finish(*built);
        return b.errors();
    }
    std::unique_ptr<Node> built;
};

} // namespace

TEST_F(LayoutTest, EveryLayoutTheGameShipsLoadsWithoutAFault) {
    int screens = 0;
    for (const std::string& path : embedded::list("layouts/")) {
        std::string file = path.substr(std::string("layouts/").size());
        std::string name = file.substr(0, file.rfind('.'));
        LayoutErrors errors;
        if (file.rfind("templates/", 0) == 0) {
            errors = checkTemplateLayout(name.substr(std::string("templates/").size()));
        } else {
            BuiltScreen s = buildScreenLayout(name);
            errors = s.errors;
            // Each object of a screen has a name of its own, so finding one by name (the
            // board's "lblCoins", a script's "dump shareBtn") never finds a panel's instead.
            if (s.root)
                for (const std::string& twice : repeatedNames(*s.root)) ADD_FAILURE() << path << " names more than one " << twice;
            ++screens;
        }
        EXPECT_TRUE(errors.empty()) << path << ":" << joined(errors);
    }
    EXPECT_GE(screens, 2) << "the loading screen and the game screen";
}

TEST_F(LayoutTest, EachKindOfFaultIsCaughtAndNamed) {
    struct Case {
        const char* what;
        const char* child;
        const char* fault;
    };
    const Case cases[] = {
        {"unknown key", R"({"name": "a", "sprit": "coin"})", "test: root/a: unknown key \"sprit\""},
        {"wrong type", R"({"name": "a", "x": "10"})", "\"x\" must be a number"},
        {"wrong type of a flag", R"({"name": "a", "active": 1})", "\"active\" must be true or false"},
        {"colour that is not one", R"({"name": "a", "fill": "red"})", "\"fill\" must be a colour"},
        {"a key that does nothing without another", R"({"name": "a", "radius": 8})", "\"radius\" does nothing without \"fill\""},
        {"text style without a text", R"({"name": "a", "fontSize": 8})", "\"fontSize\" does nothing without \"text\""},
        {"font that does not exist", R"({"name": "a", "text": "x", "font": "comic"})", "\"font\" must be one of"},
        {"missing sprite", R"({"name": "a", "sprite": "no-such-picture"})", "there is none called \"no-such-picture\""},
        {"onTap naming no operation", R"({"name": "a", "onTap": "LayoutProbe.nothing"})",
         "root/a: \"onTap\": LayoutProbe has no operation \"nothing\""},
        {"onTap naming a class not on the screen", R"({"name": "a", "onTap": "LayoutPanelProbe.ok"})",
         "names no behaviour of this screen"},
        {"onTap that is not Class.operation", R"({"name": "a", "onTap": "ok"})", "\"onTap\" must be \"Class.operation\""},
        {"unknown template", R"({"name": "a", "template": "nope"})", "there is no template called \"nope\""},
        {"unknown behaviour class", R"({"name": "a", "behaviours": ["Nobody"]})", "there is no behaviour class \"Nobody\""},
        {"unknown behaviour key", R"({"name": "a", "behaviours": [{"class": "LayoutPanelProbe", "parms": {}}]})",
         "behaviour: unknown key \"parms\""},
        {"param the class does not take",
         R"({"name": "a", "behaviours": [{"class": "LayoutProbe", "params": {"delay": 1, "target": "a", "speed": 2}}]})",
         "LayoutProbe takes no param \"speed\""},
        {"param of the wrong type",
         R"({"name": "a", "behaviours": [{"class": "LayoutProbe", "params": {"delay": "1", "target": "a"}}]})",
         "LayoutProbe param \"delay\" must be a number"},
        {"whole number given as a fraction",
         R"({"name": "a", "behaviours": [{"class": "LayoutProbe", "params": {"delay": 1, "target": "a", "count": 2.5}}]})",
         "param \"count\" must be a whole number"},
        {"required param missing", R"({"name": "a", "behaviours": [{"class": "LayoutProbe", "params": {"target": "a"}}]})",
         "LayoutProbe needs the param \"delay\""},
        {"param naming no screen object",
         R"({"name": "a", "behaviours": [{"class": "LayoutProbe", "params": {"delay": 1, "target": "nowhere"}}]})",
         "there is no screen object \"nowhere\""},
        {"param naming no picture",
         R"({"name": "a", "behaviours": [{"class": "LayoutProbe", "params": {"delay": 1, "target": "a", "icon": "nope"}}]})",
         "there is no picture called \"nope\""},
        {"animation key", R"({"name": "a", "animations": {"ShowAni": {"length": 1, "lenght": 2}}})",
         "animation \"ShowAni\": unknown key \"lenght\""},
        {"animation without a length", R"({"name": "a", "animations": {"ShowAni": {"tracks": []}}})",
         "animation \"ShowAni\": needs a \"length\""},
        {"track easing", R"({"name": "a", "animations": {"S": {"length": 1, "tracks": [{"property": "scale", "ease": "wobbly"}]}}})",
         "track: \"ease\" must be one of"},
        {"particle key", R"({"name": "a", "particles": {"picture": "coin", "sped": 1}})", "particles: unknown key \"sped\""},
        {"opens without a button", R"({"name": "a", "opens": ["LayoutPanelProbe"]})", "\"opens\" does nothing without \"onTap\""},
    };
    for (const Case& c : cases) {
        LayoutErrors errors = faultsOf(c.child);
        ASSERT_EQ(errors.size(), 1u) << c.what << ":" << joined(errors);
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << c.what << ": " << errors[0];
    }
    // The probe's own good params and a button bound to its operation are not faults.
    EXPECT_TRUE(faultsOf(R"({"name": "a", "onTap": "LayoutProbe.ok", "text": "OK", "font": "title"})").empty());
}

TEST_F(LayoutTest, CommentsTemplatesAndParamsReadAsWritten) {
    LayoutErrors errors = faultsOf(R"(
        // a tile from a template, with its own place laid over it
        {"name": "tile1", "template": "tile", "x": 40, /* and a bigger size */ "w": 70},
        {"name": "tile2", "template": "wideTile"})",
                                   R"({
        "tile": {"w": 62, "h": 62, "sprite": "coin", "onTap": "LayoutProbe.ok",
                 "animations": {"ShowAni": {"length": 0.3, "tracks": [{"property": "scale", "from": 0.5, "to": 1}]}}},
        "wideTile": {"template": "tile", "w": 124}})");
    ASSERT_TRUE(errors.empty()) << joined(errors);
    Node* t1 = built->find("tile1");
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->position(), (Vec2{40, 0}));
    EXPECT_EQ(t1->size(), (Vec2{70, 62}));
    EXPECT_EQ(t1->sprite()->picture, "coin");
    EXPECT_EQ(t1->button()->operation, "LayoutProbe.ok");
    EXPECT_FLOAT_EQ(t1->animator()->clipLength("ShowAni"), 0.3f);
    EXPECT_EQ(built->find("tile2")->size(), (Vec2{124, 62}));

    auto* probe = built->getBehaviour<LayoutProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->param<float>("delay"), 1.5f);
    EXPECT_EQ(probe->param<std::string>("target"), "target");
    EXPECT_EQ(probe->param<int>("count", 7), 7) << "an optional param left out";

    std::string why;
    EXPECT_TRUE(parseLayoutText("{\"a\": 1} trailing", &why).is_discarded());
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(faultsOf(R"({"name": "c", "template": "a"})", R"({"a": {"template": "b"}, "b": {"template": "a"}})")
                    .front()
                    .find("in a circle") != std::string::npos);
}

TEST_F(LayoutTest, AButtonThatWouldOpenNothingIsLeftOutUntilWhatItOpensIsThere) {
    const char* button = R"({"name": "btnPanel", "sprite": "coin", "onTap": "LayoutPanelProbe.show", "opens": ["LayoutPanelProbe"]})";
    EXPECT_TRUE(faultsOf(button).empty()) << "a left-out button's operation waits for its panel";
    EXPECT_EQ(built->find("btnPanel"), nullptr);

    // With the panel on the screen the button is there, and its operation must exist.
    LayoutErrors errors = faultsOf(std::string(button) + R"(, {"name": "panel", "behaviours": ["LayoutPanelProbe"]})");
    EXPECT_NE(built->find("btnPanel"), nullptr);
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_NE(errors[0].find("LayoutPanelProbe has no operation \"show\""), std::string::npos) << errors[0];

    // "Class.operation": the class on the screen is not enough, the operation must be there too.
    EXPECT_TRUE(faultsOf(R"({"name": "btnShare", "sprite": "coin", "onTap": "LayoutProbe.share", "opens": ["LayoutProbe.share"]})")
                    .empty());
    EXPECT_EQ(built->find("btnShare"), nullptr);
    EXPECT_TRUE(faultsOf(R"({"name": "btnOk", "sprite": "coin", "onTap": "LayoutProbe.ok", "opens": ["LayoutProbe.ok"]})").empty());
    EXPECT_NE(built->find("btnOk"), nullptr);
}

TEST_F(LayoutTest, TheGameScreenShowsOnlyButtonsThatDoSomething) {
    BuiltScreen game = buildScreenLayout("GameScene");
    ASSERT_TRUE(game.errors.empty()) << joined(game.errors);
    // The menu, the settings panel, the treasure box, the social manager, the coins menu, the
    // controller's video and its share, the daily puzzle and the daily-reward calendar are
    // there, so are their buttons.
    for (const char* name : {"menuIcon", "btnSettings", "teasureBoxBtn", "btnFacebook", "btnTwitter", "btnFeedback",
                             "btnLeaderboard", "btnAchievements", "btnStore", "adsBtn", "hintGetCoinsBtn", "videoAdBtn",
                             "shareBtn", "dailyIcon", "btnDailyReward"})
        EXPECT_NE(game.root->find(name), nullptr) << name;
    // Every button left is bound to an operation of a behaviour on the screen.
    std::vector<Node*> stack{game.root.get()};
    int buttons = 0;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->isDestroyed()) continue;
        for (auto& c : n->children()) stack.push_back(c.get());
        if (!n->button()) continue;
        ++buttons;
        const std::string& op = n->button()->operation;
        size_t dot = op.find('.');
        ASSERT_NE(dot, std::string::npos) << n->name() << " is bound to nothing";
        Behaviour* owner = nullptr;
        std::vector<Node*> all{game.root.get()};
        while (!all.empty() && !owner) {
            Node* m = all.back();
            all.pop_back();
            owner = m->behaviourByClass(op.substr(0, dot));
            for (auto& c : m->children()) all.push_back(c.get());
        }
        ASSERT_NE(owner, nullptr) << n->name() << ": " << op;
        EXPECT_TRUE(owner->hasOperation(op.substr(dot + 1))) << n->name() << ": " << op;
    }
    EXPECT_GT(buttons, 5) << "the hint, reset, try-again, hint-menu and level-complete buttons";
}
