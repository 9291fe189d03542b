// Writes every harness's seed corpus with the fixture writers:
// fuzz_seeds <folder> makes <folder>/<harness>/<seed> files. Nothing here
// comes from the game's discs; these are the inputs the tests build.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "SYS_sub.h"
#include "fixtures/fx_sdbk.h"
#include "fixtures/fx_sound.h"
#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_archive.h"
#include "fixtures/ks_fix_common.h"
#include "fixtures/ks_fix_color.h"
#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_net.h"
#include "fixtures/ks_fix_ppg.h"
#include "fixtures/ks_fix_chardata.h"
#include "fixtures/ks_fix_texgrp.h"
#include "fixtures/ks_fix_xbe.h"
#include "fixtures/store_records.h"
#include "store/ks_store.h"
#include "store/ks_store_game.h"

// Builds small sample inputs in memory and files each one under the root folder, in a subfolder
// named for its harness. main sets s_root first, since seed composes every path from it, and then
// runs the groups one after another. Fixture writers that can only write to a path go through one
// shared scratch file, which whole_file and store_seeds remove before and after use, so these
// groups must not run at the same time. A failure does not end the run: it sets s_failed, which
// main reports once at the end and returns as the exit status.
static std::string s_root;
static int s_failed;

static std::string as_string(const fx_bytes &b) { return std::string(b.begin(), b.end()); }

// The bytes are passed as a std::string so that zero bytes inside a seed count towards its length.
// A name used twice for one harness means the same path, so names must differ within a harness.
static void seed(const char *harness, const std::string &name, const std::string &bytes) {
    std::string dir = s_root + "/" + harness;
    ks_fix_mkdirs(dir);
    if (ks_fix_write_file(dir + "/" + name, bytes) != 0) s_failed = 1;
}

// The writer is a plain function pointer, so a lambda passed here must capture nothing and has to
// call ks_fix_disc itself. After a failed write the read still goes ahead, and only s_failed tells
// that the result is no good.
static std::string whole_file(int (*write)(const std::string &), const std::string &scratch) {
    remove(scratch.c_str());
    if (write(scratch) != 0) s_failed = 1;
    std::string b = ks_fix_read_file(scratch);
    remove(scratch.c_str());
    return b;
}

static void sound_seeds(void) {
    std::vector<int16_t> sig = fx_signal(200, 2, 40, 9000);
    fx_adx_format s;
    s.channels = 2;
    fx_bytes stereo = fx_adx_encode(s, sig.data(), 200);
    // The stereo file is already encoded, so the same format record can be changed for the mono
    // one. Its loop, 10 to 150, stays inside the 200 samples handed to the encoder.
    s.channels = 1;
    s.version = 4;
    s.loop = 1;
    s.loop_start = 10;
    s.loop_end = 150;
    fx_bytes mono = fx_adx_encode(s, sig.data(), 200, 1);
    seed("adx", "stereo.adx", as_string(stereo));
    seed("adx", "mono_loop_v4.adx", as_string(mono));
    seed("adx", "two_streams.aix", as_string(fx_aix_file({mono, mono}, 100)));

    fx_wbnd_format w;
    fx_wave pcm;
    pcm.data.assign(64, 7);
    pcm.loop_start = 8;
    pcm.loop_length = 16;
    fx_wave adpcm;
    adpcm.codec = 1;
    adpcm.channels = 2;
    adpcm.data.assign(144, 3);
    w.waves = {pcm, adpcm};
    seed("xwb", "v2.xwb", as_string(fx_wbnd(w)));
    w.version = 3;
    // w.waves holds copies, so this change reaches the bank only because the list is assigned
    // again below.
    pcm.sixteen = 0;
    w.waves = {pcm};
    seed("xwb", "v3_8bit.xwb", as_string(fx_wbnd(w)));
}

