// Textures and palettes: conversion into storage and into the frame list,
// handle limits, locks, palette versions and the re-sync after a restore.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "ks_gheap.h"
#include "ks_mem.h"
#include "ks_video.h"
#include "render/ks_gfx.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

struct channels {
    int32_t r, g, b, a;  // full-width masks
};

PixelFormat format_of(channels c) {
    PixelFormat f = {};
    auto one = [](uint32_t m, int32_t *l, int32_t *s, int32_t *mask) {
        if (!m) return;
        while (!(m >> *s & 1)) (*s)++;
        while (*s + *l < 32 && (m >> (*s + *l) & 1)) (*l)++;
        *mask = (1 << *l) - 1;
    };
    one((uint32_t)c.r, &f.rl, &f.rs, &f.rm);
    one((uint32_t)c.g, &f.gl, &f.gs, &f.gm);
    one((uint32_t)c.b, &f.bl, &f.bs, &f.bm);
    one((uint32_t)c.a, &f.al, &f.as, &f.am);
    return f;
}

plContext context(uint32_t desc, int32_t w, int32_t h, int32_t pitch, int32_t bitdepth, channels ch, void *ptr) {
    plContext c = {};
    c.desc = desc;
    c.width = w;
    c.height = h;
    c.pitch = pitch;
    c.bitdepth = bitdepth;
    c.pixelformat = format_of(ch);
    c.ptr = ptr;
    return c;
}

const channels k_none = {0, 0, 0, 0};
const channels k_1555 = {0x7C00, 0x03E0, 0x001F, 0x8000};
const channels k_565 = {0xF800, 0x07E0, 0x001F, 0};
const channels k_4444 = {0x0F00, 0x00F0, 0x000F, 0xF000};
const channels k_888 = {0xFF0000, 0xFF00, 0xFF, 0};
const channels k_8888 = {0xFF0000, 0xFF00, 0xFF, (int32_t)0xFF000000};

std::vector<uint8_t> rgba_of(uint32_t h) {
    const gfx_texture &t = ks_gfx_list()->textures[h];
    if (!t.rgba) return {};
    return std::vector<uint8_t>(t.rgba, t.rgba + (size_t)t.width * t.height * 4);
}

class Gfx : public testing::Test {
  protected:
    void SetUp() override {
        for (uint32_t h = 1; h < KS_TEX_SLOTS; h++) flReleaseTextureHandle(h);
        for (uint32_t h = 1; h < KS_PAL_SLOTS; h++) flReleasePaletteHandle(h);
        ks_gfx_init();
    }
};

}  // namespace

TEST_F(Gfx, ConversionIntoTheFrameList) {
    struct row {
        const char *what;
        uint32_t desc;
        int32_t bitdepth;
        channels ch;
        std::vector<uint8_t> src;  // one row of 4 pixels (or 2 bytes of 4-bit indexes)
        uint32_t indexed;
        std::vector<uint8_t> want;  // R, G, B, A of the 4 pixels
    };
    const row rows[] = {
        {"4-bit low nibble first", 0x14, 0, k_none, {0x21, 0x43}, 1,
         {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255}},
        {"4-bit high nibble first", 0x24, 0, k_none, {0x21, 0x43}, 1,
         {2, 0, 0, 255, 1, 0, 0, 255, 4, 0, 0, 255, 3, 0, 0, 255}},
        {"8-bit indexes", 0x44, 0, k_none, {9, 200, 0, 255}, 1,
         {9, 0, 0, 255, 200, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255}},
        {"1555", 0, 2, k_1555, {0x00, 0x80, 0xFF, 0x7F, 0x1F, 0x80, 0x00, 0xFC}, 0,
         {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255}},
        {"565", 0, 2, k_565, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}, 0,
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
        {"4444", 0, 2, k_4444, {0xF0, 0xF0, 0x0F, 0x0F, 0x00, 0xF0, 0x88, 0x88}, 0,
         {0, 255, 0, 255, 255, 0, 255, 0, 0, 0, 0, 255, 136, 136, 136, 136}},
        {"3-byte", 0, 3, k_888, {0x30, 0x20, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 1, 2, 3}, 0,
         {0x10, 0x20, 0x30, 255, 0, 0, 0, 255, 255, 255, 255, 255, 3, 2, 1, 255}},
        {"4-byte ARGB", 0, 4, k_8888, {0x33, 0x22, 0x11, 0x80, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}, 0,
         {0x11, 0x22, 0x33, 0x80, 0, 0, 0, 0, 255, 255, 255, 255, 3, 2, 1, 4}},
        {"32-bit without alpha", 0, 4, k_888, {0x33, 0x22, 0x11, 0x00, 1, 2, 3, 0x77, 0, 0, 0, 0, 9, 9, 9, 9}, 0,
         {0x11, 0x22, 0x33, 255, 3, 2, 1, 255, 0, 0, 0, 255, 9, 9, 9, 255}},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<uint8_t> src = r.src;
        int32_t pitch = (int32_t)src.size();
        plContext c = context(r.desc, 4, 1, pitch, r.bitdepth, r.ch, src.data());
        uint32_t h = flCreateTextureHandle(&c, 1);
        ASSERT_NE(h, 0u);
        EXPECT_EQ(ks_gfx_list()->textures[h].indexed, r.indexed);
        EXPECT_EQ(rgba_of(h), r.want);
        if (r.indexed) {
            // Indexes are stored one byte a pixel whatever the source packing.
            plContext st;
            ASSERT_EQ(xb_GetTextureHandleInfo(&st, h), 1);
            EXPECT_EQ(st.bitdepth, 1);
            EXPECT_EQ(st.pitch, 4);
            for (int i = 0; i < 4; i++) EXPECT_EQ(((uint8_t *)st.ptr)[i], r.want[i * 4]);
        }
        flReleaseTextureHandle(h);
    }
}

