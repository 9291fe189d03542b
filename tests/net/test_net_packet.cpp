// The protocol's datagrams against an encoder of the fixtures' own: layouts,
// the packed record, the identity, the hash frame and the length rules.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <vector>

#include "fixtures/ks_fix_net.h"
#include "ks_fnv.h"
#include "ks_input.h"
#include "net/ks_packet.h"
#include "net/ks_siphash.h"

// The copy ends at p.len, so comparing the result with a fixture datagram checks length and
// contents together, and bytes of the buffer past len play no part.
static std::vector<uint8_t> bytes_of(const packet_buffer &p) { return std::vector<uint8_t>(p.data, p.data + p.len); }

// The memset clears padding and reserved bytes as well as the named fields. The whole-struct
// memcmp at the end of RecordsPackBitForBit depends on this.
static pad_record neutral_pad(void) {
    pad_record p;
    memset(&p, 0, sizeof p);
    p.connected = 1;
    return p;
}

TEST(NetPacket, FixedTypesMatchTheLayout) {
    uint8_t pad[12] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 0xa, 0xb, 0xc};
    uint8_t save[520], dir[72];
    // The two fills differ so that a shifted or swapped block shows: save ends with 49 (519 * 7
    // modulo 256) and dir starts with 100.
    for (int i = 0; i < 520; i++) save[i] = (uint8_t)(i * 7);
    for (int i = 0; i < 72; i++) dir[i] = (uint8_t)(i + 100);
    packet_buffer p;
    net_build_hello(&p, 0xA1B2C3D4u, 0x11223344u, pad, nullptr);
    EXPECT_EQ(p.len, 27);
    EXPECT_EQ(bytes_of(p), ks_fix_net_hello(0xA1B2C3D4u, 0x11223344u, 1, pad));
    // This compares with bytes spelled out by hand, apart from the fixture encoder: the magic,
    // type 1, then the session 0xA1B2C3D4 with its low byte first. These nine bytes begin the
    // datagram, and a leave consists of nothing more.
    EXPECT_EQ(memcmp(p.data, "V5NP\x01\xD4\xC3\xB2\xA1", 9), 0);
    uint32_t cookie = 0x0BADF00Du;
    // A non-null cookie pointer appends four bytes to the same hello, 27 + 4 = 31; the null passed
    // above leaves them out.
    net_build_hello(&p, 0xA1B2C3D4u, 0x11223344u, pad, &cookie);
    EXPECT_EQ(p.len, 31);
    EXPECT_EQ(bytes_of(p), ks_fix_net_hello_cookie(0xA1B2C3D4u, 0x11223344u, 1, pad, cookie));
    net_build_cookie(&p, 7, cookie);
    EXPECT_EQ(p.len, 13);
    EXPECT_EQ(bytes_of(p), ks_fix_net_cookie(7, cookie));
    net_build_welcome(&p, 7, 3, 1, save, dir);
    // 9 bytes of header, one each for the values 3 and 1, then 520 of save and 72 of dir: 9 + 2 +
    // 592 = 603.
    EXPECT_EQ(p.len, 603);
    EXPECT_EQ(bytes_of(p), ks_fix_net_welcome(7, 3, 1, save, dir));
    net_build_refusal(&p, 7, 2);
    EXPECT_EQ(p.len, 10);
    EXPECT_EQ(bytes_of(p), ks_fix_net_refusal(7, 2));
    net_build_leave(&p, 7);
    EXPECT_EQ(p.len, 9);
    EXPECT_EQ(bytes_of(p), ks_fix_net_leave(7));
}

