// The frame-list table on the headless Vulkan renderer at S = 1 and S = 2,
// with hand-checked pixels per case.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>

#include "render/ks_vk.h"
#include "render_shot.h"

namespace {

// Indexed directly by the scale, so entry 0 stays null. A renderer is made on first use and then
// shared by the later tests at that scale, so state it gathers, such as its count of pipelines,
// carries over from one test to the next.
renderer *s_at[3];

// The test parameter is the scale S. Tests give positions in units of the 640 x 480 screen, so the
// same numbers serve at both scales.
class Table : public testing::TestWithParam<int> {
  protected:
    renderer *r() {
        int S = GetParam();
        // Set on every call and not just at creation: the variable belongs to the whole process,
        // and a test at the other scale or the comparison in BilinearSamplesAtUnitCentres may have
        // left a different value.
        setenv("KS_SCALE", S == 1 ? "1" : "2", 1);
        if (!s_at[S]) s_at[S] = shot_renderer();
        return s_at[S];
    }
    // Without a renderer this returns an empty shot, and the tests return at once on empty pixels
    // instead of indexing into them.
    shot run(const char *name) {
        renderer *rr = r();
        if (!rr) return shot();
        shot s = shot_named(rr, name);
        EXPECT_EQ(s.S, GetParam());
        // The shot is the full screen with its black bands: 480 rows at S = 1, 960 at S = 2.
        EXPECT_EQ(s.h, 480 * GetParam());
        return s;
    }
};

// Checks the channels one by one, so a failure shows which of them are off. A tolerance of 0 asks
// for the exact value; 1 leaves room for rounding in the blend.
void expect_rgba(rgba got, rgba want, int tolerance, const std::string &where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

const rgba k_black = {0, 0, 0, 255}, k_red = {255, 0, 0, 255}, k_green = {0, 255, 0, 255}, k_blue = {0, 0, 255, 255};

}  // namespace

TEST_P(Table, EmptyListShowsClearColourAndBlackBands) {
    shot s = run("empty");
    if (s.px.empty()) return;
    // at() counts from the corner of the 640 x 448 game area and at_screen() from the corner of
    // the screen. The area starts 16 rows down, so screen rows 0 to 15 and 464 to 479 are the
    // bands, which rows 6 and 470 sample.
    expect_rgba(s.at(100, 100), {0x20, 0x40, 0x60, 255}, 0, "game area");
    expect_rgba(s.at(0, 0), {0x20, 0x40, 0x60, 255}, 0, "game area corner");
    expect_rgba(s.at(639, 447), {0x20, 0x40, 0x60, 255}, 0, "game area corner");
    expect_rgba(s.at_screen(5, 6), k_black, 0, "top band");
    expect_rgba(s.at_screen(600, 470), k_black, 0, "bottom band");
}

TEST_P(Table, ClearAlphaBlendsOverThePreviousFrame) {
    shot s = run("clear_alpha");
    if (s.px.empty()) return;
    // (255, 0, 0, 128) over (0, 0, 255, 255): colour and alpha by source alpha.
    float a = 128.0f / 255.0f;
    // With a = 0.502 this comes to (128, 0, 127, 191). Alpha is weighted by source alpha like the
    // colours, a x a + (1 - a) = 0.75, so it falls below 255 even over an opaque frame.
    expect_rgba(s.at(100, 100), {(int)lroundf(255 * a), 0, (int)lroundf(255 * (1 - a)), (int)lroundf(255 * (a * a + 1 - a))},
                1, "blend");
}

TEST_P(Table, PointSamplingGivesWholeBlocks) {
    shot s = run("point");
    if (s.px.empty()) return;
    int S = s.S;
    // Walks device pixels, not units, so that at S = 2 each pixel of a block is checked. A texel
    // covers 8 units: at S = 2, x = 50 is unit 25, (25 - 16) / 8 = 1, and red must be 20 + 37 =
    // 57.
    for (int y = 16 * S; y < 48 * S; y++)
        for (int x = 16 * S; x < 48 * S; x++) {
            int i = (x / S - 16) / 8, j = (y / S - 16) / 8;
            // The buffer includes the top band, hence the 16 x S rows added to y.
            size_t k = ((size_t)(y + 16 * S) * s.w + x) * 4;
            rgba got = {s.px[k], s.px[k + 1], s.px[k + 2], s.px[k + 3]};
            if (got.r != 20 + 37 * i || got.g != 20 + 37 * j || got.b != 200 || got.a != 255) {
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << got.r << " " << got.g << " " << got.b << " "
                              << got.a;
                // Stops at the first wrong pixel; a shifted picture would otherwise report up to
                // 4096 failures at S = 2.
                return;
            }
        }
    // The unit diagonally before the first one drawn, which shows a quad that starts too early.
    expect_rgba(s.at(15, 15), k_black, 0, "outside");
}

TEST_P(Table, BilinearSamplesAtUnitCentres) {
    shot s = run("bilinear");
    if (s.px.empty()) return;
    // Unit 23 across: t' = 0.4375 between texels 0 and 1 (20 + 37 x 0.4375 =
    // 36.2); unit 16 down: held to texel 0.
    rgba p = s.at(23, 16);
    EXPECT_EQ(p.r, 36);
    EXPECT_EQ(p.g, 20);
    EXPECT_EQ(p.b, 200);
    if (s.S == 1) return;
    // S = 2 is the S = 1 picture enlarged.
    setenv("KS_SCALE", "1", 1);
    // The S = 1 renderer may not exist yet, for instance when a filter runs only the S = 2 tests.
    // The variable is left at 1 here; r() sets it again for the next test.
    if (!s_at[1]) s_at[1] = shot_renderer();
    shot one = shot_named(s_at[1], "bilinear");
    int differ = 0;
    // Each S = 1 pixel must equal all four pixels of its 2 x 2 block. Unit x = 3 with dx = 1, for
    // example, is compared with column 7.
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            for (int dy = 0; dy < 2; dy++)
                for (int dx = 0; dx < 2; dx++) {
                    size_t a = ((size_t)(y + 16) * one.w + x) * 4;
                    size_t b = ((size_t)(2 * (y + 16) + dy) * s.w + 2 * x + dx) * 4;
                    // The count goes up only on a mismatch, because && skips the right side
                    // otherwise. All mismatches are counted, but only the first 8 are printed.
                    if (memcmp(&one.px[a], &s.px[b], 4) != 0 && differ++ < 8)
                        ADD_FAILURE() << "unit " << x << ", " << y << " +" << dx << dy << ": " << (int)one.px[a] << " "
                                      << (int)one.px[a + 1] << " vs " << (int)s.px[b] << " " << (int)s.px[b + 1];
                }
    EXPECT_EQ(differ, 0);
}

TEST_P(Table, PaletteLookupComesBeforeBlending) {
    shot s = run("palette_bilinear");
    if (s.px.empty()) return;
    // Index 1 (red) and 2 (blue) at t' = 0.46875: the colours blend.
    rgba p = s.at(31, 16);
    // 255 x (1 - 0.46875) = 135.5 red and 255 x 0.46875 = 119.5 blue. Interpolating the indices
    // first would give a value between 1 and 2 and so a single palette entry, never a mix.
    EXPECT_NEAR(p.r, 135, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 120, 1);
    expect_rgba(s.at(17, 16), k_red, 0, "held to the first texel");
}

TEST_P(Table, AlphaTestFunctions) {
    shot s = run("alpha_test");
    if (s.px.empty()) return;
    const int alpha[4] = {0, 127, 128, 255};
    // One row per function, one column per alpha value, X where the fragment passes. The table
    // follows from a reference of 128: bit 0 of the function number passes smaller alphas, bit 1
    // the equal one, bit 2 greater ones. Function 5 therefore passes 0, 127 and 255 but not 128.
    const char *passes[8] = {"....", "XX..", "..X.", "XXX.", "...X", "XX.X", "..XX", "XXXX"};
    for (int f = 0; f < 8; f++)
        for (int k = 0; k < 4; k++) {
            // A passing fragment replaces the pixel together with its alpha, so even alpha 0
            // leaves white; a rejected one leaves the blue underneath.
            rgba want = passes[f][k] == 'X' ? rgba{255, 255, 255, alpha[k]} : k_blue;
            expect_rgba(s.at(20 + 8 * k, 20 + 8 * f), want, 0, "function " + std::to_string(f) + " alpha " +
                                                                     std::to_string(alpha[k]));
        }
}

namespace {

// The expected blend factor for channel c, where index 3 is alpha. The colour codes 2, 3, 8 and 9
// read the channel itself; codes 4 to 7 use one alpha for all four channels. Code 9 is the default
// branch.
float factor(int code, int c, const float *s, const float *d) {
    switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 2: return s[c];
    case 3: return 1 - s[c];
    case 4: return s[3];
    case 5: return 1 - s[3];
    case 6: return d[3];
    case 7: return 1 - d[3];
    case 8: return d[c];
    default: return 1 - d[c];
    }
}

rgba to_rgba(const float *v) {
    int o[4];
    // Clamps before rounding, since sums can pass 1 and differences can fall below 0: 200 + 64
    // gives 255 and 64 - 200 gives 0.
    for (int c = 0; c < 4; c++) o[c] = (int)lroundf(fminf(fmaxf(v[c], 0), 1) * 255);
    return {o[0], o[1], o[2], o[3]};
}

}  // namespace