TEST_F(Gfx, DepthTextureIsStoredAsArgb) {
    uint8_t src[4] = {0x12, 0x34, 0x56, 0x78};
    plContext c = context(0, 2, 1, 4, 2, k_565, src);
    CaptureStderr();
    uint32_t h = flCreateTextureHandle(&c, 6);
    EXPECT_EQ(GetCapturedStderr(), "gfx: depth texture " + std::to_string(h) + " taken as A8R8G8B8\n");
    plContext st;
    ASSERT_EQ(xb_GetTextureHandleInfo(&st, h), 1);
    EXPECT_EQ(st.bitdepth, 4);
    EXPECT_EQ(st.pixelformat.al, 8);
    EXPECT_EQ(st.pixelformat.as, 24);
    // 0x3412 as 565: red 6 of 31, green 32 of 63, blue 18 of 31.
    EXPECT_EQ(rgba_of(h)[0], 6 * 255 / 31);
    EXPECT_EQ(rgba_of(h)[1], 32 * 255 / 63);
    EXPECT_EQ(rgba_of(h)[3], 255);
}

TEST_F(Gfx, HandleLimits) {
    // Either side above 640 is refused, and so is a negative side (broken data).
    const int32_t sides[][2] = {{641, 16}, {16, 641}, {-1, 16}, {16, -1}};
    for (const auto &wh : sides) {
        plContext big = context(0, wh[0], wh[1], 641 * 4, 4, k_8888, nullptr);
        CaptureStderr();
        EXPECT_EQ(flCreateTextureHandle(&big, 1), 0u) << wh[0] << "x" << wh[1];
        EXPECT_EQ(GetCapturedStderr(), "game: Creating texture failed @flCreateTextureHandle\n");
    }

    plContext small = context(0, 2, 2, 8, 4, k_8888, nullptr);
    for (uint32_t want = 1; want < 256; want++) ASSERT_EQ(flCreateTextureHandle(&small, 1), want);
    CaptureStderr();
    EXPECT_EQ(flCreateTextureHandle(&small, 1), 0u);
    EXPECT_EQ(GetCapturedStderr(), "gfx: texture handles are full\n");
    flReleaseTextureHandle(7);
    flReleaseTextureHandle(9);
    EXPECT_EQ(flCreateTextureHandle(&small, 1), 7u);
    EXPECT_EQ(flCreateTextureHandle(&small, 1), 9u);
    EXPECT_EQ(flReleaseTextureHandle(256), 0);
    EXPECT_EQ(flReleaseTextureHandle(0), 1);

    uint32_t colours[256] = {};
    struct { int32_t count; bool taken; } counts[] = {{32, true}, {64, true}, {128, true}, {256, true},
                                                      {48, false}, {1, true}, {255, false}};
    for (auto &k : counts) {
        plContext p = context(0, k.count, 1, k.count * 4, 4, k_8888, colours);
        CaptureStderr();
        uint32_t h = flCreatePaletteHandle(&p, 0);
        EXPECT_EQ(GetCapturedStderr(), "") << k.count;
        EXPECT_EQ(h != 0, k.taken) << k.count;
        flReleasePaletteHandle(h);
    }
    plContext p = context(0, 16, 1, 64, 4, k_8888, colours);
    for (uint32_t want = 1; want < 1088; want++) ASSERT_EQ(flCreatePaletteHandle(&p, 0), want);
    CaptureStderr();
    EXPECT_EQ(flCreatePaletteHandle(&p, 0), 0u);
    EXPECT_EQ(GetCapturedStderr(), "gfx: palette handles are full\n");
}