TEST(NetPacket, InputRecordsAndTrailer) {
    pad_record ring[NET_RING];
    // Buttons, one analog byte, lx and ry all depend on the slot number, so a record taken from
    // the wrong slot changes the encoded bytes. Dividing by 256 and 512 keeps the floats exact.
    for (int i = 0; i < NET_RING; i++) {
        ring[i] = neutral_pad();
        ring[i].buttons = (uint16_t)(i * 0x101);
        ring[i].analog[i % 8] = (uint8_t)i;
        ring[i].lx = (float)i / 256.0f;
        ring[i].ry = -(float)i / 512.0f;
    }
    net_trailer t = {1000, 1002, 990, 0xdeadbeefu, 12345u | 1u, 777};
    ks_fix_net_trailer ft;
    ft.ack = 1000;
    ft.run_frame = 1002;
    ft.hash_frame = 990;
    ft.hash = 0xdeadbeefu;
    ft.send_time = 12345u | 1u;
    ft.echo = 777;
    // 0 gives a datagram with a trailer and no records, 1 stays at slot 250, and 40 runs on to
    // frame 289, which wraps to the ring's start.
    for (int count : {0, 1, 40}) {
        // Frames across the ring's end: 250 .. 250 + count - 1.
        std::vector<ks_fix_net_record> recs;
        for (int i = 0; i < count; i++) {
            const pad_record &r = ring[(250 + i) % NET_RING];
            ks_fix_net_record f;
            f.connected = 1;
            f.buttons = r.buttons;
            memcpy(f.analog, r.analog, 8);
            f.lx = r.lx, f.ly = r.ly, f.rx = r.rx, f.ry = r.ry;
            recs.push_back(f);
        }
        packet_buffer p;
        net_build_input(&p, 99, 250, count, ring, &t);
        // A record packs to 27 bytes: 1 for connected, 2 for buttons, 8 analog and 16 for four
        // floats. The other 38 are 9 of header, 4 for the first frame, 1 for the count and 24 of
        // trailer.
        EXPECT_EQ(p.len, 38 + 27 * count);
        EXPECT_EQ(bytes_of(p), ks_fix_net_input(99, 250, recs, ft)) << count;
        net_packet in;
        ASSERT_EQ(net_packet_read(p.data, (size_t)p.len, &in), 0);
        EXPECT_EQ(in.type, NET_INPUT);
        EXPECT_EQ(in.first, 250);
        EXPECT_EQ(in.count, count);
        EXPECT_EQ(in.trailer.ack, 1000);
        EXPECT_EQ(in.trailer.hash_frame, 990);
        EXPECT_EQ(in.trailer.hash, 0xdeadbeefu);
        EXPECT_EQ(in.trailer.echo, 777u);
    }
    EXPECT_EQ(38 + 27 * 40, 1118);
}

// The expected h is the smaller of the two counts rounded down to a multiple of 30: 720 and 709
// give 690, which is 23 * 30. A smaller count below 30, negative ones included, gives 0.
TEST(NetPacket, HashFrameWaitsForBothCounts) {
    struct {
        int32_t a, b, h;
    } cases[] = {{0, 0, 0}, {29, 500, 0}, {500, 29, 0}, {30, 30, 30}, {59, 61, 30}, {720, 709, 690}, {-5, 90, 0}};
    for (auto &c : cases) EXPECT_EQ(net_hash_frame(c.a, c.b), c.h) << c.a << " " << c.b;
}

TEST(NetPacket, RecordsPackBitForBit) {
    pad_record a = neutral_pad(), b = neutral_pad();
    // The two zeros are equal under ==, so only a comparison of bits tells these records apart.
    a.lx = -0.0f;
    b.lx = +0.0f;
    EXPECT_FALSE(net_record_same(&a, &b));
    // The next float below -0.0f is the smallest negative subnormal, which differs from it in the
    // lowest bit alone.
    b.lx = nextafterf(-0.0f, -1.0f);
    EXPECT_FALSE(net_record_same(&a, &b));
    // The connected word packs to 1; padding unpacks as 0.
    pad_record c = neutral_pad();
    c.connected = 5;
    c.reserved_14[0] = 9;
    uint8_t packed[NET_RECORD_SIZE];
    net_record_pack(&c, packed);
    EXPECT_EQ(packed[0], 1);
    pad_record back;
    net_record_unpack(packed, &back);
    EXPECT_EQ(back.connected, 1);
    EXPECT_EQ(back.reserved_14[0], 0);
    // The records count as the same although c still holds connected 5 and a reserved byte of 9:
    // what decides is the value that would be sent, not the struct's raw memory.
    EXPECT_TRUE(net_record_same(&back, &c));
    // Every field survives the trip.
    pad_record d = neutral_pad();
    d.buttons = 0xBEEF;
    for (int i = 0; i < 8; i++) d.analog[i] = (uint8_t)(31 * i + 1);
    // 1e-40f is subnormal and would become 0 if flushed on the way. NAN never equals itself, so
    // the check below compares memory instead of fields.
    d.lx = 0.25f, d.ly = -1.0f, d.rx = 1e-40f, d.ry = NAN;
    net_record_pack(&d, packed);
    net_record_unpack(packed, &back);
    EXPECT_EQ(memcmp(&back, &d, sizeof d), 0);
}