TEST_P(Table, BlendFactorsAndOperations) {
    shot s = run("factors");
    if (s.px.empty()) return;
    const float src[4] = {200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 96 / 255.0f};
    const float dst[4] = {64 / 255.0f, 128 / 255.0f, 192 / 255.0f, 128 / 255.0f};
    for (int f = 0; f < 10; f++) {
        float a[4], b[4];
        for (int c = 0; c < 4; c++) {
            // Each factor is tested alone: the upper row expects only the source term, the lower
            // row only the destination term. For factor 4 the red of the upper row is 200 x 96 /
            // 255 = 75.
            a[c] = src[c] * factor(f, c, src, dst);
            b[c] = dst[c] * factor(f, c, src, dst);
        }
        expect_rgba(s.at(24 + 16 * f, 20), to_rgba(a), 1, "source factor " + std::to_string(f));
        expect_rgba(s.at(24 + 16 * f, 36), to_rgba(b), 1, "destination factor " + std::to_string(f));
    }
    float add[4], sub[4], rev[4];
    // Both terms enter unscaled, and alpha goes through the same operation as the colours: 96 +
    // 128 = 224 for add, 0 for subtract after the clamp, 32 for reverse subtract.
    for (int c = 0; c < 4; c++) {
        add[c] = src[c] + dst[c];
        sub[c] = src[c] - dst[c];
        rev[c] = dst[c] - src[c];
    }
    expect_rgba(s.at(24, 52), to_rgba(add), 1, "add");
    expect_rgba(s.at(40, 52), to_rgba(sub), 1, "subtract");
    expect_rgba(s.at(56, 52), to_rgba(rev), 1, "reverse subtract");
}

