// The SDL canvas drawn headless: letterboxing, pictures at the size they are shown, the
// placeholder for missing pictures, rounded boxes, text and the screenshot file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/sdl/PictureRaster.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

namespace wl {
namespace {

// ---------------------------------------------------------------- letterbox

struct LetterboxCase {
    // The output size in pixels, then what a fit of the 720 x 1280 canvas into it must give: the
    // scale is the smaller of outW / 720 and outH / 1280, and each offset is the width of one bar.
    int outW, outH;
    float scale, offsetX, offsetY;
};

// The 720 x 1000 row shows both rules at once. The scale is 1000 / 1280 = 0.78125, so the view is
// 562.5 pixels wide and 157.5 are left over. Half of that is 78.75, and the offset is cut down to
// the whole pixel 78.
TEST(Letterbox, FitsTheDesignCanvasCentredAndMapsBack) {
    const LetterboxCase cases[] = {
        {720, 1280, 1.0f, 0, 0},         // exact
        {1080, 1920, 1.5f, 0, 0},        // high density, same shape
        {1000, 1280, 1.0f, 140, 0},      // wider: bars left and right
        {720, 1600, 1.0f, 0, 160},       // taller: bars above and below
        {720, 1000, 0.78125f, 78, 0},    // shorter: scaled down, side bars (whole pixels)
        {270, 480, 0.375f, 0, 0},        // the smallest window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        Letterbox l = Letterbox::fit(c.outW, c.outH);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_FLOAT_EQ(l.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(l.offsetY, c.offsetY);
        // Bars and view together must stay inside the output. In the 720 x 1000 case 2 * 78 +
        // 562.5 = 718.5 fits, while an offset rounded up to 79 would reach 720.5 and fail here.
        EXPECT_LE(l.offsetX * 2 + l.viewWidth(), c.outW + 0.01f);
        EXPECT_LE(l.offsetY * 2 + l.viewHeight(), c.outH + 0.01f);
        for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{720, 1280}, Vec2{13.5f, 1001}}) {
            // Input is mapped with toDesign and drawing with toOutput, so the two must undo each
            // other, also for points that are not whole pixels.
            Vec2 back = l.toDesign(l.toOutput(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        Vec2 corner = l.toOutput({0, 0});
        EXPECT_FLOAT_EQ(corner.x, c.offsetX);
        EXPECT_FLOAT_EQ(corner.y, c.offsetY);
    }
}

TEST(Letterbox, WindowPointsOnAHighDensityScreen) {
    // A 450 x 800 point window drawn with 900 x 1600 pixels: the window's centre is the canvas's.
    Letterbox l = Letterbox::fit(900, 1600);
    // The point is first turned into output pixels, 225 * 900 / 450 = 450, and then divided by the
    // scale 900 / 720 = 1.25, which gives 360. Leaving out the first step would put a tap at half
    // its real distance from the corner.
    Vec2 centre = l.windowPointToDesign({225, 400}, 450, 800);
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640, 1e-3);
    Vec2 corner = l.windowPointToDesign({450, 800}, 450, 800);
    EXPECT_NEAR(corner.x, 720, 1e-3);
    EXPECT_NEAR(corner.y, 1280, 1e-3);
}

// ---------------------------------------------------------------- SVG rendering

const char* kHalves =   // left half red, right half blue, 20 x 10
    "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/><rect x='10' y='0' width='10' height='10' "
    "fill='#0000ff'/></svg>";

// Plain or px sizes are taken as they stand, and without a usable width and height the viewBox
// decides, with spaces or commas between its numbers. The svgx row checks that a tag merely
// beginning with svg is passed over, and a picture with neither source of a size gives no value.
TEST(PictureRaster, ReadsTheSizeAnSvgDeclares) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    } cases[] = {
        {kHalves, Vec2{20, 10}},
        {"<svg xmlns='x' viewBox='0 0 36 36'><circle r='1'/></svg>", Vec2{36, 36}},
        {"<svg width=\"4cm\" height=\"2cm\" viewBox=\"0,0,40,20\"></svg>", Vec2{40, 20}},   // units: the viewBox
        {"<svgx width='5' height='5'/><svg width='7px' height='3px'></svg>", Vec2{7, 3}},
        {"<svg xmlns='x'></svg>", std::nullopt},
        {"not a picture", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        auto got = svgIntrinsicSize(c.svg);
        // This must stop the test on a mismatch: once both sides agree, a value in got means that
        // c.size can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.size->x);
            EXPECT_FLOAT_EQ(got->y, c.size->y);
        }
    }
}