TEST(NetPacket, DataIdentity) {
    // The shared step over bytes gives the published FNV-1a 64 values.
    auto bytes = [](const char *s) {
        uint64_t h = KS_FNV_BASIS;
        // The cast keeps a char above 127 from being sign-extended before it is mixed in.
        for (; *s; s++) h = ks_fnv_mix(h, (uint8_t)*s);
        return h;
    };
    EXPECT_EQ(bytes(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(bytes("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(bytes("foobar"), 0x85944171f73967e8ull);
    // The archive identity continued over the version and the two record
    // sizes (1, 520, 72), folded to 32 bits; values worked out apart from the
    // code. 0xb3f4cbb126fd3e53 is the identity of the files tests' two-member
    // archive.
    EXPECT_EQ(net_data_identity(0x0123456789abcdefull), 0x08d1b0f5u);
    EXPECT_EQ(net_data_identity(0xb3f4cbb126fd3e53ull), 0xc8d702b6u);
    EXPECT_NE(net_data_identity(42), net_data_identity(43));
}

TEST(NetPacket, LengthRules) {
    // ok is the return value of net_packet_read, which judges whether the bytes fit the form, not
    // whether the content is acceptable: an unknown type 9 and a count of 41 both pass. Count 41
    // needs 38 + 27 * 41 = 1145 bytes and has them; count 55 needs 1523 and has only 1500.
    struct {
        const char *what;
        ks_fix_datagram d;
        int ok;
    } cases[] = {
        {"8 bytes", ks_fix_net_malformed(KS_FIX_NET_SHORT, 1), -1},
        {"another magic", ks_fix_net_malformed(KS_FIX_NET_OTHER_MAGIC, 1), -1},
        {"count 3 one byte short", ks_fix_net_malformed(KS_FIX_NET_INPUT_SHORT, 1), -1},
        {"count 41 in 1,145 bytes", ks_fix_net_malformed(KS_FIX_NET_INPUT_COUNT41, 1), 0},
        {"count 55 in 1,500 bytes", ks_fix_net_malformed(KS_FIX_NET_INPUT_COUNT55, 1), -1},
        {"type 9, no body", ks_fix_net_malformed(KS_FIX_NET_UNKNOWN_TYPE, 1), 0},
        {"welcome of 602 bytes", ks_fix_net_malformed(KS_FIX_NET_WELCOME_SHORT, 1), -1},
        {"leave", ks_fix_net_leave(1), 0},
        {"refusal of 9 bytes", ks_fix_net_refusal(1, -1), 0},
        {"input with no records", ks_fix_net_input(1, 701, {}, ks_fix_net_trailer()), 0},
        {"input cut before its count",
         [] {
             ks_fix_datagram d = ks_fix_net_input(1, 701, {}, ks_fix_net_trailer());
             // Header and first frame take 9 + 4 = 13 bytes, so the count, at byte 13, is the
             // first one missing.
             d.resize(13);
             return d;
         }(),
         -1},
    };
    for (auto &c : cases) {
        net_packet p;
        EXPECT_EQ(net_packet_read(c.d.data(), c.d.size(), &p), c.ok) << c.what;
    }
    EXPECT_EQ(ks_fix_net_malformed(KS_FIX_NET_INPUT_COUNT41, 1).size(), 1145u);
    net_packet p;
    ks_fix_datagram r9 = ks_fix_net_refusal(1, -1);
    ASSERT_EQ(net_packet_read(r9.data(), r9.size(), &p), 0);
    // A refusal without its reason byte is still accepted, and -1 stands for the absent reason.
    EXPECT_EQ(p.reason, -1);
    ks_fix_datagram r = ks_fix_net_refusal(1, 7);
    r.push_back(3);  // longer than 10: the reason is still byte 9
    ASSERT_EQ(net_packet_read(r.data(), r.size(), &p), 0);
    EXPECT_EQ(p.reason, 7);
}

// The cookie forms: a hello carries one from 31 bytes on (27 to 30 bytes
// carry none); a welcome of exactly 13 bytes is the cookie alone, one of 12
// or of 14 to 602 bytes is malformed.
TEST(NetPacket, CookieForms) {
    uint8_t pad[12] = {};
    ks_fix_datagram h = ks_fix_net_hello_cookie(5, 6, 1, pad, 0x87654321u);
    net_packet p;
    ASSERT_EQ(net_packet_read(h.data(), h.size(), &p), 0);
    EXPECT_TRUE(p.has_cookie);
    EXPECT_EQ(p.cookie, 0x87654321u);
    // At 30 bytes the cookie is incomplete. It is treated as absent and the hello itself stays
    // valid.
    h.pop_back();
    ASSERT_EQ(net_packet_read(h.data(), h.size(), &p), 0);
    EXPECT_TRUE(p.hello_whole);
    EXPECT_FALSE(p.has_cookie);
    ks_fix_datagram c = ks_fix_net_cookie(9, 0x01020304u);
    ASSERT_EQ(net_packet_read(c.data(), c.size(), &p), 0);
    EXPECT_TRUE(p.cookie_only);
    EXPECT_EQ(p.cookie, 0x01020304u);
    EXPECT_EQ(p.session, 9u);
    // 12 and 14 lie on either side of the cookie form's 13 bytes, and 602 is one short of a full
    // welcome.
    for (size_t size : {12u, 14u, 602u}) {
        ks_fix_datagram d = ks_fix_net_welcome(9, 2, 0, nullptr, nullptr);
        d.resize(size);
        EXPECT_EQ(net_packet_read(d.data(), d.size(), &p), -1) << size;
    }
    ks_fix_datagram w = ks_fix_net_welcome(9, 2, 0, nullptr, nullptr);
    ASSERT_EQ(net_packet_read(w.data(), w.size(), &p), 0);
    EXPECT_FALSE(p.cookie_only);
}

// The cookies' keyed hash against the published SipHash-2-4 vectors: key
// 00 01 .. 0f, messages 00 01 .. of every length from 0 to 15.
TEST(NetPacket, CookieHashVectors) {
    uint8_t key[16], msg[16];
    // Key and message share the same bytes, and each case hashes the first size bytes of msg.
    // SipHash works in blocks of 8, so 7, 8 and 15 cover a nearly full last block, an exact block,
    // and a block with 7 bytes left over.
    for (int i = 0; i < 16; i++) key[i] = msg[i] = (uint8_t)i;
    struct {
        size_t size;
        uint64_t hash;
    } cases[] = {{0, 0x726fdb47dd0e0e31ull}, {1, 0x74f839c593dc67fdull}, {7, 0xab0200f58b01d137ull},
                 {8, 0x93f5f5799a932462ull}, {15, 0xa129ca6149be45e5ull}};
    for (auto &c : cases) EXPECT_EQ(ks_siphash24(key, msg, c.size), c.hash) << c.size;
}

TEST(NetPacket, ShortHelloIsNotWhole) {
    uint8_t pad[12] = {};
    ks_fix_datagram h = ks_fix_net_hello(5, 6, 0x0201, pad);
    net_packet p;
    ASSERT_EQ(net_packet_read(h.data(), h.size(), &p), 0);
    EXPECT_TRUE(p.hello_whole);
    EXPECT_EQ(p.version_low, 1);  // only the low byte is compared
    // At 26 bytes the read still returns 0, so a caller has to look at hello_whole before relying
    // on the hello's fields.
    h.pop_back();
    ASSERT_EQ(net_packet_read(h.data(), h.size(), &p), 0);
    EXPECT_FALSE(p.hello_whole);
}

TEST(NetPacket, LongerInputKeepsTrailerAfterRecords) {
    ks_fix_net_record r;
    r.buttons = 0x0102;
    ks_fix_net_trailer t;
    t.ack = 777;
    t.echo = 0x55;
    ks_fix_datagram d = ks_fix_net_input(3, 800, {r, r}, t);
    // The datagram grows from 38 + 2 * 27 = 92 bytes to 192. The trailer must be found from the
    // count, since one measured back from the end would read 0xEE bytes.
    d.insert(d.end(), 100, 0xEE);
    net_packet p;
    ASSERT_EQ(net_packet_read(d.data(), d.size(), &p), 0);
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(p.trailer.ack, 777);
    EXPECT_EQ(p.trailer.echo, 0x55u);
    pad_record u;
    // The second record starts 27 bytes in. The two bytes of 0x0102 differ, so a swapped byte
    // order would show.
    net_record_unpack(p.records + 27, &u);
    EXPECT_EQ(u.buttons, 0x0102);
}