static void cue_seeds(void) {
    fx_sdbk_track one;
    one.lists = {{fx_ev_play(0, 0, 0), fx_ev_envelope(0, 2, 1, 2, 3, 102), fx_ev_mix(0, {{0, -600}, {1, -300}})}};
    fx_sdbk_track looped;
    looped.pitch = -2048;
    looped.lists = {{fx_ev_play(0, 1, 0, 1), fx_ev_lfo(10, 5, 3, 20), fx_ev_ramp(30, -900, 100)},
                    {fx_ev_play(50, 0, 0), fx_ev_stop_release(400)}};
    fx_sdbk_track single;
    single.single = 1;
    single.ref = 1;
    fx_sdbk_format b;
    b.cues = {0, 1, 2};
    b.tracks = {one, looped, single};
    b.wave_banks = {"sysA"};
    seed("cue", "three_cues.sdbk", as_string(fx_sdbk(b)));
    seed("cue", "empty.sdbk", as_string(fx_sdbk_empty()));
}

// Only the top folder has an entry of its own. The media/Fonts folders exist just as part of the
// font's path, so a reader also meets parents that were never listed.
static const std::vector<ks_fix_arc_member> k_names = {
    ks_fix_arc_dir("ディスク"), ks_fix_arc_file("ディスク/お読みください.txt", "readme"),
    ks_fix_arc_file("ディスク/media/Fonts/ゴシック体.fnt", "font")};

static void import_seeds(const std::string &scratch) {
    std::string image = whole_file([](const std::string &p) { return ks_fix_disc_image(p, ks_fix_disc(), 0); }, scratch);
    std::string zip = whole_file(
        [](const std::string &p) { return ks_fix_disc_archive(p, ks_fix_disc(), KS_FIX_ZIP_DEFLATE, ""); }, scratch);
    std::string sevenz =
        whole_file([](const std::string &p) { return ks_fix_disc_archive(p, ks_fix_disc(), KS_FIX_7Z, ""); }, scratch);
    seed("xdvdfs", "disc.iso", image);
    seed("extract", "disc.iso", image);
    seed("extract", "disc.zip", zip);
    seed("extract", "disc.7z", sevenz);
    seed("archive", "disc.zip", zip);
    seed("archive", "disc.7z", sevenz);
    // Names outside ASCII: a zip's marked as UTF-8, a 7z's in UTF-16.
    seed("archive", "names.zip",
         whole_file([](const std::string &p) { return ks_fix_archive_write(p, KS_FIX_ZIP_DEFLATE, k_names); }, scratch));
    seed("archive", "names.7z",
         whole_file([](const std::string &p) { return ks_fix_archive_write(p, KS_FIX_7Z, k_names); }, scratch));
    seed("xbe", "ksembr.xbe", ks_fix_xbe_bytes(ks_fix_disc_xbe()));
    seed("retail", "image.bin", ks_fix_disc_image_bin());
    // The archive is described as content rather than held as bytes; a slice from 0 over its full
    // size turns it into the bytes to be written.
    ks_fix_content afs = ks_fix_afs_content(ks_fix_disc_afs());
    seed("afs", "KSEMBRXB.AFS", ks_fix_content_slice(afs, 0, (size_t)ks_fix_content_size(afs)));
}

// Switch-over markers: a whole one, one cut before its end, a foreign head.
static void stage_seeds(void) {
    seed("stage", "whole", "ksembr-switch 1\nafs/KSEMBRXB.AFS\nafs/index\nmanifest\nend\n");
    seed("stage", "cut", "ksembr-switch 1\nafs/KSEMBRXB.AFS\n");
    seed("stage", "foreign", "another-switch 2\nend\n");
}