TEST(PictureRaster, RendersCoveringTheSizeAskedFor) {
    // Asked for 64 x 64, a 2:1 picture is rendered 128 x 64: never smaller than needed.
    SDL_Surface* s = rasterizeSvg(kHalves, 64, 64);
    ASSERT_NE(s, nullptr);
    // The larger of the two ratios decides: 64 / 20 = 3.2 and 64 / 10 = 6.4, so 6.4 gives 128 x
    // 64. The upper limits leave two pixels for rounding up.
    EXPECT_GE(s->w, 128);
    EXPECT_LE(s->w, 130);
    EXPECT_GE(s->h, 64);
    EXPECT_LE(s->h, 66);
    SDL_FreeSurface(s);
    // Text that holds no SVG gives a null surface, so callers have to check before they use the
    // result.
    EXPECT_EQ(rasterizeSvg("<html>nope</html>", 10, 10), nullptr);
}

// Sizes up to 32 are merely rounded up to a whole pixel. Above that they go up to the next of a
// few steps, so that a picture changing its size slowly can keep using one rendering.
TEST(PictureRaster, SizeBucketsRoundUpAndStayFew) {
    EXPECT_EQ(sizeBucket(10.2f), 11);
    EXPECT_EQ(sizeBucket(32), 32);
    int previous = 0, distinct = 0;
    for (float px = 33; px <= 2048; px += 1) {
        int b = sizeBucket(px);
        EXPECT_GE(b, px);
        // The extra 1 allows for rounding the step itself up to a whole pixel.
        EXPECT_LE(b, px * 1.0905f + 1);   // at most one step of 2^(1/8) above
        // Counting changes equals counting different buckets as long as the buckets do not fall
        // while px rises. A bucket that came back later would be counted twice and push the total
        // towards the limit.
        if (b != previous) ++distinct;
        previous = b;
    }
    EXPECT_LE(distinct, 50);   // six doublings, eight steps each
}

// ---------------------------------------------------------------- the canvas, headless

class HeadlessCanvas : public ::testing::Test {
protected:
    // Each test starts inside an open frame on a plain background with an empty log, so it can
    // draw at once and count log lines from zero. If init fails, the fatal assertion keeps the
    // test body from running.
    void SetUp() override {
        setLogEcho(false);
        clearRecentLogLines();
        ASSERT_TRUE(front.init(FrontEndOptions{}));
        // One name is known and all others give no source, which is how the tests get a missing
        // picture.
        canvas().setPictureResolver([](const std::string& name) -> std::optional<PictureSource> {
            if (name == "halves") return PictureSource{PictureSource::Format::Svg, "test/halves.svg", kHalves};
            return std::nullopt;
        });
        canvas().beginFrame();
        canvas().clear(kBackground);
    }
    void TearDown() override { setLogEcho(true); }

