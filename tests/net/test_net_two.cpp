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
