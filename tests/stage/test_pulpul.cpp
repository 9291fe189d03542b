// Pad vibration: request scripts, the motor gate, the side-to-port mapping and
// the screen quake.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "menu.h"
#include "host/ks_system.h"
#include "sa_fakes.h"

namespace {

using calls = std::vector<std::string>;

// Side 1's player on port 2, a gamepad there, vibration selected and allowed.
class PulPul : public ::testing::Test {
  protected:
    void SetUp() override {
        sa_fakes_reset();
        memset(ppwork, 0, sizeof ppwork);  // a stop's mark is not the set-up's to clear
        init_pulpul_work();
        pp_operator_check_flag(0);
        pulpul_scene = 1;
        vib_sel[0] = vib_sel[1] = 1;
        save_w[0].Pad_Infor[0].Vibration = save_w[0].Pad_Infor[1].Vibration = 1;
        mpp_w.xb_player_port[1] = 2;
        sa_pad_present(2, 1);
        move_pulpul_work(); // the device check
        g_sa_calls.clear();
    }
    // Runs n frames; returns the motor calls, each prefixed with its frame.
    calls run(int n) {
        calls out;
        for (int f = 0; f < n; f++) {
            g_sa_calls.clear();
            move_pulpul_work();
            for (const std::string &c : sa_calls_with("xb_PADSetVibration")) {
                out.push_back(std::to_string(f) + ": " + c);
            }
        }
        return out;
    }
};

TEST_F(PulPul, QuakeRequestRunsItsStepThenIdleThenEnds) {
    pulpul_request(1, 40);
    EXPECT_EQ(vib_req[1][0], 40);
    calls got = run(40);
    // Step {39, 12} lasts 22 frames after its start, the idle step 10.
    EXPECT_EQ(got, (calls{"0: xb_PADSetVibration 2 3 240", "23: xb_PADSetVibration 2 0 0",
                          "34: xb_PADSetVibration 2 0 0"}));
    EXPECT_EQ(vib_req[1][0], 0);
    EXPECT_EQ(ppwork[1].p[0].rno[0], 0);
}

// The button page's confirmation of a pad's vibration switched on, as the
// menu starts it: the motors run for a short while at some strength, then
// stop.
TEST_F(PulPul, ButtonPageConfirmationMovesTheMotorsBriefly) {
    g_sa_menu_task = 1;
    save_w[0].Pad_Infor[1].Vibration = 0;  // not yet stored: the menu lets it through
    pp_vib_on(1, &pulreq[Menu_Vib_Request]);
    calls got = run(60);
    ASSERT_GE(got.size(), 2u);
    int strength = -1, on = -1, off = -1;
    ASSERT_EQ(sscanf(got[0].c_str(), "%d: xb_PADSetVibration 2 %d", &on, &strength), 2);
    EXPECT_GT(strength, 0);
    ASSERT_EQ(sscanf(got[1].c_str(), "%d: xb_PADSetVibration 2 0", &off), 1);
    EXPECT_GT(off - on, 5);
    EXPECT_LT(off - on, 40);
    EXPECT_EQ(got.back().find(" 0 0"), got.back().size() - 4);
}

TEST_F(PulPul, NothingWithoutSelectionOrDevice) {
    vib_sel[1] = 0;
    pulpul_request(1, 40);
    EXPECT_EQ(vib_req[1][0], 0);
    EXPECT_TRUE(run(30).empty());

    // Side 0 has no player port: it never finds a device and sends nothing.
    pulpul_request(0, 40);
    EXPECT_EQ(ppwork[0].ok_dev, 0);
    EXPECT_TRUE(run(30).empty());

    // A pad without motors on side 1's port, and a pad whose record still
    // names a gamepad after its connection went.
    for (int gone : {0, 1}) {
        vib_sel[1] = 1;
        sa_pad_present(2, 1);
        run(1);
        ASSERT_EQ(ppwork[1].ok_dev, 1) << gone;
        if (gone) sa_pad_disconnected(2);
        else sa_pad_present(2, 0);
        run(1);
        EXPECT_EQ(ppwork[1].ok_dev, 0) << gone;
        pulpul_request(1, 40);
        EXPECT_TRUE(run(30).empty()) << gone;
    }
}

TEST_F(PulPul, SideSendsToItsPlayersPort) {
    mpp_w.xb_player_port[0] = 1;
    sa_pad_present(1, 1);
    run(1);
    pulpul_request(0, 36); // pulpara 35, power 1
    pulpul_request(1, 44); // pulpara 43, power 6
    calls got = run(1);
    EXPECT_EQ(got, (calls{"0: xb_PADSetVibration 1 2 240", "0: xb_PADSetVibration 2 7 240"}));
}

TEST_F(PulPul, OutputGate) {
    struct Case {
        const char *name;
        u8 option, opck, cpu, scene, menu, test;
        bool sends;
    } cases[] = {
        {"all allowed", 1, 0, 0, 1, 0, 0, true},
        {"vibration option off", 0, 0, 0, 1, 0, 0, false},
        {"CPU side while checked", 1, 1, 1, 1, 0, 0, false},
        {"CPU side unchecked", 1, 0, 1, 1, 0, 0, true},
        {"human side while checked", 1, 1, 0, 1, 0, 0, true},
        {"outside a battle scene", 1, 0, 0, 0, 0, 0, false},
        {"menu task runs", 0, 1, 1, 0, 1, 0, true},
        {"test switch", 0, 1, 1, 0, 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        save_w[0].Pad_Infor[1].Vibration = c.option;
        pp_operator_check_flag(c.opck);
        plw[1].wu.operator_ = c.cpu ? 0 : 1;
        pulpul_scene = c.scene;
        g_sa_menu_task = c.menu;
        test_flag = c.test;
        pulpul_request(1, 40);
        EXPECT_EQ(run(1).size(), c.sends ? 1u : 0u);
    }
}

TEST_F(PulPul, QuakeStrengthPicksRequest) {
    struct Case {
        s16 ix, req;
    } cases[] = {{0, 40}, {1, 40}, {2, 40}, {3, 41}, {31, 44}, {32, 44}, {40, 44}, {-5, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ix);
        vib_req[0][0] = vib_req[1][0] = 0;
        pp_screen_quake(c.ix);
        EXPECT_EQ(vib_req[0][0], c.req);
        EXPECT_EQ(vib_req[1][0], c.req);
    }
}

TEST_F(PulPul, EventHooksPickRequestsByClass) {
    PLW *wk = &plw[1];
    wk->wu.kind_of_waza = 0x08; // bits 1..4 = 4: class 3
    pp_pulpara_hit(&wk->wu);
    EXPECT_EQ(vib_req[1][0], 38);
    wk->wu.dm_kind_of_waza = 0x1e; // class 5
    pp_pulpara_guard(&wk->wu);
    EXPECT_EQ(vib_req[1][0], 30);
    pp_pulpara_remake_dm_all(&wk->wu);
    EXPECT_EQ(vib_req[1][0], 26);
    // A parry of a fighter's attack shakes the attacker's pad too.
    wk->wu.dm_work_id = 1;
    pp_pulpara_blocking(&wk->wu);
    EXPECT_EQ(vib_req[1][0], 32);
    EXPECT_EQ(vib_req[0][0], 33);
    pp_pulpara_zemravsatsu(&wk->wu);
    EXPECT_EQ(vib_req[1][0], 46);
    EXPECT_EQ(vib_req[0][0], 47);
    EXPECT_EQ(pp_conv_kow(0x20), 6);
    EXPECT_EQ(pp_conv_kow(0x40), 7);
    EXPECT_EQ(pp_conv_kow(0x02), 1);
}

TEST_F(PulPul, NewRequestReplacesRunningScript) {
    pulpul_request(1, 44);
    run(5);
    pulpul_request(1, 36);
    calls got = run(1);
    EXPECT_EQ(got, (calls{"0: xb_PADSetVibration 2 2 240"}));
    EXPECT_EQ(vib_req[1][0], 36);
}

TEST_F(PulPul, LoopingRequestStaysOnChannelOne) {
    pulpul_request(1, 50);
    EXPECT_EQ(vib_req[1][1], 50);
    EXPECT_EQ(vib_req[1][0], 0);
    EXPECT_TRUE(run(400).empty());
}

TEST_F(PulPul, StopIdlesARunningPadAndWaitsTwice) {
    pulpul_request(1, 44);
    run(3);
    g_sa_calls.clear();
    pulpul_stop();
    EXPECT_EQ(g_sa_calls, (calls{"waitVsyncDummy", "xb_PADSetVibration 2 0 0", "waitVsyncDummy"}));
    EXPECT_EQ(ppwork[1].inStop, 4);
    EXPECT_EQ(ppwork[1].ok_dev, 0);
    EXPECT_EQ(ppwork[0].inStop, 0);
}

TEST_F(PulPul, RequestAgainRestartsChannelZero) {
    vib_req[1][0] = 41;
    pulpul_request_again();
    EXPECT_EQ(run(1), (calls{"0: xb_PADSetVibration 2 4 240"}));
}

// Every request's script only names motor settings that exist and either ends
// or jumps back inside itself; the event requests run one step then idle.
TEST(PulPulTables, ScriptsAreWellFormed) {
    for (int r = 0; r < 51; r++) {
        SCOPED_TRACE(r);
        const PPWORK_SUB_SUB *s = pulreq[r].adrs;
        ASSERT_NE(s, nullptr);
        int k = 0;
        for (; k < 16 && s[k].ix > 0; k++) {
            EXPECT_LT(s[k].ix, 54);
        }
        ASSERT_LT(k, 16);
        if (s[k].ix == -1) {
            EXPECT_LT(s[k].timer, k);
            EXPECT_EQ(r, 50);
        } else {
            EXPECT_EQ(s[k].ix, 0);
        }
        bool channel1 = (r == 2) || (r >= 4 && r <= 23) || r == 50;
        EXPECT_EQ(pulreq[r].prio, channel1 ? 1 : 0);
        if (r >= 24 && r <= 48) {
            EXPECT_EQ(s[k - 1].ix, 1);
            EXPECT_EQ(s[k - 1].timer, 0);
        }
    }
    for (int r = 24; r <= 44; r++) {
        EXPECT_EQ(pulreq[r].adrs[0].ix, r - 1);
    }
    EXPECT_EQ(pulpara[1].power, 0);
    for (int i = 2; i <= 48; i++) {
        SCOPED_TRACE(i);
        EXPECT_NE(pulpara[i].unit, 0);
        EXPECT_GE(pulpara[i].power, 1);
        EXPECT_LE(pulpara[i].power, 7);
    }
    for (int i = 49; i <= 53; i++) {
        EXPECT_EQ(pulpara[i].unit, 0);
    }
    EXPECT_EQ(pulpara[39].power, 2);
    EXPECT_EQ(pulpara[43].power, 6);
    EXPECT_EQ(pulpara[45].flag, 128);
    for (int i = 0; i < 16; i++) {
        EXPECT_LE(dokidoki_ix_change_table[i], 5);
        if (i > 0) {
            EXPECT_GE(dokidoki_ix_change_table[i], dokidoki_ix_change_table[i - 1]);
        }
    }
    for (int i = 1; i < 11; i++) {
        EXPECT_GE(comm_quay_pulpul[i], comm_quay_pulpul[i - 1]);
    }
}

// The values the console's data fixes: every motor strength, the idle and
// strong entries, and each event request's one step.
TEST(PulPulTables, StrengthsAndEventStepsAsGiven) {
    const s8 power[54] = {0, 0, 7, 1, 1, 1, 1, 2, 1, 2, 1, 3, 2, 4, 2, 5, 3, 6, 3, 7, 4, 7, 5,
                          1, 3, 5, 7, 1, 2, 3, 4, 3, 6, 5, 7, 1, 2, 3, 4, 2, 3, 4, 5, 6, 7, 7, 5, 7, 1,
                          0, 0, 0, 0, 0};
    for (int i = 0; i < 54; i++) {
        EXPECT_EQ(pulpara[i].power, power[i]) << i;
        EXPECT_EQ(pulpara[i].flag, i == 45 ? 128 : 0) << i;
    }
    EXPECT_EQ(pulpara[0].unit, 0);
    EXPECT_EQ(pulpara[1].unit, 3);
    EXPECT_EQ(pulpara[2].unit, 3);
    const s16 first_timer[25] = {6, 10, 16, 24, 2, 6, 14, 18, 8, 18, 6, 8, 5, 8, 16, 24, 12, 20, 28, 40, 60, 20, 70, 70, 12};
    const s16 first_ix[25] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46, 47, 48};
    for (int r = 24; r <= 48; r++) {
        EXPECT_EQ(pulreq[r].adrs[0].ix, first_ix[r - 24]) << r;
        EXPECT_EQ(pulreq[r].adrs[0].timer, first_timer[r - 24]) << r;
    }
    EXPECT_EQ(pulreq[45].adrs[1].ix, 45);
    EXPECT_EQ(pulreq[45].adrs[1].timer, 70);
    const s16 hit[6] = {36, 37, 38, 38, 37, 38}, guard[6] = {28, 29, 30, 30, 29, 30}, dm[6] = {24, 25, 26, 26, 25, 26};
    for (int c = 0; c < 6; c++) {
        EXPECT_EQ(pp_hit_shock[c], hit[c]) << c;
        EXPECT_EQ(pp_guard_shock[c], guard[c]) << c;
        EXPECT_EQ(pp_dm_shock[c], dm[c]) << c;
    }
    const u16 quake[11] = {40, 41, 41, 42, 42, 42, 43, 43, 43, 43, 44};
    const s8 classes[16] = {0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    for (int i = 0; i < 11; i++) EXPECT_EQ(comm_quay_pulpul[i], quake[i]) << i;
    for (int i = 0; i < 16; i++) EXPECT_EQ(dokidoki_ix_change_table[i], classes[i]) << i;
}

} // namespace