static void store_seeds(const std::string &scratch) {
    // A scratch file left by an earlier run would otherwise be opened as an existing store and its
    // old records would end up in the seed.
    remove(scratch.c_str());
    static _SAVE_W save;
    static SystemDir dir;
    static _REPLAY_W replay;
    ks_fx_fill_distinct(&save, sizeof save, 3);
    ks_fx_fill_distinct(&dir, sizeof dir, 5);
    ks_fx_fill_distinct(&replay, sizeof replay, 7);
    // The replay goes into slot 3 because game_calls in fuzz_store.cpp reads slots 0, 3, 6 and 9
    // only; in slot 1, say, it would not be read. The chain stops at the first write that fails.
    if (ks_store_write_system(scratch.c_str(), &save) != 0 || ks_store_write_directions(scratch.c_str(), &dir) != 0 ||
        ks_store_write_replay(scratch.c_str(), 3, &replay) != 0)
        s_failed = 1;
    // The harness tests the lowest bit of the first byte: 0 runs the game's calls, 1 the host's,
    // and the rest becomes the database file. The count form of the constructor is needed for the
    // zero, as a plain "\0" literal would give an empty string.
    seed("store", "game.sqlite", std::string(1, '\0') + ks_fix_read_file(scratch));
    // Removed between the two stores so that the host's seed starts from a new database instead of
    // adding to the game's.
    remove(scratch.c_str());
    // Names and codes pair up by index, so both arrays need as many items as the count passed
    // below. The harness also asks for DOWN, which is left out here and so exercises a key with no
    // record.
    const char *names[] = {"UP", "A BUTTON"};
    const char *codes[] = {"Up", "Z"};
    if (ks_store_write_window(scratch.c_str(), "borderless", 1280, 720, "16:9") != 0 ||
        ks_store_write_keys(scratch.c_str(), names, codes, 2) != 0 ||
        ks_store_write_setting(scratch.c_str(), "language", "japanese") != 0)
        s_failed = 1;
    seed("store", "host.sqlite", std::string(1, '\1') + ks_fix_read_file(scratch));
    remove(scratch.c_str());
}

static void chardata_seeds(void) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    seed("chardata", "minimal.chd", ks_fix_chardata_block(cd));
    // Loops, branches, registers and jumps between tables.
    ks_fix_cd_stream s;
    s.entries = {ks_fix_cd_O(12, 0, 0, 3), ks_fix_cd_O(73, 2, 3, 1), ks_fix_cd_A(0, 1, 2, -1), ks_fix_cd_O(13),
                 ks_fix_cd_O(10, 0x4003, 0x4001, 0x2000), ks_fix_cd_O(16, 4, 0, 1), ks_fix_cd_O(47, 0x4001, 1, 1),
                 ks_fix_cd_A(0x83, 2, 1), ks_fix_cd_O(2, 0, 0, 1)};
    cd.anim[0].streams.push_back(s);
    // The stream has to be appended first: size() - 1 is then its index, and slot 4 of the table
    // leads to it. With one stream there before, the new one gets index 1, and the older ones keep
    // theirs.
    cd.anim[0].anims[4] = (int)cd.anim[0].streams.size() - 1;
    seed("chardata", "branches.chd", ks_fix_chardata_block(cd));
}

// Default option and direction records, a mode header and a replay of a few
// runs (the rest of its entries zero).
static void modes_seeds(void) {
    // The records are copied as they lie in memory, so the seed follows the struct layout of this
    // build and must be written again when a struct changes.
    std::string rec((const char *)&Game_Default_Data, sizeof Game_Default_Data);
    rec += std::string((const char *)&Dir_Default_Data, sizeof Dir_Default_Data);
    // The length is given because the sixth byte is zero; without it the string would end after
    // five bytes.
    rec += std::string("\x01\x01\x01\x03\x15\x00\x40\x10", 8);
    static _REPLAY_W replay;
    memset(&replay, 0, sizeof replay);
    // Even i fills row 0 and odd i row 1, 20 entries each. For i = 9 that is row 1, entry 4, with
    // 0x3000 | (0x10 << 2) = 0x3040. The shifted bit gets no higher than 0x400, so it does not run
    // into the 0x3000 bits.
    for (int i = 0; i < 40; i++) replay.io_unit.key_buff[i & 1][i / 2] = (uint16_t)(0x3000 | (0x10 << (i % 7)));
    memset(replay.lag, 1, sizeof replay.lag);
    replay.champion = 7;
    seed("modes", "defaults_and_replay.rec", rec + std::string((const char *)&replay, sizeof replay));
    seed("modes", "short.rec", rec.substr(0, 100));
}