TEST_P(Table, DepthFunctionsAndWrites) {
    shot s = run("depth");
    if (s.px.empty()) return;
    // Rows: nearer, equal, farther than the red quad's 0.5.
    const char *passes[3] = {".X.X.X.X", "..XX..XX", "....XXXX"};
    for (int row = 0; row < 3; row++)
        for (int f = 0; f < 8; f++)
            expect_rgba(s.at(18 + 4 * f, 20 + 8 * row), passes[row][f] == 'X' ? k_green : k_red, 0,
                        "function " + std::to_string(f) + " row " + std::to_string(row));
    // The two samples differ in whether the earlier quad wrote its depth: where it did, the later
    // quad is hidden, and where it did not, the later one shows.
    expect_rgba(s.at(70, 20), k_red, 0, "behind a written depth");
    expect_rgba(s.at(86, 20), k_blue, 0, "over an unwritten depth");
}

TEST_P(Table, ScissorClipsAndSkips) {
    shot s = run("scissor");
    if (s.px.empty()) return;
    expect_rgba(s.at(60, 60), k_red, 0, "inside");
    // The far edges of the scissor are exclusive: unit 99 is still drawn and unit 100 is not.
    expect_rgba(s.at(99, 99), k_red, 0, "last unit inside");
    expect_rgba(s.at(100, 100), k_black, 0, "clipped");
    expect_rgba(s.at(10, 10), k_black, 0, "batch outside the scene");
}

