// From device records to raw pads, processed pads and switch words: the raw
// conversion, edges, hold counters, repeat pulses and remapping, joining and
// the switch-word rules.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "pad_fixture.h"

// Follows pad input from a device record to the words the game reads. The raw tests pass one
// record through ks_pad_convert and look at the TARPAD it fills. The fixture tests write records
// into g_net.pads, then call flPADGetALL for the raw and configured pads (flpad_root and
// flpad_conf), or pads_frame, which also joins ports to players and fills the words p1sw_buff to
// p4sw_buff. These results are globals that carry over between frames, so a test changes the
// records, runs a frame and then checks.
static const ks_pad_threshold k_game_th = {32, 48, 48};

static TARPAD convert(const pad_record &r, ks_pad_threshold th = k_game_th) {
    TARPAD t;
    // The filler byte makes a field that the conversion leaves unwritten show up as 0xcd instead
    // of passing as zero.
    memset(&t, 0xcd, sizeof t);
    ks_pad_convert(&t, &r, &th);
    return t;
}

// ---------------------------------------------------------------------------
// Raw pads

TEST(RawPad, Directions) {
    const struct {
        uint16_t buttons;
        uint32_t dirs;
    } cases[] = {{1 | 2, 0}, {4 | 8, 0}, {1 | 4 | 8, 1}, {2 | 4 | 8, 2}, {1 | 2 | 4, 4}, {15, 0}, {1 | 8, 9}};
    for (auto &c : cases) {
        pad_record r = pad_idle();
        r.buttons = c.buttons;
        TARPAD t = convert(r);
        // Opposite directions cancel: 1 | 4 | 8 is up, left and right together, and 1, up,
        // remains.
        EXPECT_EQ(t.sw & 0xf, c.dirs) << c.buttons;
        // Pressure follows the held buttons before that cancelling, so left and right held
        // together both read 127 though neither direction bit is set.
        for (int i = 0; i < 4; i++) EXPECT_EQ(t.anshot.pow[i], (c.buttons >> i) & 1 ? 127 : 0);
    }
}

TEST(RawPad, ButtonRows) {
    // Each source alone: the sw bit it gives and its pressure.
    const struct {
        uint16_t buttons;
        int analog;  // index set to 255, or -1
        int bit;
        int pow;
    } rows[] = {
        {0x10, -1, 15, 127}, {0x20, -1, 14, 127}, {0x40, -1, 12, 127}, {0x80, -1, 13, 127},
        {0, 0, 4, 127},      {0, 1, 5, 127},      {0, 4, 6, 127},      {0, 6, 7, 127},
        {0, 2, 8, 127},      {0, 3, 9, 127},      {0, 5, 10, 127},     {0, 7, 11, 127},
    };
    for (auto &row : rows) {
        pad_record r = pad_idle();
        r.buttons = row.buttons;
        // Pressure is half the analog value, so 255 gives 127, the same as a digital button.
        if (row.analog >= 0) r.analog[row.analog] = 255;
        TARPAD t = convert(r);
        EXPECT_EQ(t.sw, 1u << row.bit) << "bit " << row.bit;
        for (int i = 0; i < 16; i++) EXPECT_EQ(t.anshot.pow[i], i == row.bit ? row.pow : 0) << row.bit << "/" << i;
    }
}

TEST(RawPad, AnalogThreshold) {
    const struct {
        uint8_t value;
        int16_t abut_on;
        int pressed;
        int pow;
    } cases[] = {{62, 32, 0, 0}, {63, 32, 0, 0}, {64, 32, 1, 32}, {64, 40, 1, 0}, {80, 40, 1, 40}, {255, 32, 1, 127}};
    // The switch bit and the pressure have separate limits. 63 halves to 31 and gives nothing; 64
    // halves to 32 and sets the bit even when abut_on is 40, but its pressure then reads 0 because
    // 32 is below 40. 80 halves to 40 and passes both.
    for (auto &c : cases) {
        pad_record r = pad_idle();
        r.analog[0] = c.value;
        ks_pad_threshold th = {c.abut_on, 48, 48};
        TARPAD t = convert(r, th);
        EXPECT_EQ((t.sw >> 4) & 1, (uint32_t)c.pressed) << (int)c.value;
        EXPECT_EQ(t.anshot.pow[4], c.pow) << (int)c.value << " at " << c.abut_on;
    }
}