TEST_F(Gfx, TextureWithoutStorageReadsTransparentBlack) {
    // Fill the texture heap so that an indexed texture finds no storage.
    std::vector<void *> hogs;
    CaptureStderr();
    for (size_t size = 1 << 20; size > 0; size >>= 1)
        for (void *p; (p = ks_gheap_alloc(size)) != nullptr;) hogs.push_back(p);
    GetCapturedStderr();
    uint8_t src[4] = {5, 6, 7, 8};
    plContext c = context(0x44, 4, 1, 4, 0, k_none, src);
    CaptureStderr();
    uint32_t h = flCreateTextureHandle(&c, 1);
    EXPECT_EQ(GetCapturedStderr(), "gheap: no 4 bytes free\n");
    ASSERT_NE(h, 0u);
    for (void *p : hogs) ks_gheap_free(p);
    EXPECT_EQ(ks_gfx_list()->textures[h].indexed, 0u);
    EXPECT_EQ(rgba_of(h), std::vector<uint8_t>(16, 0));
    // A lock hands out no pixels and an unlock writes none.
    plContext out;
    EXPECT_EQ(flLockTexture(nullptr, h, &out, 2), 1);
    EXPECT_EQ(flUnlockTexture(h), 1);
    EXPECT_EQ(rgba_of(h), std::vector<uint8_t>(16, 0));
}

TEST_F(Gfx, Locks) {
    // 4-bit indexes are stored as bytes: a lock converts into the scratch
    // buffer in the source's packing and the unlock converts back.
    uint8_t src[4] = {0x21, 0x43, 0x65, 0x87};  // 4 x 2 pixels
    plContext c = context(0x14, 4, 2, 2, 0, k_none, src);
    uint32_t h = flCreateTextureHandle(&c, 1);
    uint32_t serial = ks_gfx_list()->textures[h].serial;
    plContext out = {};
    ASSERT_EQ(flLockTexture(nullptr, h, &out, 2), 1);
    EXPECT_EQ(out.bitdepth, 0);
    EXPECT_EQ(out.pitch, 2);
    EXPECT_EQ(out.desc, 0x14u | KS_DESC_LOCKED);
    ASSERT_NE(out.ptr, nullptr);
    EXPECT_EQ(memcmp(out.ptr, src, 4), 0);
    memset(out.ptr, 0xAA, 4);
    EXPECT_EQ(flUnlockTexture(h), 1);
    EXPECT_GT(ks_gfx_list()->textures[h].serial, serial);
    for (int i = 0; i < 8; i++) EXPECT_EQ(rgba_of(h)[i * 4], 0xA) << i;

    // With a rectangle only the pixels inside it come back.
    const int16_t rect[4] = {1, 0, 3, 1};
    ASSERT_EQ(flLockTexture(rect, h, &out, 2), 1);
    memset(out.ptr, 0x55, 4);
    flUnlockTexture(h);
    const uint8_t want[8] = {0xA, 5, 5, 0xA, 0xA, 0xA, 0xA, 0xA};
    for (int i = 0; i < 8; i++) EXPECT_EQ(rgba_of(h)[i * 4], want[i]) << i;

    // Mode 1 hands out the stored pixels at the rectangle's corner.
    plContext st;
    xb_GetTextureHandleInfo(&st, h);
    const int16_t corner[4] = {2, 1, 4, 2};
    ASSERT_EQ(flLockTexture(corner, h, &out, 1), 1);
    EXPECT_EQ(out.bitdepth, 1);
    EXPECT_EQ(out.ptr, (uint8_t *)st.ptr + 1 * 4 + 2);
    *(uint8_t *)out.ptr = 0x3;
    flUnlockTexture(h);
    EXPECT_EQ(rgba_of(h)[(4 + 2) * 4], 3);

    // Invalid and free handles give 0 and touch nothing.
    plContext sentinel;
    memset(&sentinel, 0x5A, sizeof sentinel);
    for (uint32_t bad : {0u, 256u, 1000u, h + 1}) {
        plContext o = sentinel;
        EXPECT_EQ(flLockTexture(nullptr, bad, &o, 2), 0) << bad;
        EXPECT_EQ(memcmp(&o, &sentinel, sizeof o), 0) << bad;
        EXPECT_EQ(flUnlockTexture(bad), 0) << bad;
        EXPECT_EQ(xb_GetTextureHandleInfo(&o, bad), 0) << bad;
    }
}

