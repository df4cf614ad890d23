#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Animator.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/Particles.hpp"
#include "engine/Tween.hpp"

using namespace wl;

namespace {

struct Probe : Behaviour {
    Probe() {
        declareParam("delay", ParamKind::Number);
        defineOperation("okPressed", [] {});
    }
    std::string className() const override { return "Probe"; }
    int starts = 0, updates = 0;
    void start() override { ++starts; }
    void update(float) override { ++updates; }
};

// A scene of its own for each test, driven like the engine drives the open screen.
struct EngineFixture : ::testing::Test {
    Scene scene{"Test"};
    void SetUp() override { engine().reset(); }
    void TearDown() override { engine().reset(); }
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            float scaled = dt * engine().timeScale;
            engine().tweens().update(scaled);
            scene.update(scaled);
        }
    }
};

} // namespace

TEST_F(EngineFixture, NamedTimersRunOnceRepeatAndCancelByName) {
    Node* n = scene.root()->createChild("owner");
    auto* p = n->addBehaviour<Probe>();
    int once = 0, repeated = 0, cancelled = 0;
    p->invoke("once", 0.5f, [&] { ++once; });
    p->invokeRepeating("tick", 0.25f, 0.25f, [&] { ++repeated; });
    p->invoke("never", 0.3f, [&] { ++cancelled; });
    p->invoke("never", 0.6f, [&] { ++cancelled; });
    p->cancelInvoke("never");
    EXPECT_FALSE(p->isInvoking("never"));
    EXPECT_TRUE(p->isInvoking("tick"));
    step(0.1f, 11);   // 1.1 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(p->isInvoking("once"));
    p->cancelInvoke("tick");
    step(0.1f, 10);
    EXPECT_EQ(repeated, 4);
}

TEST_F(EngineFixture, SpeedFactorZeroFreezesTimersAndTweens) {
    Node* n = scene.root()->createChild("owner");
    auto* p = n->addBehaviour<Probe>();
    int fired = 0;
    p->invoke("later", 0.2f, [&] { ++fired; });
    bool done = false;
    tween::move(n, {100, 0}, 0.2f).onComplete([&] { done = true; });
    engine().timeScale = 0;
    step(0.1f, 30);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(n->position().x, 0);
    engine().timeScale = 1;
    step(0.1f, 3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(n->position().x, 100);
}

TEST_F(EngineFixture, DestroyedOwnerDropsTimersAndTweensWithoutCallbacks) {
    Node* n = scene.root()->createChild("owner");
    auto* p = n->addBehaviour<Probe>();
    int fired = 0;
    p->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++fired; });
    tween::scale(n, 2.0f, 0.5f).onComplete([&] { ++fired; });
    step(0.05f);
    NodeRef ref(n);
    n->destroy();
    EXPECT_FALSE(ref);
    step(0.1f, 10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene.root()->find("owner"), nullptr);
    EXPECT_TRUE(scene.root()->children().empty());
}

TEST_F(EngineFixture, TweensReachTheirTargetAndChainFromCallbacks) {
    Node* n = scene.root()->createChild("tile");
    n->setPosition({10, 10});
    std::vector<std::string> order;
    tween::move(n, {110, 60}, 0.25f).onComplete([&] {
        order.push_back("moved");
        tween::rotate(n, 90, 0.25f).onComplete([&] { order.push_back("rotated"); });
    });
    step(1.0f / 60, 60);
    EXPECT_EQ(order, (std::vector<std::string>{"moved", "rotated"}));
    EXPECT_FLOAT_EQ(n->position().x, 110);
    EXPECT_FLOAT_EQ(n->position().y, 60);
    EXPECT_FLOAT_EQ(n->rotation(), 90);
    EXPECT_FALSE(tween::isTweening(n));
}

TEST_F(EngineFixture, FindsByNameAndByPathOnlyAmongLiveNodes) {
    Node* a = scene.root()->createChild("A");
    Node* b = a->createChild("B");
    Node* c = b->createChild("C");
    Node* other = scene.root()->createChild("other")->createChild("C2");
    EXPECT_EQ(scene.root()->find("C"), c);
    EXPECT_EQ(scene.root()->find("A/B/C"), c);
    EXPECT_EQ(scene.root()->find("Test/A/B"), b);   // a path may start at the screen's root
    EXPECT_EQ(scene.root()->find("A/C"), nullptr);   // paths name every step
    EXPECT_EQ(scene.root()->find("C2"), other);
    EXPECT_EQ(scene.root()->find("missing"), nullptr);
    b->destroy();
    EXPECT_EQ(scene.root()->find("C"), nullptr);
}