TEST(RawPad, SticksDeadZoneAndStraightUp) {
    pad_record r = pad_idle();
    r.lx = 47.4f / 127.5f;  // x 47, below the dead zone of 48
    TARPAD t = convert(r);
    EXPECT_EQ(t.stick[0].x, 0);
    EXPECT_EQ(t.stick[0].y, 0);
    EXPECT_EQ(t.stick[0].pow, 0);
    EXPECT_EQ(t.stick[0].ang, 0);
    EXPECT_EQ(t.stick[0].rad, 0.0f);
    EXPECT_EQ(t.sw, 0u);
    r.lx = 48.2f / 127.5f;
    t = convert(r);
    EXPECT_EQ(t.stick[0].x, 48);
    EXPECT_EQ(t.stick[0].pow, 48);
    // Left stick directions sit in bits 16 to 19 and right stick ones in bits 20 to 23, with the
    // same four values as the direction pad.
    EXPECT_EQ(t.sw, 8u << 16);  // right

    r = pad_idle();
    r.ly = 1.0f;  // straight up
    t = convert(r);
    EXPECT_EQ(t.stick[0].x, 0);
    // Up is positive in the record and negative in the pad, while angles run anticlockwise from
    // the right.
    EXPECT_EQ(t.stick[0].y, -127);
    EXPECT_EQ(t.stick[0].ang, 90);
    EXPECT_EQ(t.stick[0].rad, 1.5707964f);
    EXPECT_EQ(t.stick[0].pow, 127);
    EXPECT_EQ(t.sw, 1u << 16);
    r = pad_idle();
    r.lx = -1.0f;  // straight left: y is 0, never -0
    t = convert(r);
    // With y at -0 the arc tangent for a negative x would be -pi, not the pi expected here.
    EXPECT_EQ(t.stick[0].ang, 180);
    EXPECT_EQ(t.stick[0].rad, 3.1415927f);
    EXPECT_EQ(t.sw, 4u << 16);
    r = pad_idle();
    r.ry = 1.0f;
    t = convert(r);
    EXPECT_EQ(t.stick[1].ang, 90);
    EXPECT_EQ(t.stick[1].rad, 1.5707964f);
    EXPECT_EQ(t.sw, 1u << 20);
}

TEST(RawPad, SectorsAroundEveryEdge) {
    // Sixteen sectors of 22.5 degrees pair up into eight directions, each centred on its own
    // angle: up is sectors 3 and 4, from 67.5 to 112.5 degrees.
    const uint32_t dir[16] = {8, 9, 9, 1, 1, 5, 5, 4, 4, 6, 6, 2, 2, 10, 10, 8};
    ks_pad_threshold th = {32, 0, 0};
    for (int edge = 1; edge < 16; edge++) {
        for (int side = -1; side <= 1; side += 2) {
            // At deflection 100 one coordinate step is about 0.57 degrees, so 1.5 degrees is
            // enough to stay on the intended side once the coordinates are whole numbers. For edge
            // 1 the angles are 21 (right) and 24 (up and right).
            double deg = edge * 22.5 + side * 1.5;
            double rad = deg * M_PI / 180.0;
            pad_record r = pad_idle();
            r.lx = (float)(100.0 * cos(rad) / 127.5);
            r.ly = (float)(100.0 * sin(rad) / 127.5);
            TARPAD t = convert(r, th);
            int sector = side < 0 ? edge - 1 : edge;
            EXPECT_EQ(t.sw >> 16, dir[sector]) << deg << " degrees, ang " << t.stick[0].ang;
            EXPECT_EQ(t.stick[0].ang / 22.5 >= sector && t.stick[0].ang / 22.5 < sector + 1, true) << deg;
        }
    }
    // Deflection 15 gives no sector, 16 does.
    pad_record r = pad_idle();
    r.lx = 15.2f / 127.5f;
    TARPAD t = convert(r, th);
    EXPECT_EQ(t.stick[0].pow, 15);
    EXPECT_EQ(t.sw, 0u);
    r.lx = 16.2f / 127.5f;
    t = convert(r, th);
    EXPECT_EQ(t.stick[0].pow, 16);
    EXPECT_EQ(t.sw, 8u << 16);
}