// Sprite pages: 8-bit indexes whose descriptor also carries the container's
// 1555 channel fields, so every lock converts through the scratch buffer;
// 16-bit direct-colour pages are kept as they come.
TEST_F(Gfx, SpritePageLocks) {
    const int32_t w = 20, ht = 4;  // not a multiple of 16 wide: block and tail rows
    std::vector<uint8_t> px(w * ht);
    for (size_t i = 0; i < px.size(); i++) px[i] = (uint8_t)(i * 7 + 3);
    plContext c = context(0x4, w, ht, w, 1, k_1555, px.data());
    uint32_t h = flCreateTextureHandle(&c, 1);
    ASSERT_NE(h, 0u);
    plContext st;
    ASSERT_EQ(xb_GetTextureHandleInfo(&st, h), 1);
    auto expect_pixels = [&](const std::vector<uint8_t> &want) {
        EXPECT_EQ(ks_gfx_list()->textures[h].indexed, 1u);
        std::vector<uint8_t> rgba;
        for (uint8_t v : want) rgba.insert(rgba.end(), {v, 0, 0, 255});
        EXPECT_EQ(rgba_of(h), rgba);
        EXPECT_EQ(memcmp(st.ptr, want.data(), want.size()), 0);
    };
    expect_pixels(px);

    plContext out = {};
    ASSERT_EQ(flLockTexture(nullptr, h, &out, 2), 1);
    EXPECT_EQ(out.desc, 0x4u | KS_DESC_LOCKED);
    EXPECT_EQ(out.bitdepth, 1);
    EXPECT_EQ(out.pixelformat.rl, 5);
    ASSERT_NE(out.ptr, nullptr);
    EXPECT_NE(out.ptr, st.ptr);
    EXPECT_EQ(memcmp(out.ptr, px.data(), px.size()), 0);
    for (size_t i = 0; i < px.size(); i++) px[i] = (uint8_t)(255 - i);
    memcpy(out.ptr, px.data(), px.size());
    uint32_t serial = ks_gfx_list()->textures[h].serial;
    EXPECT_EQ(flUnlockTexture(h), 1);
    EXPECT_GT(ks_gfx_list()->textures[h].serial, serial);
    expect_pixels(px);

    // A rectangle brings back only its pixels, clipped to the texture.
    const int16_t rects[][4] = {{2, 1, 5, 3}, {-3, -2, 2, 1}, {14, 2, 40, 9}, {6, 0, 6, 4}};
    for (const auto &r : rects) {
        SCOPED_TRACE(testing::Message() << r[0] << "," << r[1] << "," << r[2] << "," << r[3]);
        ASSERT_EQ(flLockTexture(r, h, &out, 2), 1);
        ASSERT_NE(out.ptr, nullptr);
        EXPECT_EQ(memcmp(out.ptr, px.data(), px.size()), 0);
        memset(out.ptr, 0xEE, px.size());
        flUnlockTexture(h);
        for (int32_t y = 0; y < ht; y++)
            for (int32_t x = 0; x < w; x++)
                if (x >= r[0] && x < r[2] && y >= r[1] && y < r[3]) px[y * w + x] = 0xEE;
        expect_pixels(px);
    }
    flReleaseTextureHandle(h);

    // 1555 direct colour: stored unchanged, so the lock hands out the storage.
    uint16_t colour[4] = {0x8000, 0x7FFF, 0xFC1F, 0xFC1F};
    plContext d = context(0, 4, 1, 8, 2, k_1555, colour);
    h = flCreateTextureHandle(&d, 1);
    ASSERT_EQ(xb_GetTextureHandleInfo(&st, h), 1);
    ASSERT_EQ(flLockTexture(nullptr, h, &out, 2), 1);
    EXPECT_EQ(out.ptr, st.ptr);
    ((uint16_t *)out.ptr)[2] = 0x0421;  // 1, 1, 1 of 31, no alpha
    ((uint16_t *)out.ptr)[3] = 0x2108;  // 8, 8, 8 of 31
    flUnlockTexture(h);
    EXPECT_EQ(ks_gfx_list()->textures[h].indexed, 0u);
    EXPECT_EQ(rgba_of(h), std::vector<uint8_t>({0, 0, 0, 255, 255, 255, 255, 0, 8, 8, 8, 0, 65, 65, 65, 0}));
}