static void session_seeds(void) {
    std::string list = "KSES";
    ks_fix_put32(list, 4, 10);
    ks_fix_put32(list, 8, 3);
    // Each value is put at the current end, so the string grows by four bytes a time: 12 bytes of
    // head and three hashes make 24. The 3 written at offset 8 has to match the number of hashes.
    for (uint32_t h : {0x811c9dc5u, 0x12345678u, 0u}) ks_fix_put32(list, list.size(), h);
    seed("sync", "three.kses", list);
    std::string rec = "KSEI";
    for (int f = 0; f < 3; f++) {
        // One frame is four pad records of 32 bytes. Only the first is filled in; the other three
        // stay zero.
        std::string frame(128, '\0');
        ks_fix_put32(frame, 0, 1);             // pad 0 connected
        // The two set bits move up together from frame to frame: 0x0101, 0x0202, 0x0404.
        ks_fix_put16(frame, 4, (uint16_t)(0x0101 << f));
        frame[6 + 6] = (char)200;              // a trigger pressed
        ks_fix_put32(frame, 16, 0x3F000000u);  // lx 0.5
        ks_fix_put32(frame, 20, 0xBF400000u);  // ly -0.75
        rec += frame;
    }
    seed("replay", "three_frames.ksei", rec);
    modes_seeds();
}

// Row-order pixels of a side with runs and a gradient (values below 64).
static std::string pixels(int side, int seed) {
    std::string px((size_t)side * side, '\0');
    // The mask keeps the sum below 64 by wrapping it. For side 16, seed 2 and i = 40 the sum is 56
    // + 26 + 8 = 90, which gives 26.
    for (int i = 0; i < side * side; i++) px[i] = (char)(((i / 5) * 7 + seed * 13 + (i % side)) & 63);
    return px;
}

// A background file with a palette and enough 16x16 chips for every stage,
// behind the byte that picks the stage.
static void background_seeds(void) {
    std::vector<std::string> chunks = {ks_fix_ppg_pal(2, 0x1555, 4, 0, std::string(2048, '\x40'))};
    // Seeds 64 apart give the same picture, since 64 * 13 is a multiple of 64, so the 200 chips
    // hold 64 different ones.
    for (int i = 0; i < 200; i++) chunks.push_back(ks_fix_ppg_tex(1, 1, 0, 1, 0, {}, pixels(16, i)));
    std::string file = ks_fix_ppg_container(chunks);
    for (int pick : {0, 3, 7, 10, 14, 15, 19})
        seed("bg", "pick" + std::to_string(pick) + ".bg", std::string(1, (char)pick) + file);
}

static void picture_seeds(void) {
    // Size arguments of 2 go with 1024 bytes of pixels, those of 1 with the 256 bytes of a 16x16
    // picture; size and data have to be changed together.
    std::string raw(4 * 256, '\x21');
    std::string tex = ks_fix_ppg_tex(2, 2, 0, 1, 0, {{0, 0, 0}, {1, 1, 0x11}}, raw);
    std::string zipped = ks_fix_ppg_tex(1, 1, 2, 1, 0, {{0, 0, 0}}, pixels(16, 2));
    std::string pal = ks_fix_ppg_pal(2, 0x1555, 2, 0, std::string(1024, '\x40'));
    std::string cmp = ks_fix_ppg_cmp(2, 300, std::string(300, 'c'));
    seed("ppg", "textures_and_palettes.ppg", ks_fix_ppg_container({tex, zipped, pal, cmp}));
    seed("ppg", "compressed.ppg", ks_fix_ppg_container({cmp, ks_fix_ppg_cmp(0, 16, std::string(16, 'r'))}));

    for (int sc : {0, 1, 3}) {
        int side = sc == 0 ? 8 : sc == 1 ? 16 : 32;
        std::string in(2, '\0');
        // The unpacked size goes in front of the packed data: 64, 256 or 1024 bytes for sides 8,
        // 16 and 32.
        ks_fix_put16(in, 0, (uint16_t)(side * side));
        seed("chip", "side" + std::to_string(side) + ".chip", in + ks_fix_lz6_encode(pixels(side, sc)));
    }

    ks_fix_texgrp g;
    g.records = {{{10, 0, 0, 0}, {5, 5, 0, 1}, {0, 0, 0, 0}}, {{0, 0, 0, 1}}};
    g.chips = {ks_fix_chip(3, 24, 32, pixels(32, 5)), ks_fix_chip(1, 16, 16, pixels(16, 1))};
    g.to_tex = 0x128;
    seed("texgrp", "group49.tex", ks_fix_texgrp_write(g));

    struct {
        const char *name;
        uint8_t type, row, side_flags, fighter, colour;
        size_t bytes;
    } colour[] = {
        {"player.col", 1, 0, 0x00, 0, 2, 2 * KS_FIX_COL_PLAYER},
        {"general.col", 2, 144, 0x01, 0, 0, 130 * 128},
        {"meta.col", 3, 0, 0x80, 4, 1, KS_FIX_COL_META},
        {"small.col", 7, 0, 0x00, 1, 1, KS_FIX_COL_X2800},
        {"fighter_bank.col", 10, 3, 0x80, 2, 0, 4096},
    };
    for (auto &c : colour) {
        // The braces make a string of exactly five chars, zeros included. The casts are needed
        // because a uint8_t would be a narrowing conversion here; 0x80 keeps its bit pattern.
        std::string head = {(char)c.type, (char)c.row, (char)c.side_flags, (char)c.fighter, (char)c.colour};
        seed("color", c.name, head + ks_fix_color_file(c.bytes, c.type));
    }
}