TEST(RawPad, AbsentPort) {
    pad_record r;
    // A zeroed record is not connected; the input set on it afterwards must not reach the pad.
    memset(&r, 0, sizeof r);
    r.buttons = 0x1f;
    r.analog[0] = 255;
    r.lx = 1.0f;
    r.ry = -1.0f;
    TARPAD t = convert(r);
    TARPAD want;
    memset(&want, 0, sizeof want);
    want.state = 1;
    want.anstate = 0x63;
    // The byte comparison covers padding too, so the conversion must overwrite the whole struct,
    // filler included.
    EXPECT_EQ(memcmp(&t, &want, sizeof t), 0);
    pad_record c = pad_idle();
    TARPAD p = convert(c);
    EXPECT_EQ(p.kind, 1);
    EXPECT_NE(p.conn.xbox.handle, nullptr);
}

TEST(RawPad, StickValuesFromOutsideAreClamped) {
    const struct {
        float v;
        int16_t x;
    } cases[] = {{NAN, 0}, {1e30f, 127}, {-1e30f, -127}, {INFINITY, 127}, {-1.0000305f, -127}, {1.0f, 127}};
    ks_pad_threshold th = {32, 0, 0};
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so the limits
    // have to be applied while the value is still a float.
    for (auto &c : cases) {
        pad_record r = pad_idle();
        r.lx = c.v;
        r.ry = c.v;
        TARPAD t = convert(r, th);
        EXPECT_EQ(t.stick[0].x, c.x) << c.v;
        EXPECT_EQ(t.stick[1].y, (int16_t)-c.x) << c.v;
        EXPECT_LT(t.stick[0].ang, 360);
    }
}

// ---------------------------------------------------------------------------
// Pad processing

class Pads : public ::testing::Test {
  protected:
    void SetUp() override {
        // pads_start comes first so that nothing it resets can undo the settings below; tests that
        // loop over cases repeat the same order.
        pads_start();
        g_net.active = 1;
        for (int p = 0; p < 4; p++) g_net.pads[p] = pad_idle();
    }
};

TEST_F(Pads, RepeatPulses) {
    const struct {
        uint8_t ctr, times;
        std::vector<int> frames;
    } cases[] = {
        {15, 3, {1, 15, 25, 30, 35, 40}},
        {10, 2, {1, 10, 15, 20, 25}},
        {2, 1, {1, 2, 4, 6, 8}},
    };
    // The first pulse is the press, the second comes when the hold reaches ctr, and the gaps then
    // settle: 15/3 pulses at 15 and 25, then each 5 frames; 10/2 each 5 frames from 10; 2/1 each 2
    // frames from 2.
    for (auto &c : cases) {
        pads_start();
        g_net.active = 1;
        g_net.pads[0] = pad_idle();
        g_net.pads[0].analog[0] = 255;  // A, bit 4
        std::vector<int> got;
        for (int frame = 1; frame <= 41 && got.size() <= c.frames.size(); frame++) {
            flPADGetALL();
            // flPADGetALL rewrites sw_repeat and leaves just the press edge in it, so the repeat
            // call has to follow it in the same frame or its pulse would be lost.
            flPADSetRepeatSw(&flpad_root[0], 0x10, c.ctr, c.times);
            if (flpad_root[0].sw_repeat & 0x10) got.push_back(frame);
            if (frame == c.frames.back()) break;
        }
        EXPECT_EQ(got, c.frames) << (int)c.ctr << "/" << (int)c.times;
    }
}