TEST_P(Table, ScreenCopyEnlargesAndLaterBatchesComposite) {
    shot s = run("screen_copy");
    if (s.px.empty()) return;
    expect_rgba(s.at(50, 50), k_red, 0, "left half enlarged");
    expect_rgba(s.at(600, 50), k_blue, 0, "right half enlarged");
    expect_rgba(s.at(120, 300), k_red, 0, "enlarged down");
    expect_rgba(s.at(120, 120), k_green, 0, "drawn after the copy");
    s = run("copy_beyond");
    expect_rgba(s.at(100, 100), k_red, 0, "before the copy");
    expect_rgba(s.at(500, 100), k_green, 0, "also before the copy");
}

TEST_P(Table, AddressModes) {
    shot s = run("address");
    if (s.px.empty()) return;
    // Columns are texels -4 to 7 of a two-texel texture, red then green. Row 0 repeats, row 1
    // mirrors (2 is green again, 3 red), row 2 holds the edge texel on both sides, and row 3
    // expects the same as repeat.
    const char *rows[4] = {"RGRGRGRGRGRG", "RGGRRGGRRGGR", "RRRRRGGGGGGG", "RGRGRGRGRGRG"};
    for (int m = 0; m < 4; m++)
        for (int k = 0; k < 12; k++)
            expect_rgba(s.at(20 + 8 * k, 20 + 8 * m), rows[m][k] == 'R' ? k_red : k_green, 0,
                        "row " + std::to_string(m) + " texel " + std::to_string(k - 4));
}

TEST_P(Table, ColourAndAlphaOperations) {
    shot s = run("ops");
    if (s.px.empty()) return;
    expect_rgba(s.at(24, 24), {64, 128, 192, 128}, 0, "texture");
    expect_rgba(s.at(40, 24), {96, 96, 96, 192}, 0, "vertex");
    // Modulate multiplies the two inputs above: 64 x 96 / 255 = 24 for red and 128 x 192 / 255 =
    // 96 for alpha. Adding them gives 192 + 96 = 288 for blue, held at 255.
    expect_rgba(s.at(56, 24), {24, 48, 72, 96}, 1, "modulate");
    expect_rgba(s.at(72, 24), {160, 224, 255, 255}, 0, "add, clamped");
}

TEST_P(Table, OffsetAndViewport) {
    shot s = run("offset_viewport");
    if (s.px.empty()) return;
    // Scene (x, y) of the 320 x 224 viewport lands at screen (8 + 2x, 20 + 2y).
    expect_rgba(s.at_screen(8 + 100, 20 + 100), k_red, 0, "left half");
    // Screen (408, 70) is scene (200, 25), right of the middle at 160. The picture ends at row 20
    // + 448 = 468, so row 470 below is black.
    expect_rgba(s.at_screen(8 + 400, 20 + 50), k_green, 0, "right half");
    expect_rgba(s.at_screen(8 + 400, 20 + 300), k_blue, 0, "clear below");
    expect_rgba(s.at_screen(300, 470), k_black, 0, "band below");
}

TEST_P(Table, SlotWithoutPixelsAndTextureZero) {
    shot s = run("no_pixels");
    if (s.px.empty()) return;
    expect_rgba(s.at(24, 24), {0, 0, 0, 0}, 0, "transparent black");
    expect_rgba(s.at(40, 24), k_green, 0, "untextured");
}

TEST_P(Table, EachBatchStateHasItsOwnPipeline) {
    shot s = run("pipelines_65");
    if (s.px.empty()) return;
    // The 65th state adds green over red: yellow, not the first state's replace.
    expect_rgba(s.at(32, 32), {255, 255, 0, 255}, 0, "65th state");
    vk_renderer *v = (vk_renderer *)r();
    // At least 65, not exactly: the renderer is shared, so pipelines made by earlier tests count
    // too.
    EXPECT_GE(v->scene->pipe_count, 65);
}

// Runs each test at both scales and names the runs S1 and S2.
INSTANTIATE_TEST_SUITE_P(Scale, Table, testing::Values(1, 2), [](const testing::TestParamInfo<int> &i) {
    return "S" + std::to_string(i.param);
});
