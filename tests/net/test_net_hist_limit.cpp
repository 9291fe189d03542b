// A rollback over a frame that wrote more pages than the page history's pool
// holds: the real history starts again at that frame, and the rollback that
// needs the frames before it ends the game. The session and driver run over
// the real history and state around a small game of the test's own.
#include <gtest/gtest.h>
#include <string.h>

#include "SYS_sub.h"
#include "fake_game.h"
#include "fake_host.h"
#include "fixtures/ks_fix_net.h"
#include "ks_frame.h"
#include "ks_mem.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_net.h"
#include "net/ks_net_session.h"
#include "net/ks_state.h"
#include "net_peer.h"
#include "store/ks_save_check.h"

KS_GAME _SAVE_W save_w[6];
KS_GAME SystemDir system_dir[6];

enum { BIG_PAGES = KS_HIST_POOL_PAGES + 1 };
static KS_PORT_BSS uint8_t *s_big;
static KS_PORT_BSS uint32_t s_big_frame;  // the frame that writes every page of the block

void ks_game_frame(void) {
    ks_port_frame += 1;
    pad_record pads[4];
    memset(pads, 0, sizeof pads);
    ks_net_pads(pads, 4);
    fake_game_frame(pads[0].buttons | (uint32_t)pads[1].buttons << 16);
    if (ks_port_frame == s_big_frame)
        for (size_t p = 0; p < BIG_PAGES; p++) s_big[p * 4096] += 1;
}

void ks_language_force(int) {}
int ks_language_japanese(void) { return 0; }
int ks_retail_image_ok(void) { return 1; }
uint64_t ks_afs_identity(void) { return 1; }
void ks_input_local(pad_record *out) {
    memset(out, 0, sizeof *out);
    out->connected = 1;
}
void ks_video_wait_frame(void) {}
int ks_save_check_system(const _SAVE_W *) { return 1; }
int ks_save_check_directions(const SystemDir *) { return 1; }

// Under either way of finding the written pages (each test is a process of
// its own, so each starts from a fresh game and arena).
static void rollback_past_a_full_pool(const ks_hist_wtrack_calls *tracking) {
    ks_sys_crash_install(fake_on_crash);  // the program's signal handler, which hands write faults to the history
    ks_hist_track_with(tracking);
    fake_game_init();
    s_big = (uint8_t *)ks_arena_alloc((size_t)BIG_PAGES * 4096, 4096);
    ks_state_boot_save();
    s_big_frame = 702;
    net_peer peer;
    ASSERT_EQ(net_peer_open(&peer), 0);
    ASSERT_EQ(ks_net_join(peer.address.c_str()), 0);
    ks_net_tick();
    std::vector<net_datagram> hellos = net_peer_take(&peer, 1);
    ASSERT_EQ(hellos.size(), 1u);
    peer.to_port = hellos[0].from_port;
    net_peer_send(&peer, ks_fix_net_welcome(peer.session, 2, 0, nullptr, nullptr));
    ks_net_tick();  // the prologue
    ASSERT_EQ(s_n.frame, 700);
    ASSERT_EQ(ks_hist_on(), 1);
    if (!tracking) {
        ASSERT_EQ(ks_hist_tracking(), KS_HIST_BY_FAULTS);
    }
    // The host is at frame 703 but its input has not arrived: 701 .. 703 run
    // on predictions, and 702 writes 8,193 pages.
    ks_fix_net_trailer t;
    t.ack = 700;
    t.run_frame = 703;
    net_peer_send(&peer, ks_fix_net_input(peer.session, 701, {}, t));
    for (int i = 0; i < 3; i++) ks_net_tick();
    ASSERT_EQ(s_n.frame, 703);
    EXPECT_EQ(ks_hist_oldest(), 702) << "the history started again at the frame that filled the pool";
    // The true input of 701 differs from the prediction.
    ks_fix_net_record r;
    r.buttons = 1;
    net_peer_send(&peer, ks_fix_net_input(peer.session, 701, {r, ks_fix_net_record()}, t));
    ks_net_tick();
    EXPECT_EQ(s_n.state, NET_IDLE);
    EXPECT_STREQ(ks_net_status(), "The game could not go back far enough (desync).");
    net_peer_close(&peer);
}

TEST(NetHistory, RollbackPastAFrameThatFilledThePool) { rollback_past_a_full_pool(&ks_hist_system_wtrack); }

// By page faults the pool fills inside the fault handler's copy.
TEST(NetHistory, RollbackPastAFrameThatFilledThePoolByFaults) { rollback_past_a_full_pool(nullptr); }