    SdlCanvas& canvas() { return front.sdlCanvas(); }
    // Reads one pixel back from the renderer. The flush comes first so that drawing the canvas
    // still holds is in the result. In ARGB8888 red sits at bit 16, green at bit 8 and blue at bit
    // 0. Alpha is reported as 255 whatever was read, so results compare equal to opaque colours.
    Color pixel(int x, int y) {
        canvas().flush();
        Uint32 p = 0;
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(front.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
        return Color{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
    }
    // The position and size are those before turning and scaling. The product works from right to
    // left: the box is moved so that its centre is the origin, scaled, rotated, and then put in
    // place. With scale 2, box(300, 500, 100, 50) keeps its centre (350, 525) and covers x from
    // 250 to 450.
    static Quad box(float x, float y, float w, float h, float degrees = 0, float scale = 1) {
        // Placed like a node: pivot at the centre.
        Affine t = Affine::translate({x + w / 2, y + h / 2}) * Affine::rotate(degrees) * Affine::scale({scale, scale}) *
                   Affine::translate({-w / 2, -h / 2});
        return Quad{t, w, h};
    }
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    int logLinesWith(const std::string& part) {
        auto lines = recentLogLines();
        return int(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; }));
    }

    // Mostly green, so that it can be told from the red and blue halves and from the magenta
    // placeholder.
    static constexpr Color kBackground{10, 200, 10, 255};
    SdlFrontEnd front{true};
};