TEST_F(Pads, StartHeldKeepsCountingTo255) {
    g_net.pads[0].buttons = 0x10;  // start: bit 15, in neither repeat mask
    // 300 frames go past the limit: the count has to stop at 255, where an 8-bit one that wrapped
    // would read 44.
    for (int i = 0; i < 300; i++) pads_frame();
    EXPECT_EQ(mpp_w.xb_port_player[0], 0);
    EXPECT_EQ(flpad_root[0].rpsw[15].press, 255);
    g_net.pads[0].buttons = 0;
    pads_frame();
    EXPECT_EQ(flpad_root[0].rpsw[15].press, 0);
}

TEST_F(Pads, EdgesAndValidPads) {
    g_net.pads[1].connected = 0;
    g_net.pads[3].connected = 0;
    flPADGetALL();
    EXPECT_EQ(NumOfValidPads, 2);
    EXPECT_EQ(flpad_root[1].kind, 0);
    g_net.pads[0].buttons = 1;
    flPADGetALL();  // press
    FLPAD *p = &flpad_root[0];
    EXPECT_EQ(p->sw, 1u);
    EXPECT_EQ(p->sw_old, 0u);
    EXPECT_EQ(p->sw_new, 1u);
    EXPECT_EQ(p->sw_off, 0u);
    EXPECT_EQ(p->sw_chg, 1u);
    EXPECT_EQ(p->sw_repeat, 1u);
    EXPECT_EQ(p->rpsw[0].press, 1);
    flPADGetALL();  // hold
    EXPECT_EQ(p->sw, 1u);
    EXPECT_EQ(p->sw_old, 1u);
    EXPECT_EQ(p->sw_new, 0u);
    EXPECT_EQ(p->sw_chg, 0u);
    EXPECT_EQ(p->sw_repeat, 0u);
    EXPECT_EQ(p->rpsw[0].press, 2);
    g_net.pads[0].buttons = 0;
    flPADGetALL();  // release
    EXPECT_EQ(p->sw, 0u);
    EXPECT_EQ(p->sw_off, 1u);
    EXPECT_EQ(p->sw_chg, 1u);
    EXPECT_EQ(p->rpsw[0].press, 0);
    g_net.pads[2].connected = 0;
    flPADGetALL();
    EXPECT_EQ(NumOfValidPads, 1);
}

static void expect_same_processing(const FLPAD &a, const FLPAD &b, int frame) {
    EXPECT_EQ(a.sw, b.sw) << frame;
    EXPECT_EQ(a.sw_old, b.sw_old) << frame;
    EXPECT_EQ(a.sw_new, b.sw_new) << frame;
    EXPECT_EQ(a.sw_off, b.sw_off) << frame;
    EXPECT_EQ(a.sw_chg, b.sw_chg) << frame;
    EXPECT_EQ(a.sw_repeat, b.sw_repeat) << frame;
    EXPECT_EQ(memcmp(&a.anshot, &b.anshot, sizeof a.anshot), 0) << frame;
    for (int s = 0; s < 2; s++) {
        EXPECT_EQ(memcmp(&a.stick[s], &b.stick[s], sizeof a.stick[s]), 0) << frame << " stick " << s;
        EXPECT_EQ(a.stick[s].rad, b.stick[s].rad);
    }
}

