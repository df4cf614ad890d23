// Keyboard focus, pointer drags and the wheel, and real time while the game's speed is 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/Focus.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Tween.hpp"

using namespace wl;

namespace {

// Records what is drawn; pictures and texts are ignored.
struct RecordingCanvas : Canvas {
    struct Box {
        Quad q;
        Color c;
        float radius;
    };
    std::vector<Box> fills;
    struct Stroke {
        Quad q;
        Color c;
        float radius, thickness;
    };
    std::vector<Stroke> strokes;
    bool recordStrokes = true;
    void clear(Color) override {}
    bool drawPicture(const std::string&, const Quad&, Color, float) override { return true; }
    void fillRoundedRect(const Quad& q, Color c, float radius, float) override { fills.push_back({q, c, radius}); }
    void strokeRoundedRect(const Quad& q, Color c, float radius, float thickness, float alpha) override {
        if (!recordStrokes) return Canvas::strokeRoundedRect(q, c, radius, thickness, alpha);
        strokes.push_back({q, c, radius, thickness});
    }
    void drawText(const std::string&, const Quad&, const TextStyle&, float) override {}
    Vec2 measureText(const std::string&, const TextStyle&, float) override { return {}; }
    bool hasPicture(const std::string&) override { return true; }
};

Node* button(Node* parent, const std::string& name, Vec2 at, Vec2 size = {100, 60}) {
    Node* b = parent->createChild(name);
    b->setPosition(at);
    b->setSize(size);
    b->makeButton();
    return b;
}

struct InputFixture : ::testing::Test {
    Scene scene{"Board"};
    Focus focus;
    void SetUp() override {
        engine().reset();
        focus.setScenes(nullptr, &scene);
    }
    void TearDown() override { engine().reset(); }
    std::string focused() {
        Node* n = focus.current();
        return n ? n->name() : "<none>";
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Node* n : focus.focusables()) names.push_back(n->name());
        return names;
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(InputFixture, FocusGoesInReadingOrderAndTheArrowsGoTheNearestWayAhead) {
    Node* root = scene.root();
    // Two rows, the second a little crooked, given out of order; a disabled, a hidden and an
    // off-screen button take no part.
    button(root, "b3", {600, 300});
    button(root, "a1", {120, 100});
    button(root, "b1", {120, 306});
    button(root, "a2", {360, 104});
    button(root, "b2", {360, 296});
    button(root, "a3", {600, 100});
    button(root, "disabled", {360, 500})->button()->interactable = false;
    button(root, "hidden", {360, 600})->hide();
    button(root, "offscreen", {-300, 700});
    // Far below and a little to the left of b1: below it, not to its left.
    button(root, "c0", {100, 700});
    EXPECT_EQ(order(), (Strings{"a1", "a2", "a3", "b1", "b2", "b3", "c0"}));

    EXPECT_FALSE(focus.ringVisible());
    EXPECT_TRUE(focus.move(Focus::Move::Next));   // the first key only shows where the focus is
    EXPECT_TRUE(focus.ringVisible());
    EXPECT_EQ(focused(), "a1");
    struct Step {
        Focus::Move move;
        const char* to;
    };
    const Step steps[] = {
        {Focus::Move::Next, "a2"},     {Focus::Move::Down, "b2"},  {Focus::Move::Right, "b3"},
        {Focus::Move::Right, "b3"},    // nothing further right: it stays
        {Focus::Move::Up, "a3"},       {Focus::Move::Next, "b1"},  {Focus::Move::Previous, "a3"},
        {Focus::Move::Left, "a2"},     {Focus::Move::Previous, "a1"},
        {Focus::Move::Previous, "c0"},  // Shift+Tab from the first wraps to the last
        {Focus::Move::Next, "a1"},     // and Tab from the last to the first
        {Focus::Move::Down, "b1"},     {Focus::Move::Left, "b1"},  // c0 lies below, not to the left
        {Focus::Move::Down, "c0"},
    };
    for (auto& s : steps) {
        focus.move(s.move);
        EXPECT_EQ(focused(), s.to);
    }
}

TEST_F(InputFixture, TheTopMostOpenPanelHoldsTheFocusAndGivesItBackWhenItCloses) {
    Node* root = scene.root();
    button(root, "hintButton", {100, 1200});
    button(root, "shareButton", {500, 1200});
    // A closed panel's buttons belong to no one else, even while its closing clip still shows.
    Node* closed = root->createChild("settings");
    closed->setFocusScope(FocusScope::Closed);
    button(closed, "soundButton", {360, 400});
    Node* menu = root->createChild("hintMenu");
    menu->setFocusScope(FocusScope::Closed);
    button(menu, "closeButton", {600, 200});
    button(menu, "exposeButton", {360, 400});
    button(menu, "solveButton", {360, 600});
    menu->setFirstFocus("exposeButton");

    EXPECT_EQ(order(), (Strings{"hintButton", "shareButton"}));
    focus.move(Focus::Move::Next);
    focus.move(Focus::Move::Next);
    EXPECT_EQ(focused(), "shareButton");

    menu->setFocusScope(FocusScope::Open);
    EXPECT_EQ(focus.scope(), menu);
    EXPECT_EQ(focused(), "exposeButton") << "an opened panel starts on its first choice";
    focus.move(Focus::Move::Down);
    EXPECT_EQ(focused(), "solveButton");
    focus.move(Focus::Move::Next);
    EXPECT_EQ(focused(), "closeButton") << "Tab stays inside the panel";

    // A panel opened over it (drawn later) takes the focus; closing it gives it back.
    closed->setFocusScope(FocusScope::Open);
    closed->bringToFront();
    EXPECT_EQ(focused(), "soundButton");
    closed->setFocusScope(FocusScope::Closed);
    EXPECT_EQ(focused(), "closeButton");
    menu->setFocusScope(FocusScope::Closed);
    EXPECT_EQ(focus.scope(), root);
    EXPECT_EQ(focused(), "shareButton") << "the board's focus is where the player left it";

    // A focused button that goes away hands the focus to the first one.
    root->find("shareButton")->destroy();
    EXPECT_EQ(focused(), "hintButton");
}

TEST_F(InputFixture, TheRingIsDrawnAroundTheFocusedButtonAtItsOwnWidth) {
    Node* b = button(scene.root(), "ok", {360, 640}, {200, 80});
    b->setFill({0, 200, 0, 255}, 40);
    RecordingCanvas canvas;
    focus.drawRing(canvas, scene.root());
    EXPECT_TRUE(canvas.strokes.empty()) << "no ring before a focus key";
    focus.move(Focus::Move::Next);
    focus.drawRing(canvas, scene.root());
    ASSERT_EQ(canvas.strokes.size(), 2u);   // the dark edge, then the gold band
    const auto& band = canvas.strokes.back();
    EXPECT_EQ(band.c, Focus::kRingColor);
    float out = Focus::kGap + Focus::kThickness;
    EXPECT_NEAR(band.q.transform.tx, 260 - out, 0.01);
    EXPECT_NEAR(band.q.w, 200 + 2 * out, 0.01);
    EXPECT_NEAR(band.radius, 40 + out, 0.01) << "the ring follows the button's own corners";
    // A button shown at half its size keeps a ring of the same width on screen.
    b->setScale(0.5f);
    canvas.strokes.clear();
    focus.drawRing(canvas, scene.root());
    ASSERT_EQ(canvas.strokes.size(), 2u);
    const auto& small = canvas.strokes.back();
    EXPECT_NEAR(small.thickness * small.q.scaleX(), Focus::kThickness, 0.01);
    EXPECT_NEAR(small.q.w * small.q.scaleX(), 100 + 2 * out, 0.01);
    // The pointer puts it away.
    focus.hideRing();
    canvas.strokes.clear();
    focus.drawRing(canvas, scene.root());
    EXPECT_TRUE(canvas.strokes.empty());
}

TEST(CanvasStroke, TheFrameIsMadeOfPiecesThatStayInsideItsBandAndGoRoundIt) {
    RecordingCanvas canvas;
    canvas.recordStrokes = false;
    const float w = 300, h = 120, t = 8;
    for (float radius : {0.0f, 4.0f, 30.0f, 60.0f}) {
        canvas.fills.clear();
        Quad q{Affine::translate({50, 70}), w, h};
        canvas.strokeRoundedRect(q, {255, 0, 0, 255}, radius, t, 1);
        ASSERT_FALSE(canvas.fills.empty()) << radius;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (auto& f : canvas.fills) {
            Vec2 a = f.q.transform.apply({0, 0}), b = f.q.transform.apply({f.q.w, f.q.h});
            minX = std::min(minX, a.x), minY = std::min(minY, a.y);
            maxX = std::max(maxX, b.x), maxY = std::max(maxY, b.y);
            // Every piece lies on the band: its middle is inside the rounded box, at most the
            // frame's width from the edge (signed distance to a rounded box).
            Vec2 c = f.q.center();
            float r = std::min(radius, std::min(w, h) / 2);
            float qx = std::fabs(c.x - (50 + w / 2)) - (w / 2 - r), qy = std::fabs(c.y - (70 + h / 2)) - (h / 2 - r);
            float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            EXPECT_LE(d, 0.5f) << radius;
            EXPECT_GE(d, -t - 0.5f) << radius;
        }
        EXPECT_NEAR(minX, 50, 0.5) << radius;
        EXPECT_NEAR(minY, 70, 0.5) << radius;
        EXPECT_NEAR(maxX, 50 + w, 0.5) << radius;
        EXPECT_NEAR(maxY, 70 + h, 0.5) << radius;
    }
}

TEST_F(InputFixture, DialogsTakeTheKeysEscapeDeclinesAndEnterPressesTheFocusedButton) {
    std::vector<std::string> pressed;
    std::vector<Engine::Key> boardKeys;
    engine().onKey = [&](Engine::Key k) { boardKeys.push_back(k); };
    auto ask = [&] {
        DialogLayer::instance().show("", "Quit?", {{"Yes", [&] { pressed.push_back("Yes"); }},
                                                   {"No", [&] { pressed.push_back("No"); }}});
    };
    ask();
    engine().key(Engine::Key::Tab);
    EXPECT_EQ(engine().focusedNode()->name(), "dialogButton1");
    engine().key(Engine::Key::Right);
    EXPECT_EQ(engine().focusedNode()->name(), "dialogButton2");
    // The ring is part of what is drawn: moving it asks for a new frame.
    RecordingCanvas canvas;
    engine().draw(canvas);
    EXPECT_FALSE(engine().needsDraw());
    engine().key(Engine::Key::Left);
    EXPECT_TRUE(engine().needsDraw());
    canvas.strokes.clear();
    engine().draw(canvas);
    EXPECT_EQ(canvas.strokes.size(), 2u) << "the ring around the focused button";
    engine().key(Engine::Key::Right);
    engine().key(Engine::Key::Enter);
    EXPECT_EQ(pressed, (Strings{"No"}));
    EXPECT_FALSE(DialogLayer::instance().hasOpenDialog());

    ask();
    engine().backKey();
    EXPECT_EQ(pressed, (Strings{"No", "No"})) << "Escape takes the declining button";
    DialogLayer::instance().show("", "Saved.", {{"OK", [&] { pressed.push_back("OK"); }}});
    engine().backKey();
    EXPECT_EQ(pressed, (Strings{"No", "No", "OK"})) << "a dialog with one button closes by it";

    // Without the ring, Enter is the dialog's first button, as before.
    ask();
    engine().pointerDown({5, 5});
    engine().pointerUp({5, 5});
    EXPECT_EQ(engine().focusedNode(), nullptr) << "the pointer puts the ring away";
    engine().key(Engine::Key::Enter);
    EXPECT_EQ(pressed.back(), "Yes");
    EXPECT_TRUE(boardKeys.empty()) << "the board hears no key while a dialog is open";
    engine().key(Engine::Key::Enter);
    EXPECT_EQ(boardKeys, (std::vector<Engine::Key>{Engine::Key::Enter}));
}

namespace {

// A list of twenty rows of 100 px in a 400 px window, on the overlay where the engine's pointer
// finds it.
struct ScrollFixture : ::testing::Test {
    Node* window = nullptr;
    Node* rows = nullptr;
    ScrollView* list = nullptr;
    int taps = 0;
    void SetUp() override {
        engine().reset();
        window = engine().overlay().root()->createChild("window");
        window->setPivot({0, 0});
        window->setPosition({100, 200});
        window->setSize({500, 400});
        rows = window->createChild("rows");
        rows->setPivot({0, 0});
        rows->setSize({500, 2000});
        for (int i = 0; i < 20; ++i) {
            Node* r = button(rows, "row" + std::to_string(i), {250, 50 + 100.0f * float(i)}, {480, 90});
            r->button()->onTap = [this] { ++taps; };
        }
        list = window->addBehaviour<ScrollView>();
        frames(1);   // started
    }
    void TearDown() override { engine().reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(1.0f / 60.0f);
    }
    void drag(Vec2 from, Vec2 by, int steps = 6) {
        engine().pointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            engine().pointerMove(from + by * (float(i) / float(steps)));
            frames(1);
        }
        engine().pointerUp(from + by);
    }
};

} // namespace

TEST_F(ScrollFixture, ADragMovesTheListInsteadOfTappingAndGlidesOnWithinItsEnds) {
    drag({350, 550}, {0, -6});   // a small wobble is still a tap
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(list->offset(), 0);

    drag({350, 550}, {0, -240});
    EXPECT_EQ(taps, 1) << "a drag taps nothing";
    float released = list->offset();
    EXPECT_NEAR(released, 240, 1);
    EXPECT_NEAR(rows->position().y, -released, 0.01);
    EXPECT_TRUE(engine().overlay().animating()) << "the frame loop keeps running while it glides";
    frames(20);
    EXPECT_GT(list->offset(), released + 20) << "the list glides on after a quick drag";
    frames(240);
    EXPECT_FALSE(list->moving());
    EXPECT_FALSE(engine().overlay().animating());
    EXPECT_LE(list->offset(), list->maxOffset());

    // It never goes past its ends.
    drag({350, 500}, {0, -5000}, 10);
    frames(240);
    EXPECT_FLOAT_EQ(list->offset(), 1600);
    drag({350, 300}, {0, 5000}, 10);
    frames(240);
    EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(ScrollFixture, TheWheelAndTheKeyboardFocusScrollSmoothlyAlsoWhileTheGameIsStopped) {
    engine().timeScale = 0;
    EXPECT_FALSE(engine().wheel({50, 50}, -1)) << "nothing to scroll outside the list";
    EXPECT_TRUE(engine().wheel({350, 500}, -2));   // two notches towards the player: down the list
    frames(2);
    EXPECT_GT(list->offset(), 0);
    EXPECT_LT(list->offset(), 2 * ScrollView::kWheelStep) << "it eases there";
    frames(60);
    EXPECT_FLOAT_EQ(list->offset(), 2 * ScrollView::kWheelStep);

    // The list as a scope of its own: walking down with the arrows keeps the focused row in view.
    window->setFocusScope(FocusScope::Open);
    engine().key(Engine::Key::Tab);
    for (int i = 0; i < 9; ++i) engine().key(Engine::Key::Down);
    frames(60);
    Node* f = engine().focusedNode();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "row9");
    float top = f->worldTransform().apply({0, 0}).y, bottom = f->worldTransform().apply({0, f->size().y}).y;
    EXPECT_GE(top, 200);
    EXPECT_LE(bottom, 600);
    // Past the last button the arrow scrolls on to the end of the list.
    rows->setSize({500, 2300});
    for (int i = 0; i < 10; ++i) engine().key(Engine::Key::Down);
    EXPECT_EQ(engine().focusedNode()->name(), "row19");
    frames(60);
    float atLast = list->offset();
    for (int i = 0; i < 6; ++i) engine().key(Engine::Key::Down);
    frames(60);
    EXPECT_FLOAT_EQ(list->offset(), list->maxOffset()) << "from " << atLast;
    EXPECT_GT(list->offset(), atLast);
    engine().timeScale = 1;
}

TEST_F(InputFixture, RealTimeTweensClipsAndTimersRunWhileTheGameIsStopped) {
    Node* menu = scene.root()->createChild("menu");
    Node* board = scene.root()->createChild("board");
    struct Timed : Behaviour {
        std::string className() const override { return "Timed"; }
    };
    auto* menuTimer = menu->addBehaviour<Timed>();
    menuTimer->setRealTime(true);
    auto* boardTimer = board->addBehaviour<Timed>();
    int menuFired = 0, boardFired = 0;
    menuTimer->invoke("later", 0.5f, [&] { ++menuFired; });
    boardTimer->invoke("later", 0.5f, [&] { ++boardFired; });
    bool slid = false, moved = false;
    tween::move(menu, {300, 0}, 0.3f).realTime().onComplete([&] { slid = true; });
    tween::move(board, {300, 0}, 0.3f).onComplete([&] { moved = true; });
    auto& clip = menu->ensureAnimator();
    clip.addState("ShowAni", Animator::State{0.3f, false, {{"alpha", 0, 1, 0, -1, Ease::Linear}}});
    clip.setRealTime(true);
    clip.play("ShowAni");
    auto& still = board->ensureAnimator();
    still.addState("ShowAni", Animator::State{0.3f, false, {{"alpha", 0, 1, 0, -1, Ease::Linear}}});
    still.play("ShowAni");

    // A stopped game still wakes for the menu's timer, and only for it.
    EXPECT_NEAR(scene.secondsUntilNextTimer(0), 0.5f, 1e-4);
    boardTimer->cancelInvoke("later");
    boardTimer->invoke("later", 0.2f, [&] { ++boardFired; });
    EXPECT_NEAR(scene.secondsUntilNextTimer(0), 0.5f, 1e-4);
    EXPECT_NEAR(scene.secondsUntilNextTimer(2), 0.1f, 1e-4) << "game timers come sooner at double speed";
    for (int i = 0; i < 60; ++i) {   // one second at a speed factor of 0
        engine().tweens().update(0, 1.0f / 60);
        scene.update(0, 1.0f / 60);
    }
    EXPECT_TRUE(slid);
    EXPECT_FLOAT_EQ(menu->position().x, 300);
    EXPECT_FLOAT_EQ(menu->alpha(), 1);
    EXPECT_EQ(menuFired, 1);
    EXPECT_FALSE(moved);
    EXPECT_EQ(board->position().x, 0);
    EXPECT_EQ(board->alpha(), 0);
    EXPECT_EQ(boardFired, 0);
}

namespace {

// A screen with one button in the middle, for the pointer's looks and the backdrop's clicks.
struct PointerFixture : ::testing::Test {
    Node* root = nullptr;
    Node* ok = nullptr;
    int taps = 0;
    RecordingCanvas canvas;
    static constexpr Color kBlue{100, 100, 200, 255};
    void SetUp() override {
        engine().reset();
        root = engine().openScreen("Board", std::make_unique<Node>())->root();
        ok = button(root, "ok", {360, 640}, {200, 80});
        ok->setFill(kBlue, 20);
        ok->button()->onTap = [this] { ++taps; };
        settle();
    }
    void TearDown() override { engine().reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(1.0f / 60.0f);
    }
    // Runs frames until nothing moves, and draws the last.
    void settle() {
        for (int i = 0; i < 120 && engine().secondsUntilWake() == 0; ++i) {
            frames(1);
            draw();
        }
    }
    void draw() {
        canvas.fills.clear();
        engine().draw(canvas);
    }
    // The button's box as it was drawn last.
    RecordingCanvas::Box drawn() {
        draw();
        EXPECT_EQ(canvas.fills.size(), 1u);
        return canvas.fills.empty() ? RecordingCanvas::Box{} : canvas.fills.front();
    }
    bool idle() { return !engine().needsDraw() && std::isinf(engine().secondsUntilWake()); }
};

} // namespace

TEST_F(PointerFixture, TheButtonUnderThePointerRisesAndTheHeldOneSinksDrawnOnlyAndOnRealTime) {
    engine().timeScale = 0;   // the looks run on real time, also while the game is stopped
    const RecordingCanvas::Box rest = drawn();
    EXPECT_TRUE(idle());
    engine().pointerMove({360, 640});
    EXPECT_EQ(engine().hoveredNode(), ok);
    EXPECT_EQ(engine().secondsUntilWake(), 0) << "the look eases in over the next frames";
    frames(3);
    float halfWay = drawn().q.scaleX();
    settle();
    RecordingCanvas::Box hover = drawn();
    EXPECT_GT(halfWay, 1.0f);
    EXPECT_LT(halfWay, hover.q.scaleX());
    // Larger by at most ten design pixels, raised, brighter; its own size and hit box stay.
    EXPECT_NEAR(hover.q.scaleX() * 200, 208, 0.5);
    EXPECT_NEAR(hover.q.center().y, 640 - ButtonLooks::kHoverRise, 0.01);
    EXPECT_GT(hover.c.b, rest.c.b);
    EXPECT_EQ(hover.c.a, 255);
    EXPECT_EQ(ok->scale(), (Vec2{1, 1}));
    EXPECT_TRUE(idle()) << "a look that has arrived costs no frame";

    // Held down: smaller, lower, darker, and no longer lifted.
    engine().pointerDown({360, 640});
    EXPECT_EQ(engine().pressedNode(), ok);
    settle();
    RecordingCanvas::Box held = drawn();
    EXPECT_NEAR(held.q.scaleX(), ok->button()->pressScale, 0.001);
    EXPECT_NEAR(held.q.center().y, 640 + ButtonLooks::kPressSink, 0.01);
    EXPECT_LT(held.c.b, rest.c.b);

    // Moved off while held: it comes back to rest, and letting go there taps nothing.
    engine().pointerMove({360, 1000});
    EXPECT_EQ(engine().pressedNode(), nullptr);
    EXPECT_EQ(engine().hoveredNode(), nullptr);
    settle();
    RecordingCanvas::Box away = drawn();
    EXPECT_EQ(away.c, rest.c);
    EXPECT_FLOAT_EQ(away.q.scaleX(), 1);
    engine().pointerUp({360, 1000});
    EXPECT_EQ(taps, 0);
    // Back on it while held: pressed again; let go on it: one tap, and it shows hover again.
    engine().pointerDown({360, 640});
    engine().pointerMove({300, 1000});
    engine().pointerMove({370, 650});
    EXPECT_EQ(engine().pressedNode(), ok);
    engine().pointerUp({370, 650});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(engine().pressedNode(), nullptr);
    EXPECT_EQ(engine().hoveredNode(), ok);
    // The pointer leaves the window: nothing is under it.
    engine().pointerLeave();
    EXPECT_EQ(engine().hoveredNode(), nullptr);
    settle();
    EXPECT_EQ(drawn().c, rest.c);
}

TEST_F(PointerFixture, AStillPointerCostsNothingAndTheLookFollowsWhatComesUnderIt) {
    engine().pointerMove({360, 640});
    settle();
    ASSERT_TRUE(idle());
    // Moving over the same button changes nothing drawn.
    engine().pointerMove({400, 660});
    frames(1);
    EXPECT_TRUE(idle());
    // Elsewhere the hover goes to the new button, and the old one eases back.
    Node* other = button(root, "other", {360, 900}, {200, 80});
    engine().pointerMove({360, 900});
    EXPECT_EQ(engine().hoveredNode(), other);
    settle();
    EXPECT_EQ(ok->button()->hoverLook, 0);
    EXPECT_EQ(other->button()->hoverLook, 1);
    // A panel that opens under the still pointer takes it from the button; a disabled button
    // shows no hover.
    Node* dim = root->createChild("dim");
    dim->setPivot({0, 0});
    dim->setSize({720, 1280});
    dim->setBlocksTaps(true);
    frames(1);
    EXPECT_EQ(engine().hoveredNode(), nullptr);
    dim->hide();
    other->button()->interactable = false;
    frames(1);
    EXPECT_EQ(engine().hoveredNode(), nullptr);
    settle();
    EXPECT_EQ(other->button()->hoverLook, 0);
    EXPECT_TRUE(idle());
}

TEST_F(PointerFixture, AClickOnABackdropGoesToTheGameAndTapsNothingBelowIt) {
    std::vector<Vec2> clicks;
    engine().onBackdropTap = [&](Vec2 p) {
        clicks.push_back(p);
        return true;
    };
    // A panel over the button: its dim and its window with a close button.
    Node* dim = root->createChild("dim");
    dim->setPivot({0, 0});
    dim->setSize({720, 1280});
    dim->setBlocksTaps(true);
    Node* close = button(root, "close", {360, 300}, {80, 80});
    int closes = 0;
    close->button()->onTap = [&] { ++closes; };
    auto click = [](Vec2 down, Vec2 up) {
        engine().pointerDown(down);
        engine().pointerUp(up);
    };
    click({360, 640}, {362, 641});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Vec2{362, 641}));
    EXPECT_EQ(taps, 0) << "the button under the dim is not tapped";
    EXPECT_EQ(engine().hoveredNode(), nullptr);
    // Pressed on the dim and let go on a button, or the other way round: neither.
    click({360, 640}, {360, 300});
    click({360, 300}, {360, 640});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(closes, 0);
    // While a dialog is open the dim is not reached; the overlay has no backdrop of the game's.
    DialogLayer::instance().show("", "Sure?", {{"Yes", [] {}}});
    click({20, 20}, {20, 20});
    DialogLayer::instance().closeAll();
    Node* cover = engine().overlay().root()->createChild("cover");
    cover->setPivot({0, 0});
    cover->setSize({720, 1280});
    cover->setBlocksTaps(true);
    click({20, 20}, {20, 20});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(taps + closes, 0);
}