// The sample points follow from the quads. After half a turn about (200, 350) the red half lies on
// the right, so red is expected at x = 250 and blue at x = 150.
TEST_F(HeadlessCanvas, DrawsAnSvgPictureWhereAndHowTheQuadSays) {
    struct Case {
        const char* what;
        Quad q;
        Vec2 redAt, blueAt;
    } cases[] = {
        {"plain", box(100, 100, 200, 100), {150, 150}, {250, 150}},
        {"half a turn", box(100, 300, 200, 100, 180), {250, 350}, {150, 350}},
        {"scaled twice about its centre", box(300, 500, 100, 50, 0, 2), {280, 525}, {420, 525}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The default colour with alpha 1 leaves the picture's own colours as they are, which the
        // exact comparisons below depend on.
        EXPECT_TRUE(canvas().drawPicture("halves", c.q, Color{}, 1.0f));
        EXPECT_EQ(pixel(int(c.redAt.x), int(c.redAt.y)), (Color{255, 0, 0, 255}));
        EXPECT_EQ(pixel(int(c.blueAt.x), int(c.blueAt.y)), (Color{0, 0, 255, 255}));
    }
    EXPECT_EQ(pixel(50, 50), kBackground);
    // Rendered at the size shown, not at the picture's own 20 x 10 and then blown up: the
    // border between the halves is sharp.
    EXPECT_EQ(pixel(198, 150), (Color{255, 0, 0, 255}));
    // The border lies at x = 200, so both samples are within two pixels of it. Ten times enlarged
    // with smoothing, the small picture would have mixed colours there.
    EXPECT_EQ(pixel(201, 150), (Color{0, 0, 255, 255}));
}

TEST_F(HeadlessCanvas, AWindowDoesNotRenderAPictureAgainEveryFrameWhileItsSizeChanges) {
    canvas().setInteractive(true);
    // The 41 frames ask for 41 different sizes. Up to 6 renderings are accepted, so most frames
    // have to stretch one that is already there.
    for (int i = 0; i <= 40; ++i) {   // grows from 100 to 180 pixels wide, a step each frame
        canvas().beginFrame();
        canvas().clear(kBackground);
        canvas().drawPicture("halves", box(100, 100, 100 + 2.0f * i, 50 + float(i)), Color{}, 1.0f);
    }
    int whileGrowing = canvas().rasterizedCount();
    EXPECT_LE(whileGrowing, 6);
    for (int i = 0; i < 3; ++i) {     // then it holds still and is rendered at its exact size
        canvas().beginFrame();
        canvas().clear(kBackground);
        canvas().drawPicture("halves", box(100, 100, 180, 90), Color{}, 1.0f);
    }
    // The last growing frame already had this size, so it takes a repeated size to bring the exact
    // rendering. One more is right: none would leave the stretched picture on screen, three would
    // mean a rendering in each still frame.
    EXPECT_EQ(canvas().rasterizedCount(), whileGrowing + 1);
    // The box runs from 100 to 280, so the border between the halves is at x = 190. The samples at
    // 188 and 191 are clean only if the picture was rendered at its final size.
    EXPECT_EQ(pixel(188, 145), (Color{255, 0, 0, 255}));
    EXPECT_EQ(pixel(191, 145), (Color{0, 0, 255, 255}));
}

// Level after level, the textures of pictures no longer shown go; the next level's pictures,
// rendered ahead, wait until they are shown.
TEST_F(HeadlessCanvas, OnlyWhatIsShownAndWhatWasRenderedAheadStays) {
    // Any name gives the same drawing under a path of its own. The pictures are separate cache
    // entries of equal size, so the bytes in the cache tell how many are held.
    canvas().setPictureResolver([](const std::string& name) -> std::optional<PictureSource> {
        return PictureSource{PictureSource::Format::Svg, "test/" + name + ".svg", kHalves};
    });
    auto frames = [&](int n, const std::vector<std::string>& shown) {
        for (int i = 0; i < n; ++i) {
            canvas().beginFrame();
            canvas().clear(kBackground);
            for (auto& name : shown) canvas().drawPicture(name, box(100, 100, 200, 100), Color{}, 1.0f);
            canvas().flush();
        }
    };
    frames(1, {"level1"});
    const size_t onePicture = canvas().pictureCacheBytes();
    // With zero bytes the comparisons with 2 * onePicture below would hold without proving
    // anything.
    ASSERT_GT(onePicture, 0u);
    // The size has to match the 200 x 100 at which the picture is drawn later, or showing it would
    // need another rendering and the count below would be off.
    canvas().preloadPicture("level2", {200, 100});
    frames(400, {"level1"});
    EXPECT_EQ(canvas().pictureCacheBytes(), 2 * onePicture);   // level 2 waits, rendered ahead
    int rendered = canvas().rasterizedCount();
    // In the round for level 2, level 3 is rendered ahead and level 2 is shown for 400 frames,
    // long enough for level 1 to be dropped. The last round shows level 11 and leaves level 12
    // waiting, so ten rounds add ten renderings.
    for (int level = 2; level < 12; ++level) {
        canvas().preloadPicture("level" + std::to_string(level + 1), {200, 100});
        frames(400, {"level" + std::to_string(level)});
    }
    EXPECT_EQ(canvas().rasterizedCount(), rendered + 10);   // each level's picture once, ahead of need
    EXPECT_EQ(canvas().pictureCacheBytes(), 2 * onePicture);   // the level shown and the next one
}

TEST_F(HeadlessCanvas, TintAndAlphaMultiplyThePicture) {
    canvas().drawPicture("halves", box(100, 100, 200, 100), Color{128, 255, 255, 255}, 1.0f);
    Color tinted = pixel(150, 150);
    // The red half has 255 in red, and 255 * 128 / 255 = 128.
    EXPECT_NEAR(tinted.r, 128, 2);
    canvas().drawPicture("halves", box(100, 300, 200, 100), Color{}, 0.5f);
    Color half = pixel(250, 350);   // blue over green, half and half
    // The background adds a little blue of its own: 0.5 * 255 + 0.5 * 10 is about 132.5, so the
    // tolerance cannot be much smaller. Green is 0.5 * 200 = 100.
    EXPECT_NEAR(half.b, 128, 5);
    EXPECT_NEAR(half.g, 100, 5);
}

TEST_F(HeadlessCanvas, AMissingPictureDrawsAPlaceholderAndWarnsOnce) {
    Quad q = box(200, 200, 100, 100);
    EXPECT_FALSE(canvas().drawPicture("no-such-picture", q, Color{}, 1.0f));
    EXPECT_FALSE(canvas().drawPicture("no-such-picture", q, Color{}, 1.0f));
    EXPECT_FALSE(canvas().hasPicture("no-such-picture"));
    EXPECT_TRUE(canvas().hasPicture("halves"));
    EXPECT_EQ(pixel(200, 250), (Color{255, 0, 255, 255}));   // the outline
    // Relative to the box this is (30, 60). The diagonals pass through (30, 30) and (30, 70), so
    // the point is ten pixels clear of the nearer one.
    EXPECT_EQ(pixel(230, 260), kBackground);                 // inside, off the cross
    // Two draws and a query for the same missing name leave one line, so a picture missing in a
    // running game does not fill the log frame after frame.
    EXPECT_EQ(logLinesWith("no-such-picture"), 1);
}

TEST_F(HeadlessCanvas, RoundedBoxesLeaveTheirCornersOpen) {
    const Color fill{200, 30, 90, 255};
    struct Case {
        const char* what;
        Quad q;
    } cases[] = {{"upright", box(100, 100, 200, 120)}, {"quarter turn", box(400, 100, 200, 120, 90)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas().fillRoundedRect(c.q, fill, 40, 1.0f);
        Vec2 centre = c.q.center();
        // With radius 40 the arc's centre is at (40, 40). The point (3, 3) is about 52 away from
        // it and so outside the arc, while (100, 2) lies on the straight part of the edge. Both go
        // through the quad's transform to stay valid for the turned box.
        Vec2 corner = c.q.transform.apply({3, 3});
        Vec2 edge = c.q.transform.apply({100, 2});
        EXPECT_EQ(pixel(int(centre.x), int(centre.y)), fill);
        EXPECT_EQ(pixel(int(corner.x), int(corner.y)), kBackground);
        EXPECT_EQ(pixel(int(edge.x), int(edge.y)), fill);
    }
    // The edge of the arc is blended, not stepped: some pixel on the diagonal is in between.
    bool blended = false;
    // On the diagonal the arc crosses about 40 - 40 / 1.414 = 11.7 pixels in from the corner,
    // inside the 8 to 27 searched here. Red must be clearly between the background's 10 and the
    // fill's 200.
    for (int i = 0; i < 20 && !blended; ++i) {
        Color p = pixel(100 + 8 + i, 100 + 8 + i);
        blended = p.r > kBackground.r + 10 && p.r < fill.r - 10;
    }
    EXPECT_TRUE(blended);
}

// The outer clip covers 100 to 300 and the inner 150 to 450 on both axes, so 150 to 300 is left.
// (120, 120) is in the outer one alone and (320, 320) in the inner one alone, which shows whether
// each still counts.
TEST_F(HeadlessCanvas, ClipsNestAndEndWithTheirPop) {
    const Color fill{200, 30, 90, 255};
    canvas().pushClip(box(100, 100, 200, 200));
    canvas().pushClip(box(150, 150, 300, 300));   // only the overlap stays drawable
    canvas().fillRoundedRect(box(0, 0, 720, 600), fill, 0, 1.0f);
    EXPECT_EQ(pixel(200, 200), fill);
    EXPECT_EQ(pixel(120, 120), kBackground);   // outside the inner clip
    EXPECT_EQ(pixel(320, 320), kBackground);   // outside the outer clip
    canvas().popClip();
    // After one pop the outer clip must be back in force, neither the overlap nor the whole
    // canvas. The new colour tells this fill from the first.
    canvas().fillRoundedRect(box(0, 0, 720, 600), Color{0, 0, 255, 255}, 0, 1.0f);
    EXPECT_EQ(pixel(120, 120), (Color{0, 0, 255, 255}));
    EXPECT_EQ(pixel(320, 320), kBackground);
    canvas().popClip();
    canvas().fillRoundedRect(box(0, 0, 720, 600), Color{0, 0, 255, 255}, 0, 1.0f);
    EXPECT_EQ(pixel(320, 320), (Color{0, 0, 255, 255}));
    // Clips that do not overlap leave nothing drawable.
    canvas().pushClip(box(0, 700, 10, 10));
    canvas().pushClip(box(600, 900, 10, 10));
    canvas().fillRoundedRect(box(0, 650, 720, 400), fill, 0, 1.0f);
    canvas().popClip();
    canvas().popClip();
    // The point lies inside the second clip, so it would be filled if that clip replaced the first
    // or if an empty overlap were taken for no clip at all.
    EXPECT_EQ(pixel(605, 905), kBackground);
}

TEST_F(HeadlessCanvas, TextIsMeasuredAndDrawnInItsBox) {
    if (!canvas().fontsAvailable()) GTEST_SKIP() << "the game's fonts are not installed";
    TextStyle style;
    style.size = 32;
    // A width of 0 means no wrapping, so this measures one line. The 120 further down is a limit
    // that forces line breaks.
    Vec2 shortText = canvas().measureText("WORD", style, 0);
    Vec2 longText = canvas().measureText("WORDLUME", style, 0);
    EXPECT_GT(shortText.x, 0);
    // Twice as many letters should be nearly twice as wide; the factor 1.5 leaves room for letters
    // of different widths.
    EXPECT_GT(longText.x, shortText.x * 1.5f);
    EXPECT_NEAR(longText.y, shortText.y, 1);
    Vec2 wrapped = canvas().measureText("a few words that wrap here", style, 120);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GT(wrapped.y, shortText.y * 2);
    style.size = 64;
    EXPECT_GT(canvas().measureText("WORD", style, 0).x, shortText.x * 1.8f);

    // Drawn black in a box in the middle of the screen: dark pixels inside the box, none above it.
    style.color = Color{0, 0, 0, 255};
    canvas().drawText("MMMM", box(160, 600, 400, 100), style, 1.0f);
    // Counts samples on every second column and row with green below 60. The background has 200
    // there, so such a pixel must come from the black letters.
    auto darkIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 160; x < 560; x += 2)
                if (pixel(x, y).g < 60) ++n;
        return n;
    };
    EXPECT_GT(darkIn(630, 670), 50);
    EXPECT_EQ(darkIn(560, 600), 0);
}