TEST_F(Pads, BasicConfigurationChangesNothing) {
    for (int frame = 0; frame < 200; frame++) {
        for (int p = 0; p < 4; p++) {
            pad_record &r = g_net.pads[p];
            uint32_t h = (uint32_t)(frame * 2654435761u + p * 40503u);
            r.buttons = (uint16_t)(h >> 8) & 0xff;
            for (int k = 0; k < 8; k++) r.analog[k] = (uint8_t)(h >> (k * 3));
            // The remainder, 0 to 254, is made an int before 127 is taken off; left unsigned, a
            // remainder of 0 would wrap to a huge number. The result runs from -1 to 1.
            r.lx = (float)((int)(h % 255) - 127) / 127.0f;
            r.ly = (float)((int)((h >> 9) % 255) - 127) / 127.0f;
            r.rx = (float)((int)((h >> 3) % 255) - 127) / 127.0f;
            r.ry = (float)((int)((h >> 17) % 255) - 127) / 127.0f;
        }
        flPADGetALL();
        for (int p = 0; p < 4; p++) expect_same_processing(flpad_root[p], flpad_conf[p], frame);
    }
}

TEST_F(Pads, FlipsAndReassignment) {
    flpad_config[0].flip_lever = 1;
    g_net.pads[0].buttons = 4;  // left
    flPADGetALL();
    EXPECT_EQ(flpad_conf[0].sw, 8u);
    EXPECT_EQ(flpad_conf[0].anshot.pow[2], 0);
    EXPECT_EQ(flpad_conf[0].anshot.pow[3], 127);

    pads_start();
    g_net.active = 1;
    g_net.pads[0] = pad_idle();
    // Of the flip values, 1 mirrors x and 2 turns y over; the flips change flpad_conf and leave
    // flpad_root as read.
    flpad_config[0].flip_ast2 = 3;
    flpad_config[0].flip_ast1 = 2;
    g_net.pads[0].ry = -1.0f;  // straight down: 270 degrees
    g_net.pads[0].lx = 0.4f;
    g_net.pads[0].ly = 0.4f;  // up-right: x 51, y -51, 45 degrees
    flPADGetALL();
    const PAD_STICK &r = flpad_conf[0].stick[1];
    EXPECT_EQ(flpad_root[0].stick[1].ang, 270);
    EXPECT_EQ(r.ang, 90);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, -127);
    EXPECT_EQ(r.rad, 1.5707964f);
    const PAD_STICK &l = flpad_conf[0].stick[0];
    EXPECT_EQ(flpad_root[0].stick[0].ang, 45);
    EXPECT_EQ(l.x, 51);
    EXPECT_EQ(l.y, 51);
    EXPECT_EQ(l.ang, 315);
    // The radians must match the flipped coordinates, and the degrees go from 45 to 360 - 45 =
    // 315.
    EXPECT_EQ(l.rad, ks_pad_stick_angle(51, 51));
    EXPECT_EQ((flpad_conf[0].sw >> 16) & 0xf, 10u);  // up-right became down-right
    EXPECT_EQ((flpad_conf[0].sw >> 20) & 0xf, 1u);   // down became up

    // Mirrored left to right: down-right (315 degrees) becomes down-left.
    pads_start();
    g_net.active = 1;
    g_net.pads[0] = pad_idle();
    flpad_config[0].flip_ast1 = 1;
    g_net.pads[0].lx = 0.4f;
    g_net.pads[0].ly = -0.4f;
    flPADGetALL();
    const PAD_STICK &m = flpad_conf[0].stick[0];
    EXPECT_EQ(flpad_root[0].stick[0].ang, 315);
    EXPECT_EQ(m.x, -51);
    EXPECT_EQ(m.y, 51);
    EXPECT_EQ(m.ang, 225);
}