// Every datagram type of the two-player protocol, and the malformed kinds;
// the harness ends each input with a byte choosing the session's state.
static void net_seeds(void) {
    uint8_t pad[12] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 0, 0, 0};
    uint8_t save[520] = {}, dir[72] = {};
    ks_fix_net_record rec;
    rec.buttons = 0x12;
    rec.lx = -0.5f;
    ks_fix_net_trailer t;
    t.ack = 705;
    t.run_frame = 712;
    t.hash_frame = 690;
    t.hash = 0x1234;
    t.echo = 99;
    struct {
        const char *name;
        ks_fix_datagram d;
        uint8_t state;
    } seeds[] = {
        {"hello", ks_fix_net_hello(7, 0x1234, 1, pad), 0},
        {"hello_cookie", ks_fix_net_hello_cookie(7, 0x1234, 1, pad, 0), 0x20},
        {"cookie", ks_fix_net_cookie(7, 0x1234), 1},
        {"welcome", ks_fix_net_welcome(7, 2, 1, save, dir), 1},
        {"refusal", ks_fix_net_refusal(7, 2), 1},
        {"refusal9", ks_fix_net_refusal(7, -1), 1},
        {"input", ks_fix_net_input(7, 706, {rec, rec, rec}, t), 2},
        {"input0", ks_fix_net_input(7, 706, {}, t), 2},
        {"leave", ks_fix_net_leave(7), 2},
        {"short", ks_fix_net_malformed(KS_FIX_NET_SHORT, 7), 2},
        {"count41", ks_fix_net_malformed(KS_FIX_NET_INPUT_COUNT41, 7), 2},
    };
    for (auto &s : seeds) {
        // A copy, so that the state byte is added to the seed alone and the table's datagram stays
        // as built.
        ks_fix_datagram d = s.d;
        d.push_back(s.state);
        seed("net", std::string(s.name) + ".bin", std::string(d.begin(), d.end()));
    }
}