TEST_F(HeadlessCanvas, MissingFontsSkipTextWithOneError) {
    // This second canvas borrows the fixture's renderer and ends with the test body, before the
    // fixture destroys its front end.
    SdlCanvas bare(front.renderer());
    bare.setFontFolders({"/nonexistent"});
    EXPECT_FALSE(bare.fontsAvailable());
    bare.drawText("hello", box(0, 0, 100, 40), TextStyle{}, 1);
    bare.drawText("hello", box(0, 0, 100, 40), TextStyle{}, 1);
    EXPECT_EQ(bare.measureText("hello", TextStyle{}, 0).x, 0);
    EXPECT_EQ(logLinesWith("Fonts not found"), 1);
}

TEST_F(HeadlessCanvas, ScreenshotIsA720By1280RgbPng) {
    std::string path = (std::filesystem::temp_directory_path() / ("wl-shot-" + std::to_string(::getpid()) + ".png")).string();
    canvas().drawPicture("halves", box(0, 0, 720, 360), Color{}, 1.0f);
    ASSERT_TRUE(front.screenshot(path));
    std::ifstream in(path, std::ios::binary);
    // 33 bytes hold the 8-byte signature and the whole first chunk: length, type, 13 bytes of data
    // and checksum. The picture's size starts at byte 16.
    std::vector<unsigned char> head(33);
    in.read(reinterpret_cast<char*>(head.data()), 33);
    ASSERT_EQ(in.gcount(), 33);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
    // PNG stores its numbers with the highest byte first, so they are put together by hand,
    // whatever the machine's own byte order is.
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
    EXPECT_EQ(head[24], 8);   // bits per channel
    EXPECT_EQ(head[25], 2);   // colour type 2: RGB, no alpha
    std::filesystem::remove(path);
    EXPECT_FALSE(front.screenshot("/nonexistent-folder/shot.png"));
}