TEST_F(Pads, ConfigurationEntries) {
    g_net.pads[0].analog[0] = 200;  // A, pressure 100
    g_net.pads[0].analog[2] = 80;   // X, pressure 40
    // conf_sw is indexed by the source bit and holds the bit it acts as; 24 maps to no switch, so
    // both the bit and the pressure of A vanish.
    flpad_config[0].conf_sw[4] = 24;
    flPADGetALL();
    EXPECT_EQ(flpad_conf[0].sw, 1u << 8);  // A does nothing, X stays
    EXPECT_EQ(flpad_conf[0].anshot.pow[4], 0);
    EXPECT_EQ(flpad_conf[0].anshot.pow[8], 40);
    flpad_config[0].conf_sw[4] = 8;  // A acts as X
    g_net.pads[0].analog[2] = 0;
    flPADGetALL();
    EXPECT_EQ(flpad_conf[0].sw, 1u << 8);
    EXPECT_EQ(flpad_conf[0].anshot.pow[8], 100);
    g_net.pads[0].analog[2] = 80;
    flPADGetALL();
    EXPECT_EQ(flpad_conf[0].anshot.pow[8], 100);  // the larger of the two
    flpad_config[0].conf_sw[4] = 200;  // past the table: nothing, no stray read
    flPADGetALL();
    EXPECT_EQ(flpad_conf[0].sw, 1u << 8);
    EXPECT_EQ(flpad_conf[0].anshot.pow[8], 40);
}

// ---------------------------------------------------------------------------
// Switch words

TEST_F(Pads, JoiningInPortOrderUntilReset) {
    g_net.pads[3].buttons = 0x10;
    // Both ports press in the same frame and port 3 is set first, so the numbering has to come
    // from port order.
    g_net.pads[0].analog[1] = 255;
    testing::internal::CaptureStderr();
    pads_frame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "input: port 0 joins as player 1\ninput: port 3 joins as player 2\n");
    EXPECT_EQ(mpp_w.xb_pad_count, 2);
    EXPECT_EQ(mpp_w.xb_player_port[0], 0);
    EXPECT_EQ(mpp_w.xb_player_port[1], 3);
    EXPECT_EQ(mpp_w.xb_port_player[0], 0);
    EXPECT_EQ(mpp_w.xb_port_player[3], 1);
    EXPECT_EQ(mpp_w.xb_port_player[1], -1);
    EXPECT_EQ(p1sw_buff, 0x200);
    EXPECT_EQ(p2sw_buff, 0x4000);
    // Stick sectors alone are input; a joined port never joins again.
    g_net.pads[1].lx = -1.0f;
    testing::internal::CaptureStderr();
    pads_frame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: port 1 joins as player 3\n");
    EXPECT_EQ(p3sw_buff, 0);  // sticks reach the word only as the direction pad
    for (int p = 0; p < 4; p++) g_net.pads[p] = pad_idle();
    for (int i = 0; i < 5; i++) pads_frame();
    g_net.pads[3].buttons = 0x10;
    pads_frame();
    EXPECT_EQ(mpp_w.xb_pad_count, 3);
    EXPECT_EQ(mpp_w.xb_port_player[3], 1);
    EXPECT_EQ(p2sw_buff, 0x4000);
    ks_input_reset();
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(mpp_w.xb_player_port[i], -1);
        EXPECT_EQ(mpp_w.xb_port_player[i], -1);
    }
    EXPECT_EQ(mpp_w.xb_pad_count, 0);
    testing::internal::CaptureStderr();
    // Start is still held on port 3 after the reset, and that is enough for it to join again, this
    // time as the first player.
    pads_frame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "input: port 3 joins as player 1\n");
    EXPECT_EQ(p1sw_buff, 0x4000);
}

TEST_F(Pads, WordMapping) {
    const struct {
        uint16_t buttons;
        int analog;
        uint16_t word;
    } rows[] = {
        {0, 0, 0x100},  {0, 1, 0x200},  {0, 4, 0x400},  {0, 6, 0x400},  {0, 2, 0x10},   {0, 3, 0x20},
        {0, 5, 0x40},   {0, 7, 0x40},   {0x20, -1, 0x8000}, {0x10, -1, 0x4000}, {1, -1, 1}, {2, -1, 2},
        {4, -1, 4},     {8, -1, 8},     {0x40, -1, 0},  {0x80, -1, 0},
    };
    // Each row starts afresh so that port 0 joins as player 1 and its word lands in p1sw_buff.
    // Analog 4 and 6 share 0x400, 5 and 7 share 0x40, and buttons 0x40 and 0x80 reach no bit of
    // the word.
    for (auto &row : rows) {
        pads_start();
        g_net.active = 1;
        g_net.pads[0] = pad_idle();
        g_net.pads[0].buttons = row.buttons;
        if (row.analog >= 0) g_net.pads[0].analog[row.analog] = 255;
        testing::internal::CaptureStderr();
        pads_frame();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(p1sw_buff, row.word) << row.buttons << "/" << row.analog;
    }
}

