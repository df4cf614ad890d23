// The panel base that every panel of the game screen is written on.
#include <gtest/gtest.h>

#include "core/AppMacros.hpp"
#include "core/CoreFixture.hpp"
#include "core/Panel.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"

using namespace wl;

namespace {

using Strings = std::vector<std::string>;
const std::string kAppear = ZOQSoundMgr::resourceFor(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
const std::string kClick = ZOQSoundMgr::resourceFor(AppMacros::ZOQ_SOUND_BTN_CLICK);
const std::string kDisappear = ZOQSoundMgr::resourceFor(AppMacros::ZOQ_SOUND_WINDOW_DISAPPEAR);

// A panel as a new one would be written: its fields taken by name, its close button bound.
class SamplePanel : public Panel {
public:
    SamplePanel() {
        declareParam("lblTitle", ParamKind::NodeName, false);
        defineOperation("showWithAni", [this] { showWithAni(); });
        defineOperation("closeButton", [this] { closeButton(); });
    }
    std::string className() const override { return "SamplePanel"; }
    void showWithAni() {
        playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
        openPanel();
        if (Node* l = lblTitle.get()) l->setText("Hello");
    }
    void closeButton() {
        if (!isShowing) return;
        playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
        closeWithAni();
    }
    NodeRef lblTitle, btnOk;
    int takenReferences = 0;

protected:
    void takeReferences() override {
        ++takenReferences;
        lblTitle = ref("lblTitle");
        btnOk = ref("btnOk");
    }
    void closeByBackKey() override { closeButton(); }
};

class PanelBaseTest : public test::CoreTest {
protected:
    PanelBaseTest() {
        engine().reset();
        // The board has an object named like the panel's title: the panel must not take it.
        scene.root()->createChild("title")->setText("board's own");
        board = scene.root()->createChild("boardButton");
        board->setSize({100, 100});
        board->setPosition({360, 1200});
        board->makeButton();
        nlohmann::json def = {
            {"name", "sample"}, {"w", 720}, {"h", 1280}, {"x", 360}, {"y", 640}, {"active", false},
            {"children",
             {{{"name", "win"}, {"w", 600}, {"h", 600}, {"x", 360}, {"y", 640},
               {"animations",
                {{"ShowAni", {{"length", 0.3}, {"tracks", {{{"property", "scale"}, {"from", 0.5}, {"to", 1}}}}}},
                 {"HideAni", {{"length", 0.2}, {"tracks", {{{"property", "alpha"}, {"from", 1}, {"to", 0}}}}}}}},
               {"children",
                {{{"name", "title"}, {"w", 400}, {"h", 80}, {"x", 300}, {"y", 60}, {"text", ""}},
                 {{"name", "btnClose"}, {"w", 80}, {"h", 80}, {"x", 560}, {"y", 40}, {"onTap", "SamplePanel.closeButton"}},
                 {{"name", "btnOk"}, {"w", 300}, {"h", 90}, {"x", 300}, {"y", 500}, {"onTap", "SamplePanel.closeButton"}}}}}}}};
        panelNode = scene.root()->addChild(engine().buildNode(def));
        scene.root()->createChild("laterSibling");
        panel = panelNode->addBehaviour<SamplePanel>();
        // The layout renames one field and names the window and the first focus.
        panel->setParams({{"ani", "win"}, {"lblTitle", "title"}, {"firstFocus", "btnOk"}});
        EXPECT_EQ(panel->checkParams(panel->params()), std::vector<std::string>{}) << "the base declares its own";
        focus.setScenes(nullptr, &scene);
    }
    ~PanelBaseTest() override { engine().reset(); }
    void step(float seconds, float speed = 1) {
        int frames = int(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) scene.update(speed / 60.0f, 1.0f / 60.0f);
    }
    Scene scene{"GameScene"};
    Focus focus;
    Node* panelNode = nullptr;
    Node* board = nullptr;
    SamplePanel* panel = nullptr;
};

} // namespace

TEST_F(PanelBaseTest, OpensToTheFrontWithItsClipTakesTheFocusAndClosesWithItsOwn) {
    panel->showWithAni();
    EXPECT_EQ(panel->takenReferences, 1);
    EXPECT_EQ(panel->lblTitle->text()->text, "Hello") << "the renamed field is the panel's own title";
    EXPECT_EQ(scene.root()->find("title")->text()->text, "board's own");
    EXPECT_TRUE(panel->isShowing);
    EXPECT_TRUE(panelNode->activeSelf());
    EXPECT_EQ(scene.root()->children().back().get(), panelNode) << "brought to the front";
    ASSERT_NE(panel->ani, nullptr);
    EXPECT_EQ(panel->ani->current(), "ShowAni");
    EXPECT_FLOAT_EQ(panel->animationLength("HideAni"), 0.2f);
    EXPECT_FLOAT_EQ(panel->animationLength("Missing"), Panel::kMissingClipSeconds);
    EXPECT_EQ(focus.current(), panel->btnOk.get());
    EXPECT_EQ(fakes.audio.played, (Strings{kAppear}));

    step(0.5f);
    fakes.audio.played.clear();
    panel->closeButton();
    EXPECT_FALSE(panel->isShowing) << "closing starts at once";
    EXPECT_EQ(panel->ani->current(), "HideAni");
    EXPECT_EQ(fakes.audio.played, (Strings{kClick, kDisappear}));
    EXPECT_EQ(focus.current(), board) << "the focus goes back to the board while the clip plays";
    step(0.1f);
    EXPECT_TRUE(panelNode->activeSelf()) << "visible until its clip has played";
    step(0.15f);
    EXPECT_FALSE(panelNode->activeSelf());

    // Opened again while it closes: it stays open.
    panel->showWithAni();
    panel->closeButton();
    panel->showWithAni();
    step(0.5f);
    EXPECT_TRUE(panelNode->activeSelf());
    EXPECT_TRUE(panel->isShowing);
    EXPECT_FLOAT_EQ(panel->window()->alpha(), 1);
    EXPECT_EQ(panel->takenReferences, 1) << "objects are taken once";
}

TEST_F(PanelBaseTest, TheBackKeyClosesItOnlyWhileItShows) {
    EXPECT_FALSE(panel->closeIfShowing());
    EXPECT_TRUE(fakes.audio.played.empty()) << "a closed panel does nothing";
    panel->showWithAni();
    fakes.audio.played.clear();
    EXPECT_TRUE(panel->closeIfShowing());
    EXPECT_FALSE(panel->isShowing);
    EXPECT_EQ(fakes.audio.played, (Strings{kClick, kDisappear}))
        << "as its close button does";
    EXPECT_FALSE(panel->closeIfShowing()) << "a second press while it closes is left to the next panel";
}

TEST_F(PanelBaseTest, ItsClipsAndTimersRunWhileTheGameIsStopped) {
    panel->showWithAni();
    step(0.4f, 0);
    EXPECT_FLOAT_EQ(panel->window()->scale().x, 1) << "the opening clip has played";
    panel->closeButton();
    step(0.3f, 0);
    EXPECT_FALSE(panelNode->activeSelf()) << "and it leaves after the closing one";
}