TEST(TextureCache, DropsTheLeastRecentlyUsedButNothingOnScreen) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    {
        auto tex = [&] { return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 10, 10); };
        // A texture takes 10 * 10 * 4 = 400 bytes, so three need 1200 and exceed the budget. The
        // cache is in an inner block because it must end before the renderer its textures belong
        // to.
        TextureCache cache(1000);   // room for two 10 x 10 textures
        cache.insert("a", tex(), 10, 10, 1);
        cache.insert("b", tex(), 10, 10, 1);
        cache.insert("c", tex(), 10, 10, 1);   // all three are on screen in frame 1: kept
        EXPECT_EQ(cache.size(), 3u);
        // A lookup also marks the entry as used in the given frame. This is what puts "a" behind
        // "b" and "c" in the order of dropping.
        EXPECT_NE(cache.find("a", 2), nullptr);   // "a" used again in frame 2
        // Four textures make 1600 bytes. Dropping "b" leaves 1200 and dropping "c" leaves 800,
        // which fits, and "a" and "d" belong to the current frame.
        cache.insert("d", tex(), 10, 10, 2);      // over budget: "b" then "c" go
        EXPECT_EQ(cache.size(), 2u);
        EXPECT_NE(cache.find("a", 2), nullptr);
        EXPECT_NE(cache.find("d", 2), nullptr);
        EXPECT_EQ(cache.find("b", 2), nullptr);
        EXPECT_EQ(cache.bytes(), 800u);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace wl