TEST_F(Gfx, PaletteVersions) {
    uint32_t colours[16];
    for (uint32_t i = 0; i < 16; i++) colours[i] = 0xFF000000u | i * 0x010203u;
    plContext c = context(0, 16, 1, 64, 4, k_8888, colours);
    uint32_t h = flCreatePaletteHandle(&c, 0);
    ks_gfx_frame_ready();
    gfx_palette &fp = ks_gfx_list()->palettes[h];
    EXPECT_EQ(fp.version, 1u);
    EXPECT_EQ(fp.rgba[4 * 2 + 0], 2 * 1);
    EXPECT_EQ(fp.rgba[4 * 2 + 1], 2 * 2);
    EXPECT_EQ(fp.rgba[4 * 2 + 2], 2 * 3);
    EXPECT_EQ(fp.rgba[4 * 2 + 3], 255);
    EXPECT_EQ(fp.rgba[4 * 20 + 3], 0);  // beyond the count

    plContext out;
    ASSERT_EQ(flLockPalette(nullptr, h, &out), 1);
    uint32_t *p = (uint32_t *)out.ptr;
    memcpy(p, colours, sizeof colours);
    ks_gfx_frame_ready();
    EXPECT_EQ(fp.version, 1u);
    p[3] = 1;
    p[3] = 2;
    p[3] = 0xFF00FF00u;
    ks_gfx_frame_ready();
    EXPECT_EQ(fp.version, 2u);
    EXPECT_EQ(fp.rgba[4 * 3 + 1], 255);

    flReleasePaletteHandle(h);
    EXPECT_EQ(flLockPalette(nullptr, h, &out), 0);
    ks_gfx_frame_ready();
    EXPECT_EQ(fp.version, 2u);
    EXPECT_EQ(fp.rgba[4 * 3 + 1], 255);
}

// The render thread's copy finds changed palettes through the list's change
// count and side-by-side versions: a change made by the game between two
// hand-overs, or over frames without one, must still arrive.
TEST_F(Gfx, PaletteChangesReachTheHandOverCopy) {
    uint32_t colours[16];
    for (uint32_t i = 0; i < 16; i++) colours[i] = 0xFF000000u | (i * 0x050607u + 0x30);
    plContext c = context(0, 16, 1, 64, 4, k_8888, colours);
    uint32_t a = flCreatePaletteHandle(&c, 0), b = flCreatePaletteHandle(&c, 0);
    const frame_list *l = ks_gfx_list();
    frame_list *copy = (frame_list *)calloc(1, sizeof(frame_list));
    ks_gfx_frame_ready();
    ks_video_copy_list(copy, l);
    for (uint32_t h : {a, b}) {
        EXPECT_EQ(copy->palettes[h].version, 1u) << h;
        EXPECT_EQ(memcmp(copy->palettes[h].rgba, l->palettes[h].rgba, 1024), 0) << h;
    }

    // A frame without changes touches no palette of the copy.
    copy->palettes[b].rgba[0] = 0x66;
    ks_gfx_frame_ready();
    ks_video_copy_list(copy, l);
    EXPECT_EQ(copy->palettes[b].rgba[0], 0x66);

    // One colour written through the lock: that palette arrives, the other stays.
    plContext out;
    ASSERT_EQ(flLockPalette(nullptr, a, &out), 1);
    uint32_t *p = (uint32_t *)out.ptr;
    p[1] = 0xFF00FF00u;
    ks_gfx_frame_ready();
    ks_video_copy_list(copy, l);
    EXPECT_EQ(copy->palettes[a].version, 2u);
    EXPECT_EQ(copy->palettes[a].rgba[4 * 1 + 1], 255);
    EXPECT_EQ(copy->palettes[b].rgba[0], 0x66);

    // Changes over several frames without a hand-over, in both palettes.
    p[2] = 0xFF0000FFu;
    ks_gfx_frame_ready();
    ASSERT_EQ(flLockPalette(nullptr, b, &out), 1);
    ((uint32_t *)out.ptr)[3] = 0xFFFF0000u;
    ks_gfx_frame_ready();
    ks_video_copy_list(copy, l);
    EXPECT_EQ(copy->palettes[a].version, 3u);
    EXPECT_EQ(copy->palettes[b].version, 2u);
    for (uint32_t h : {a, b}) EXPECT_EQ(memcmp(copy->palettes[h].rgba, l->palettes[h].rgba, 1024), 0) << h;

    // A list emptied again at start-up takes the copy's palettes back to nothing.
    ks_gfx_init();
    ks_video_copy_list(copy, l);
    for (uint32_t h : {a, b}) {
        EXPECT_EQ(copy->palettes[h].version, 0u) << h;
        EXPECT_EQ(memcmp(copy->palettes[h].rgba, l->palettes[h].rgba, 1024), 0) << h;
    }
    ks_video_free_copy(copy);
    free(copy);
}