TEST_F(Pads, KeyboardDefaultsToWords) {
    const struct {
        SDL_Scancode key;
        uint16_t word;
    } rows[] = {{SDL_SCANCODE_RETURN, 0x4000}, {SDL_SCANCODE_BACKSPACE, 0x8000}, {SDL_SCANCODE_Z, 0x100},
                {SDL_SCANCODE_A, 0x10}, {SDL_SCANCODE_W, 0x400}, {SDL_SCANCODE_R, 0x40}};
    for (auto &row : rows) {
        pads_start();
        g_net.active = 1;
        bool keys[SDL_SCANCODE_COUNT] = {};
        keys[row.key] = true;
        ks_input_read_keyboard(&g_net.pads[0], keys, SDL_SCANCODE_COUNT, 0, nullptr);
        testing::internal::CaptureStderr();
        pads_frame();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(p1sw_buff, row.word) << row.key;
    }
}

TEST_F(Pads, RepeatAttackMode) {
    const struct {
        int8_t option, in_game;
        uint8_t pause;
        uint16_t menu_condition;
        uint8_t menu_step;
        int on;
    } cases[] = {
        {1, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 0x81, 0, 0, 0},
        {1, 1, 0, 1, 5, 0}, {1, 1, 0, 1, 10, 1}, {1, 1, 0, 2, 5, 1},
    };
    // The mode needs the option on, a game in progress and no pause. Menu condition 1 at step 5
    // blocks it, while step 10 or condition 2 does not.
    for (auto &c : cases) {
        pads_start();
        g_net.active = 1;
        for (int p = 0; p < 4; p++) g_net.pads[p] = pad_idle();
        Present_Mode = 1;
        memset(save_w, 0, sizeof save_w);
        save_w[1].extra_option.contents[0][4] = c.option;
        mpp_w.inGame = c.in_game;
        Game_pause = c.pause;
        task[3].condition = c.menu_condition;
        task[3].r_no[0] = c.menu_step;
        g_net.pads[0].analog[2] = 255;  // X
        g_net.pads[0].buttons = 1;      // up is never repeated this way
        std::vector<int> attack;
        testing::internal::CaptureStderr();
        for (int frame = 1; frame <= 5; frame++) {
            pads_frame();
            EXPECT_EQ(p1sw_buff & 1, 1);
            attack.push_back((p1sw_buff & 0x10) != 0);
        }
        testing::internal::GetCapturedStderr();
        // With the mode on, the held attack stays down for frames 1 and 2 and then drops out on
        // frames 3 and 5; with it off, the attack stays down throughout.
        std::vector<int> want = c.on ? std::vector<int>{1, 1, 0, 1, 0} : std::vector<int>{1, 1, 1, 1, 1};
        EXPECT_EQ(attack, want) << "case " << (&c - cases);
    }
    // These globals outlive the test, so they are cleared for the tests that run after it.
    Game_pause = 0;
    mpp_w.inGame = 0;
    memset(save_w, 0, sizeof save_w);
    memset(task, 0, sizeof task);
}

