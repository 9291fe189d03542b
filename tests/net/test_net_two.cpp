// Two fake-game programs play one network game through the test relay, over
// links of every kind, with forged and malformed datagrams injected: both
// logs agree frame by frame, in every row, and each program ignored exactly
// what was injected into it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "net_two_support.h"
#include "support/ks_test_relay.h"
#include "support/ks_test_run.h"

TEST(NetTwo, LinksOfEveryKind) {
    struct row {
        const char *what;
        ks_relay_link link;
        const char *lag;
        // Inputs arrive later than their frames, so both programs must run
        // ahead and roll back. Under loss alone the next datagram's repeated
        // inputs often arrive before the frame needs them, more so on a busy
        // machine where frames run slowly: there the loss is checked instead.
        bool rollbacks;
    } rows[] = {
        {"perfect", {}, nullptr, false},
        {"loss 10", {10, 0, 0, 0}, nullptr, false},
        {"KS_NET_LAG 200", {}, "200", true},
        {"delay 0-200 ms", {0, 0, 200, 0}, nullptr, true},
        {"5 % duplicates", {0, 0, 0, 5}, nullptr, false},
    };
    std::map<int, uint32_t> first_row;
    for (const row &r : rows) {
        SCOPED_TRACE(r.what);
        net_two_setup s;
        s.link = r.link;
        s.lag = r.lag ? r.lag : "";
        s.frames = 2000;
        net_two_result out = net_two_run(KS_NET_FAKE_NET_PROGRAM, s, {});
        net_two_expect(out);
        if (r.rollbacks) {
            EXPECT_GT(out.host_counts.rollbacks + out.joiner_counts.rollbacks, 0u);
        }
        if (r.link.loss_pct) {
            EXPECT_GT(out.relay.lost[0], 0u);
            EXPECT_GT(out.relay.lost[1], 0u);
        }
        // Fuzz input does not depend on timing: every row plays one game.
        for (auto &f : out.agreed)
            if (first_row.count(f.first)) {
                EXPECT_EQ(first_row[f.first], f.second) << "frame " << f.first;
            } else {
                first_row[f.first] = f.second;
            }
    }
}

// One input packet from each program's peer address in the middle of the
// match, with a trailer claiming frame 2^31 - 1 as acknowledged and run and
// 2147483610 as hashed: counted as malformed, and both stay in step to the end.
TEST(NetTwo, ForgedTrailerMidMatch) {
    net_two_setup s;
    s.forge_trailer_at_frame = 1200;
    net_two_result out = net_two_run(KS_NET_FAKE_NET_PROGRAM, s, {}, "net_two_forged");
    net_two_expect(out);
    EXPECT_GE(out.relay.malformed[0], 1u);
    EXPECT_GE(out.relay.malformed[1], 1u);
}

// A stranger's hellos to a waiting host (through a relay of its own, which
// counts the bytes): the host sends it at most four times what it sent, and
// the real joiner, starting later, plays the whole match.
TEST(NetTwo, HellosFromAnAddressThatNeverAnswers) {
    net_two_setup s;
    s.stranger_hellos = true;
    s.joiner_delay_s = 4;
    net_two_result out = net_two_run(KS_NET_FAKE_NET_PROGRAM, s, {}, "net_two_stranger");
    printf("net: the stranger sent %llu bytes and got %llu\n", (unsigned long long)out.stranger.bytes[KS_RELAY_TO_HOST],
           (unsigned long long)out.stranger.bytes[KS_RELAY_TO_JOINER]);
    EXPECT_EQ(out.stranger.bytes[KS_RELAY_TO_HOST], 3u * 27u);
    EXPECT_LE(out.stranger.bytes[KS_RELAY_TO_JOINER], 4 * out.stranger.bytes[KS_RELAY_TO_HOST]);
    net_two_expect(out);
}

// A flood from another address while the match runs: both stay in step and
// play to the end. The frame rates with and without it are printed (a
// measurement, not a limit: the machine's load decides them).
TEST(NetTwo, FloodFromAnotherAddress) {
    double rates[2][2];
    for (int flooded = 0; flooded < 2; flooded++) {
        SCOPED_TRACE(flooded ? "flooded" : "quiet");
        net_two_setup s;
        s.flood_per_s = flooded ? 190000 : 0;
        net_two_result out = net_two_run(KS_NET_FAKE_NET_PROGRAM, s, {}, "net_two_flood");
        net_two_expect(out);
        net_two_rates(out, s.frames, rates[flooded]);
        if (flooded) {
            printf("net: flood of %llu datagrams in %.1f s (%.0f a second)\n", (unsigned long long)out.flood_sent,
                   out.flood_seconds, out.flood_seconds > 0 ? (double)out.flood_sent / out.flood_seconds : 0.0);
            EXPECT_GT(out.flood_sent, 0u);
        }
    }
    printf("net: frames a second, host and joiner: %.1f and %.1f quiet, %.1f and %.1f flooded\n", rates[0][0],
           rates[0][1], rates[1][0], rates[1][1]);
}

// Both games come back to the main menu at frame 1200 (the versus result's
// exit): each side ends the game there, the first to hold the other's input
// of that frame first, and both say the game is over, also the one whose
// peer's leave arrives before its own check.
TEST(NetTwo, BothBackAtTheMenuAreToldTheGameIsOver) {
    net_two_setup s;
    s.frames = 3000;  // a limit the game does not reach: ending earlier exits with status 2
    s.inject_for_ms = 0;
    net_two_result out = net_two_run(KS_NET_FAKE_NET_PROGRAM, s, {"KS_FAKE_MENU=1200"}, "net_two_menu");
    std::string why = "host:\n" + out.host.err + "\njoiner:\n" + out.joiner.err;
    for (const ks_run_result *r : {&out.host, &out.joiner}) {
        EXPECT_TRUE(r->exited && r->status == 2) << why;
        EXPECT_NE(r->err.find("net: The network game is over.\n"), std::string::npos) << why;
        EXPECT_EQ(r->err.find("The other player left the game."), std::string::npos) << why;
    }
}