// A saved moment as a state restore brings it back: the texture and palette
// tables, the content counter and the heap bytes.
struct saved_moment {
    std::vector<texture_slot> tex;
    std::vector<palette_slot> pal;
    uint32_t content;
    uint8_t *base;
    uint64_t used;
    std::vector<uint8_t> arena;
};

static saved_moment save_moment() {
    saved_moment m;
    m.tex.assign(s_tex, s_tex + KS_TEX_SLOTS);
    m.pal.assign(s_pal, s_pal + KS_PAL_SLOTS);
    m.content = s_tex_content;
    ks_arena_extent(&m.base, &m.used);
    m.arena.assign(m.base, m.base + m.used);
    return m;
}

static void restore_moment(const saved_moment &m) {
    memcpy(s_tex, m.tex.data(), sizeof s_tex);
    memcpy(s_pal, m.pal.data(), sizeof s_pal);
    s_tex_content = m.content;
    memcpy(m.base, m.arena.data(), m.used);
}

TEST_F(Gfx, RestoreResync) {
    uint32_t px[4] = {0xFF112233u, 0xFF112233u, 0xFF112233u, 0xFF112233u};
    plContext c = context(0, 2, 2, 8, 4, k_8888, px);
    uint32_t a = flCreateTextureHandle(&c, 1);

    const saved_moment saved = save_moment();

    uint32_t b = flCreateTextureHandle(&c, 1);
    plContext out;
    flLockTexture(nullptr, a, &out, 2);
    memset(out.ptr, 0x77, 16);
    flUnlockTexture(a);
    uint32_t serial = ks_gfx_list()->textures[a].serial;
    EXPECT_EQ(rgba_of(a)[0], 0x77);

    restore_moment(saved);
    ks_gfx_state_restored();

    EXPECT_EQ(ks_gfx_list()->textures[b].rgba, nullptr);
    EXPECT_EQ(ks_gfx_list()->textures[b].width, 0u);
    EXPECT_EQ(rgba_of(a), std::vector<uint8_t>({0x11, 0x22, 0x33, 255, 0x11, 0x22, 0x33, 255, 0x11, 0x22, 0x33, 255,
                                                 0x11, 0x22, 0x33, 255}));
    EXPECT_GT(ks_gfx_list()->textures[a].serial, serial);
    // A second call finds nothing to do.
    uint32_t again = ks_gfx_list()->textures[a].serial;
    ks_gfx_state_restored();
    EXPECT_EQ(ks_gfx_list()->textures[a].serial, again);
}

// A slot remade after the saved moment with the same width but another height
// still holds a copy of the later size; the restore gives it the restored size.
TEST_F(Gfx, RestoreResizesACopyOfAnotherHeight) {
    uint32_t tall[4] = {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu};
    plContext c = context(0, 2, 2, 8, 4, k_8888, tall);
    uint32_t a = flCreateTextureHandle(&c, 1);

    const saved_moment saved = save_moment();

    flReleaseTextureHandle(a);
    uint32_t flat[2] = {0xFF777777u, 0xFF777777u};
    plContext low = context(0, 2, 1, 8, 4, k_8888, flat);
    ASSERT_EQ(flCreateTextureHandle(&low, 1), a);
    ASSERT_EQ(ks_gfx_list()->textures[a].height, 1u);

    restore_moment(saved);
    ks_gfx_state_restored();

    EXPECT_EQ(ks_gfx_list()->textures[a].width, 2u);
    EXPECT_EQ(ks_gfx_list()->textures[a].height, 2u);
    EXPECT_EQ(rgba_of(a), std::vector<uint8_t>({1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
}
