// The change of round on the whole game library: the manager's next-round
// step, the screen switch and its gauge stop, the restart of the fighters.
#include "player_fixture.h"

#include "Game.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "fight_loop.h"
#include "spgauge.h"

namespace {

// The battle frame without its drawing: the fighters, the manager, the
// gauge display while the cockpit is shown, the hit check.
void battle_frame(void) {
    if (Game_pause == 0) Game_timer += 1;
    Player_control();
    Game_Management();
    if (Disp_Cockpit) spgauge_cont_main();
    hit_check_main_process();
}

class RoundChange : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(fight_loop_setup()); }
    // The manager, the switch and the gauge display left as a fight finds
    // them, for the tests after.
    void TearDown() override {
        memset(C_No, 0, sizeof C_No);
        memset(G_No, 0, sizeof G_No);
        memset(Suicide, 0, sizeof Suicide);
        Stop_SG = Exec_Wipe = 0;
        Old_Stop_SG = Exec_Wipe_F = 0;
        Game_pause = 0;
        Disp_Cockpit = 0;
    }
};

TEST_F(RoundChange, TimedArtRunningAtTheSwitchGivesBackTheUnitsItFound) {
    for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
    ASSERT_EQ(pcon_rno[0], 1);
    plw[0].spmv_ng_flag2 |= 0x60000; // the stock carries over
    Disp_Cockpit = 1;
    spgauge_cont_init();
    SA_WORK *sa = &super_arts[0];
    sa->gt2 = 1;
    sa->store = 0;
    sa->dtm = 0x10000;
    sa->sa_rno = 2;
    sa->sa_rno2 = 2;
    sa->ok = -1;
    sa->gauge.s.h = 100;
    sa->bacckup_g_h = 20;
    spg_dat[0].time = 1;
    // The manager's next-round step: pause, the screen switch, the restart.
    C_No[0] = 8;
    C_No[1] = 1;
    C_Timer = 1;
    int f = 0;
    while (G_No[2] != 5 && f++ < 200) battle_frame();
    ASSERT_EQ(G_No[2], 5);
    // What the restart step does to the fighters: their records cleared, so
    // each starts again from its round set-up.
    Suicide[0] = 1;
    Game_pause = 0;
    memset(pcon_rno, 0, sizeof pcon_rno);
    pcon_rno[1] = 2;
    for (int s = 0; s < 2; s++) memset(plw[s].wu.routine_no, 0, sizeof plw[s].wu.routine_no);
    for (int i = 0; i < 4; i++) battle_frame();
    EXPECT_EQ(sa->sa_rno, 0);
    EXPECT_EQ(sa->gauge.s.h, 20);
}

}  // namespace