TEST_F(Pads, SticksAsDirectionPad) {
    mpp_w.useAnalogStickData = 1;
    g_net.pads[0].ly = 1.0f;  // left stick up
    g_net.pads[0].rx = 1.0f;  // right stick right
    testing::internal::CaptureStderr();
    pads_frame();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(p1sw_buff, 1 | 8);
    EXPECT_EQ(io_w.data[0].sw & 0xf, 9u);
    EXPECT_EQ(io_w.data[0].sw_new & 0xf, 9u);
    EXPECT_EQ(io_w.data[0].stick[0].ang, 90);
    EXPECT_EQ(flpad_root[0].sw & 0xf, 0u);  // the pad's own record is untouched
    g_net.pads[0].buttons = 4;  // the pad's own left wins
    pads_frame();
    EXPECT_EQ(p1sw_buff, 4);
    // The word goes from up and right to left, but no release is expected: the pad's own direction
    // bits were 0 in the frame before.
    EXPECT_EQ(io_w.data[0].sw_off & 0xf, 0u);
    // The sticks are still deflected, so a word of 0 shows that clearing the flag cuts them off.
    mpp_w.useAnalogStickData = 0;
    g_net.pads[0].buttons = 0;
    pads_frame();
    EXPECT_EQ(p1sw_buff, 0);
}

TEST_F(Pads, InterfaceTypeOfTwoPlayers) {
    for (int p = 0; p < 4; p++) g_net.pads[p].buttons = 8;
    testing::internal::CaptureStderr();
    pads_frame();
    testing::internal::GetCapturedStderr();
    // Player 1 is on port 0 and player 2 on port 1, since the ports join in order; 2 is expected
    // for a connected pad and 0 for an absent one.
    EXPECT_EQ(Interface_Type[0], 2);
    EXPECT_EQ(Interface_Type[1], 2);
    EXPECT_EQ(p4sw_buff, 8);
    g_net.pads[1].connected = 0;
    pads_frame();
    EXPECT_EQ(Interface_Type[0], 2);
    EXPECT_EQ(Interface_Type[1], 0);
    EXPECT_EQ(p2sw_buff, 0);
}

TEST(JoiningPlayer, Table) {
    const struct {
        uint16_t p1_now, p1_before, p2_now, p2_before;
        int32_t want;
    } cases[] = {
        {0x4000, 0, 0, 0, 0},      {0x100, 0, 0x4000, 0, 0}, {0x4000, 0x4000, 0x100, 0, 1},
        {0x200, 0, 0x10, 0, -1},   {0x4100, 0x4000, 0, 0, 0}, {0, 0x4000, 0x4000, 0x4000, -1},
    };
    // A player joins on a new press of 0x4000 or 0x100, and player 1 is asked first. In 0x4100
    // after 0x4000 the new bit is 0x100, so the answer is 0; 0x200 and 0x10 do not count, and a
    // held 0x4000 is no new press.
    for (auto &c : cases) {
        p1sw_0 = c.p1_now;
        p1sw_1 = c.p1_before;
        p2sw_0 = c.p2_now;
        p2sw_1 = c.p2_before;
        EXPECT_EQ(xb_GetJoiningPlayer(), c.want) << (&c - cases);
    }
    p1sw_0 = p1sw_1 = p2sw_0 = p2sw_1 = 0;
}

TEST_F(Pads, StartBackPress) {
    const struct {
        uint32_t sw_new;
        int32_t player;
        int32_t want;
    } cases[] = {
        {0x10, 0, 1}, {0x20, 0, 0}, {0x30, 0, -1}, {0, 0, -1}, {0x8010, 0, 1},
        {0x10, 4, -1}, {0x10, -1, -1}, {0x10, 1, -1},  // player 1 has no port
    };
    // The lookup goes through the player's port, so presses for player 0 are placed on pad 2.
    mpp_w.xb_player_port[0] = 2;
    for (auto &c : cases) {
        // These are sw bits: 0x10 is bit 4 and 0x20 is bit 5. Exactly one of them must be new, so
        // both or neither gives -1, and the extra 0x8000 is ignored. Players 4 and -1 are out of
        // range and also give -1.
        flpad_root[2].sw_new = c.sw_new;
        EXPECT_EQ(xb_GetStartBackPress(c.player), c.want) << (&c - cases);
    }
}