TEST(RasterCache, LargePicturesComeBackFromTheCacheAndDamagedFilesRenderAgain) {
    namespace fs = std::filesystem;
    using namespace wl;
    fs::path dir = fs::temp_directory_path() / ("wl-raster-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would spoil the file counts.
    fs::remove_all(dir);
    setRasterCacheFolder(dir.string());
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/></svg>)";
    // The pitch is in bytes and rows may be padded, so a row is pitch / 4 pixels long, not the
    // width. This holds for surfaces with 32 bits per pixel.
    auto pixel = [](SDL_Surface* s, int x, int y) {
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_FALSE(hasCachedRaster(svg, 300, 300));
    SDL_Surface* first = rasterizeSvg(svg, 300, 300);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(hasCachedRaster(svg, 300, 300));
    // The size asked for is part of what identifies an entry, so the same drawing at another size
    // is not found.
    EXPECT_FALSE(hasCachedRaster(svg, 310, 300));
    size_t files = 0;
    for (auto& e : fs::directory_iterator(dir)) { (void)e; ++files; }
    EXPECT_EQ(files, 1u);
    SDL_Surface* again = rasterizeSvg(svg, 300, 300);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, first->w);
    EXPECT_EQ(pixel(again, 10, 150), pixel(first, 10, 150));
    // One sample from each half: x = 10 is red and x = 290 is blue, so swapped or shifted data
    // would show.
    EXPECT_EQ(pixel(again, 290, 150), pixel(first, 290, 150));
    // A cut-off file is not trusted.
    for (auto& e : fs::directory_iterator(dir)) fs::resize_file(e.path(), 100);
    SDL_Surface* rendered = rasterizeSvg(svg, 300, 300);
    ASSERT_NE(rendered, nullptr);
    // The file was cut to 100 bytes, so correct colours on the right side show that the drawing
    // was rendered afresh.
    EXPECT_EQ(pixel(rendered, 290, 150), pixel(first, 290, 150));
    // Small pictures are not worth a file.
    SDL_Surface* small = rasterizeSvg(svg, 64, 64);
    EXPECT_FALSE(hasCachedRaster(svg, 64, 64));
    files = 0;
    for (auto& e : fs::directory_iterator(dir)) { (void)e; ++files; }
    // Still one file: the new rendering left no second one beside the damaged one, and the small
    // picture added none.
    EXPECT_EQ(files, 1u);
    // The caller owns the surfaces, including the one that came from the cache, and
    // SDL_FreeSurface accepts null.
    for (SDL_Surface* s : {first, again, rendered, small}) SDL_FreeSurface(s);
    // The folder setting outlives this test, so it is changed before the directory is deleted.
    setRasterCacheFolder("");
    fs::remove_all(dir);
}