// Steps for the playing session: side and delay, then ticks and datagrams
// (see fuzz_net_play.cpp): a match fed its peer's input, with a wrong
// prediction, a hash, a forged trailer and a leave among them.
static void net_play_seeds(void) {
    // A datagram step is the byte 2, the length with its low byte first, then the data. A length
    // of 300 is written as 0x2C 0x01, and two bytes limit a datagram to 65535.
    auto datagram = [](std::string *out, const ks_fix_datagram &d) {
        out->push_back((char)2);  // magic and session id put right
        out->push_back((char)(d.size() & 0xFF));
        out->push_back((char)(d.size() >> 8));
        out->append(d.begin(), d.end());
    };
    auto input = [](int32_t first, int n, int32_t ack, int32_t run, int32_t hash_frame, uint16_t buttons) {
        std::vector<ks_fix_net_record> recs((size_t)n);
        for (ks_fix_net_record &r : recs) r.buttons = buttons;
        ks_fix_net_trailer t;
        t.ack = ack;
        t.run_frame = run;
        t.hash_frame = hash_frame;
        return ks_fix_net_input(0, first, recs, t);
    };
    std::string match = {1, 2, (char)1};  // the host, delay 2, the prologue
    // Twenty datagrams of three frames cover 701 to 760 without a gap. The button change needs f
    // to land exactly on 731, which it does on the eleventh pass; another start or step could skip
    // it and lose the wrong prediction.
    for (int f = 701; f < 760; f += 3) {
        datagram(&match, input(f, 3, 702, f + 2, 0, f == 731 ? 1 : 0));
        // The low bit marks a tick step and the bits above it hold the count less one: 1 | 2 << 1
        // is 5 for three ticks, and the 1 | 7 << 1 used below is 15 for eight.
        match += (char)(1 | 2 << 1);  // three ticks
    }
    seed("net_play", "match.bin", match);
    std::string forged = match;
    // Acknowledged and run frame are the largest int32_t and the hash frame lies 37 below it, so
    // sums made with them come close to overflowing.
    datagram(&forged, input(760, 1, 0x7fffffff, 0x7fffffff, 2147483610, 0));
    forged += (char)(1 | 7 << 1);
    seed("net_play", "forged.bin", forged);
    std::string hashed = match;
    datagram(&hashed, input(760, 1, 702, 760, 750, 0));
    hashed += (char)(1 | 7 << 1);
    datagram(&hashed, ks_fix_net_leave(0));
    seed("net_play", "hashed_leave.bin", hashed);
    // Side 0 and delay 0, then two tick steps and no datagram, so this side runs without hearing
    // from its peer.
    seed("net_play", "joiner_silent.bin", std::string({0, 0, (char)(1 | 7 << 1), (char)(1 | 7 << 1)}));
}

// Lobby announcements of both lengths and the ignored kinds, and answers to
// the lobby's questions; each input starts with the sender's address and a
// byte choosing its port, whether the own address is known and whether the
// datagram is an answer.
static void lobby_seeds(void) {
    const uint8_t named[4] = {10, 1, 2, 3}, other[4] = {192, 168, 0, 9}, loop[4] = {127, 0, 0, 1};
    const uint8_t none[4] = {0, 0, 0, 0};
    struct {
        const char *name;
        const uint8_t *sender;
        uint8_t choice;
        ks_fix_datagram d;
    } seeds[] = {
        {"short", other, 8, ks_fix_net_announce(33133)},
        {"port4000", other, 0, ks_fix_net_announce(4000)},
        {"named", loop, 0, ks_fix_net_announce(4000, named)},
        {"zero", other, 0, ks_fix_net_announce(33133, none)},
        {"own", other, 2, ks_fix_net_announce(33133, named)},
        {"loopback", loop, 1, ks_fix_net_announce(33133)},
        {"magic", other, 0, ks_fix_net_announce(33133, nullptr, 0x504E3557u)},
        {"refusal", other, 5, ks_fix_net_refusal(0x5eed, 2)},
        {"cookie", other, 5, ks_fix_net_cookie(0x5eed, 7)},
    };
    for (auto &s : seeds) {
        std::string in((const char *)s.sender, 4);
        in.push_back((char)s.choice);
        in.append(s.d.begin(), s.d.end());
        seed("lobby", std::string(s.name) + ".bin", in);
    }
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    s_root = argv[1];
    ks_fix_mkdirs(s_root);
    // The scratch file lies beside the harness folders, not in one of them, so it cannot be taken
    // for a seed.
    std::string scratch = s_root + "/.scratch";
    sound_seeds();
    cue_seeds();
    import_seeds(scratch);
    store_seeds(scratch);
    stage_seeds();
    lobby_seeds();
    session_seeds();
    chardata_seeds();
    picture_seeds();
    background_seeds();
    net_seeds();
    net_play_seeds();
    if (s_failed) fprintf(stderr, "fuzz_seeds: a seed could not be written\n");
    return s_failed;
}