TEST_F(EngineFixture, ReparentBringToFrontAndVisibility) {
    Node* a = scene.root()->createChild("a");
    Node* b = scene.root()->createChild("b");
    a->setPosition({100, 100});
    Node* child = a->createChild("child");
    child->setPosition({10, 0});
    Vec2 world = child->worldPosition();
    child->reparent(b, true);
    EXPECT_EQ(child->parent(), b);
    EXPECT_NEAR(child->worldPosition().x, world.x, 1e-3);
    EXPECT_EQ(scene.root()->children().back().get(), b);
    a->bringToFront();
    EXPECT_EQ(scene.root()->children().back().get(), a);
    b->hide();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->reparent(child);   // no cycles
    EXPECT_EQ(child->parent(), b);
}

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsInOrderOnTheMainThread) {
    MainThreadQueue q;
    std::vector<int> seen;
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                q.post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++wrongThread;
                    seen.push_back(t * 1000 + i);
                });
        });
    for (auto& w : workers) w.join();
    int ran = 0;
    while (!q.empty()) ran += q.runPending();
    EXPECT_EQ(ran, 1000);
    EXPECT_EQ(wrongThread, 0);
    // Each thread's work keeps its order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : seen)
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
    }
    // Work posted while running waits for the next round.
    q.post([&] { q.post([&] { seen.push_back(-1); }); });
    EXPECT_EQ(q.runPending(), 1);
    EXPECT_EQ(q.runPending(), 1);
}

TEST_F(EngineFixture, LayoutBuildsNodesBehavioursAnimationsAndButtons) {
    engine().registerBehaviour("Probe", [] { return std::make_unique<Probe>(); });
    std::vector<std::string> faults;
    auto root = engine().buildNode(nlohmann::json::parse(R"({
        "name": "panel", "x": 360, "y": 640, "w": 600, "h": 400, "fill": "#112233cc", "radius": 20,
        "behaviours": [{"class": "Probe", "params": {"delay": 1.5}}],
        "animations": {"ShowAni": {"length": 0.3, "tracks": [{"property": "scale", "from": 0.5, "to": 1}]}},
        "children": [
            {"name": "ok", "x": 300, "y": 300, "w": 200, "h": 80, "text": "OK", "font": "title", "onTap": "Probe.okPressed"},
            {"name": "hidden", "active": false, "w": 10, "h": 10, "onTap": "Probe.okPressed"}
        ]})"), &faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(root->name(), "panel");
    EXPECT_EQ(root->fill()->color, (Color{0x11, 0x22, 0x33, 0xcc}));
    auto* p = root->getBehaviour<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(root->behaviours().size(), 1u);
    EXPECT_FLOAT_EQ(p->param<float>("delay"), 1.5f);
    ASSERT_NE(root->animator(), nullptr);
    EXPECT_FLOAT_EQ(root->animator()->clipLength("ShowAni"), 0.3f);
    EXPECT_FLOAT_EQ(root->animator()->clipLength("HideAni"), 0.0f);
    Node* ok = root->find("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->button()->operation, "Probe.okPressed");
    EXPECT_EQ(ok->text()->style.face, FontFace::Title);
    EXPECT_FALSE(root->find("hidden")->interactableNow());
}

TEST_F(EngineFixture, HitTestFindsTheTopMostButtonAndRespectsBlockers) {
    Node* under = scene.root()->createChild("under");
    under->setPivot({0, 0});
    under->setSize({100, 100});
    under->makeButton();
    Node* over = scene.root()->createChild("over");
    over->setPivot({0, 0});
    over->setSize({50, 50});
    over->makeButton();
    EXPECT_EQ(scene.hitTest({25, 25}), over);
    EXPECT_EQ(scene.hitTest({75, 75}), under);
    over->button()->interactable = false;
    EXPECT_EQ(scene.hitTest({25, 25}), under);
    Node* blocker = scene.root()->createChild("blocker");
    blocker->setPivot({0, 0});
    blocker->setSize({720, 1280});
    blocker->setBlocksTaps(true);
    EXPECT_EQ(scene.hitTest({75, 75}), blocker);
    blocker->hide();
    EXPECT_EQ(scene.hitTest({75, 75}), under);
    EXPECT_EQ(scene.hitTest({500, 500}), nullptr);
}

TEST_F(EngineFixture, AnimatorPlaysTracksOverTheClipAndComesToRest) {
    Node* n = scene.root()->createChild("panel");
    n->ensureAnimator().loadStates(nlohmann::json::parse(
        R"({"ShowAni": {"length": 0.4, "tracks": [{"property": "alpha", "from": 0, "to": 1, "ease": "linear"}]}})"));
    EXPECT_TRUE(n->animator()->play("ShowAni"));
    EXPECT_FALSE(n->animator()->play("Nope"));
    EXPECT_FLOAT_EQ(n->alpha(), 0);
    step(0.1f, 2);
    EXPECT_NEAR(n->alpha(), 0.5f, 1e-4);
    step(0.1f, 5);
    EXPECT_FLOAT_EQ(n->alpha(), 1);
    EXPECT_FALSE(n->animator()->isPlaying());
}

TEST_F(EngineFixture, DialogButtonsCloseTheDialogThenRunTheirCallback) {
    auto& d = DialogLayer::instance();
    int pressed = 0;
    d.show("Title", "Message", {{"Yes", [&] { pressed = 1; }}, {"No", [&] { pressed = 2; }}, {"Third", nullptr}});
    ASSERT_TRUE(d.hasOpenDialog());
    EXPECT_EQ(d.openDialogs()[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(d.press(5));
    EXPECT_TRUE(d.press(1));
    EXPECT_EQ(pressed, 2);
    EXPECT_FALSE(d.hasOpenDialog());
    EXPECT_FALSE(d.press(0));
}

TEST_F(EngineFixture, AnimatorTracksStayRelativeToTheFirstRestPose) {
    Node* n = scene.root()->createChild("panel");
    n->ensureAnimator().loadStates(nlohmann::json::parse(R"({
        "ShowAni": {"length": 0.2, "tracks": [{"property": "scale", "from": 0.5, "to": 1}]},
        "HideAni": {"length": 0.2, "tracks": [{"property": "scale", "from": 1, "to": 0.5}]}})"));
    for (int round = 0; round < 3; ++round) {
        n->animator()->play("ShowAni");
        step(0.05f, 5);
        EXPECT_FLOAT_EQ(n->scale().x, 1.0f) << "round " << round;
        n->animator()->play("HideAni");
        step(0.05f, 5);
        EXPECT_FLOAT_EQ(n->scale().x, 0.5f) << "round " << round;
    }
}

namespace {
struct NullCanvas : Canvas {
    int pictures = 0;
    void clear(Color) override {}
    bool drawPicture(const std::string&, const Quad&, Color, float) override { return ++pictures, true; }
    void fillRoundedRect(const Quad&, Color, float, float) override {}
    void drawText(const std::string&, const Quad&, const TextStyle&, float) override {}
    Vec2 measureText(const std::string&, const TextStyle&, float) override { return {}; }
    bool hasPicture(const std::string&) override { return true; }
};
} // namespace

// A behaviour shown by a timer starts on the next frame, so the loop must not sleep in between:
// a guide that opens its prompt from start() once the board shows it.
TEST_F(EngineFixture, AShownBehaviourThatHasNotStartedKeepsTheLoopAwake) {
    Engine& e = engine();
    NullCanvas canvas;
    Node* root = e.overlay().root();
    Node* owner = root->createChild("owner");
    auto* timer = owner->addBehaviour<Probe>();
    Node* guide = root->createChild("guide");
    guide->setActive(false);
    auto* probe = guide->addBehaviour<Probe>();
    e.frame(0);
    e.draw(canvas);
    EXPECT_EQ(e.secondsUntilWake(), std::numeric_limits<double>::infinity()) << "a hidden behaviour waits";

    timer->invoke("showGuide", 1.0f, [guide] { guide->setActive(true); });
    e.frame(1.0f);   // the timer shows the guide after the behaviours' turn in this frame
    e.draw(canvas);
    EXPECT_EQ(probe->starts, 0);
    EXPECT_EQ(e.secondsUntilWake(), 0) << "its start() is due on the next frame";
    e.frame(1.0f / 60);
    EXPECT_EQ(probe->starts, 1);
    e.draw(canvas);
    EXPECT_EQ(e.secondsUntilWake(), std::numeric_limits<double>::infinity());

    probe->enabled = false;   // a switched-off behaviour does not start, and so does not wake
    Node* other = root->createChild("other");
    auto* off = other->addBehaviour<Probe>();
    off->enabled = false;
    e.draw(canvas);
    EXPECT_EQ(e.secondsUntilWake(), std::numeric_limits<double>::infinity());
}

// The loop draws only when the picture would change and otherwise sleeps until the next timer.
TEST_F(EngineFixture, DrawsOnlyWhatChangedAndWakesForTheNextTimer) {
    Engine& e = engine();
    NullCanvas canvas;
    Node* root = e.overlay().root();
    Node* blink = root->createChild("blink");
    blink->setSprite("caret");
    auto* owner = blink->addBehaviour<Probe>();
    EXPECT_TRUE(e.needsDraw());   // nothing drawn yet
    e.frame(0);
    e.draw(canvas);
    EXPECT_FALSE(e.needsDraw());
    EXPECT_EQ(e.secondsUntilWake(), std::numeric_limits<double>::infinity());

    // A timer that blinks: the loop wakes when it is due, and draws once it changed something.
    owner->invokeRepeating("blink", 1.0f, 1.0f, [blink] { blink->setActive(!blink->activeSelf()); });
    EXPECT_NEAR(e.secondsUntilWake(), 1.0, 1e-6);
    e.frame(0.75f);
    EXPECT_NEAR(e.secondsUntilWake(), 0.25, 1e-6);
    EXPECT_FALSE(e.needsDraw());
    e.frame(0.25f);
    EXPECT_TRUE(e.needsDraw());
    EXPECT_EQ(e.secondsUntilWake(), 0);
    e.draw(canvas);
    EXPECT_NEAR(e.secondsUntilWake(), 1.0, 1e-6);

    // Every drawn property counts, also one changed through the element directly.
    blink->setActive(true);
    e.draw(canvas);
    const std::function<void()> changes[] = {
        [&] { blink->setPosition({3, 4}); }, [&] { blink->setScale(1.5f); }, [&] { blink->setAlpha(0.5f); },
        [&] { blink->sprite()->picture = "other"; }, [&] { blink->sprite()->tint = Color{1, 2, 3, 4}; },
        [&] { blink->setText("hi"); }, [&] { blink->text()->style.size = 40; }, [&] { blink->setFill({9, 9, 9, 9}); },
        [&] { root->createChild("new"); }, [&] { blink->bringToFront(); }, [&] { e.requestRedraw(); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_TRUE(e.needsDraw()) << "change " << i;
        e.draw(canvas);
        EXPECT_FALSE(e.needsDraw()) << "change " << i;
    }
    // Hidden things do not count.
    Node* hidden = root->createChild("hidden");
    hidden->setActive(false);
    e.draw(canvas);
    hidden->setPosition({100, 100});
    hidden->ensureAnimator().loadStates(nlohmann::json::parse(
        R"({"Loop": {"length": 0.5, "loop": true, "tracks": [{"property": "alpha", "from": 0, "to": 1}]}})"));
    hidden->animator()->play("Loop");
    EXPECT_FALSE(e.needsDraw());
    EXPECT_GT(e.secondsUntilWake(), 0);

    // Moving things ask for the next frame at once: a tween (also one not yet started), a
    // shown animation, a posted job.
    tween::move(blink, {50, 50}, 0.5f);
    EXPECT_EQ(e.secondsUntilWake(), 0);
    for (int i = 0; i < 40; ++i) e.frame(1.0f / 60);
    EXPECT_EQ(e.tweens().count(), 0u);
    e.draw(canvas);
    EXPECT_GT(e.secondsUntilWake(), 0);
    hidden->setActive(true);
    e.draw(canvas);
    EXPECT_EQ(e.secondsUntilWake(), 0);
    hidden->destroy();
    e.frame(0);
    e.draw(canvas);
    EXPECT_GT(e.secondsUntilWake(), 0);

    // Live particles move every frame without changing their node: every frame is drawn.
    Node* sparkles = root->createChild("sparkles");
    sparkles->ensureParticles().configure(nlohmann::json::parse(R"({"picture": "star", "rate": 10, "life": 1})"));
    sparkles->particles()->burst(3);
    for (int i = 0; i < 3; ++i) {
        e.frame(1.0f / 60);
        EXPECT_TRUE(e.needsDraw());
        e.draw(canvas);
    }
    sparkles->particles()->clear();
    e.draw(canvas);
    EXPECT_FALSE(e.needsDraw());

    // A job posted from another thread wakes the waiting loop.
    std::atomic<int> wakes{0};
    e.mainQueue().setWakeUp([&] { ++wakes; });
    std::thread([&] { e.mainQueue().post([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(e.secondsUntilWake(), 0);
    e.frame(0);
    e.mainQueue().setWakeUp(nullptr);
    EXPECT_GT(e.secondsUntilWake(), 0);
}
