// The rollback frame driver: feeds each game frame both pad records (a
// scripted prologue, then the local input a few frames late and the peer's as
// far as it has arrived, else a prediction), sends the local input, runs the
// frames again from the page history when a prediction was wrong, stalls when
// too far ahead, and compares sync hashes with the peer's.
#include <stdio.h>
#include <string.h>

#include "ks_frame.h"
#include "ks_input.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "ks_video.h"
#include "net/ks_hist.h"
#include "net/ks_net_session.h"
#include "net/ks_sync.h"

enum { BACK_BUTTON = 0x20, LEAVE_FRAMES = 120, MAX_PREDICTED = 8, STALL_COOLDOWN = 20 };
// How far past this side's input a peer's reported run frame may lie (a real
// one lies at most MAX_PREDICTED past it).
enum { RUN_FRAME_REACH = 256 };

static KS_PORT_BSS pad_record held;  // the pad KS_NET_FUZZ holds
static KS_PORT_BSS int32_t left;     // further frames it stays
static KS_PORT_BSS uint64_t last;    // time of the last KS_NET_DEBUG line

static pad_record neutral(void) {
    pad_record p;
    memset(&p, 0, sizeof p);
    p.connected = 1;
    return p;
}

static int ring(int64_t frame) { return (int)((uint64_t)frame & (NET_RING - 1)); }

void net_driver_begin(void) {
    s_n.frame = 0;
    s_n.peer_ack = 0;
    s_n.remote_last = 0;
    s_n.rollback_to = 0;
    s_n.peer_frame = 0;
    s_n.peer_hash_frame = 0;
    s_n.told_hash_frame = 0;
    s_n.got_input = 0;
    s_n.menu_frame = 0;
    s_n.leave_frames = 0;
    ks_port_frame = 0;
    pad_record n = neutral();
    for (int i = 0; i < NET_RING; i++) {
        s_n.local[i] = n;
        s_n.remote[i] = n;
        s_n.predicted[i] = 0;
    }
    s_n.local_last = s_n.delay;
}

int ks_net_resim(void) { return s_n.resim; }

void ks_net_at_menu(void) {
    if (s_n.state == NET_PLAYING && (int32_t)ks_port_frame > NET_PROLOGUE && s_n.menu_frame == 0)
        s_n.menu_frame = (int32_t)ks_port_frame;
}

// The prologue's presses: each held for six frames.
struct prologue_press {
    int32_t first;
    int record;
    uint16_t buttons;
    int analog;  // index of the analog value set to 255, or -1
};
static const prologue_press PROLOGUE[] = {
    {300, 0, 0x10, -1}, {420, 0, 0x10, -1}, {440, 1, 0, 2}, {560, 0, 0x02, -1}, {600, 0, 0, 0},
};

static void prologue_pads(pad_record *pads, int32_t f) {
    pads[0] = neutral();
    pads[1] = neutral();
    for (const prologue_press &p : PROLOGUE) {
        if (f < p.first || f > p.first + 5) continue;
        pads[p.record].buttons |= p.buttons;
        if (p.analog >= 0) pads[p.record].analog[p.analog] = 255;
    }
}

int ks_net_pads(pad_record *pads, int n) {
    if (s_n.state != NET_PLAYING || n < 2) return 0;
    memset(pads, 0, sizeof *pads * (size_t)n);
    int32_t f = (int32_t)ks_port_frame;
    int at = ring(f);
    if (f < NET_PROLOGUE) {
        prologue_pads(pads, f);
        s_n.predicted[at] = 0;
        return 1;
    }
    int mine = s_n.is_host ? 0 : 1;
    pads[mine] = s_n.local[at];
    if (s_n.remote_last >= f) {
        pads[1 - mine] = s_n.remote[at];
        s_n.predicted[at] = 0;
    } else {
        pads[1 - mine] = s_n.remote[ring(s_n.remote_last)];
        s_n.prediction[at] = pads[1 - mine];
        s_n.predicted[at] = 1;
    }
    return 1;
}

static void run_frame(void) {
    ks_game_frame();
    s_n.frame = (int32_t)ks_port_frame;
    s_n.hash[ring(s_n.frame)] = ks_sync_hash();
    ks_hist_save(s_n.frame);
}

static pad_record fuzz_pad(void) {
    if (left-- > 0) return held;
    held = neutral();
    s_n.fuzz_seed = s_n.fuzz_seed * 1664525u + 1013904223u;
    uint32_t r = s_n.fuzz_seed;
    held.buttons = (uint16_t)((r >> 8) & 0xF);
    if ((r >> 8) & 0x10) held.analog[(r >> 13) % 6] = 255;
    left = (int32_t)((r >> 17) % 12 + 2);
    return held;
}

// The input packet of this moment, its trailer naming the hash of hash_frame.
static void build_input(packet_buffer *p, int32_t hash_frame) {
    int64_t first, count;
    int64_t unacked = (int64_t)s_n.local_last - s_n.peer_ack;
    if (unacked > NET_MAX_RECORDS) {
        first = (int64_t)s_n.local_last - (NET_MAX_RECORDS - 1);
        count = NET_MAX_RECORDS;
    } else {
        first = (int64_t)s_n.peer_ack + 1;
        count = unacked > 0 ? unacked : 0;
    }
    net_trailer t;
    t.ack = s_n.remote_last;
    t.run_frame = s_n.frame;
    t.hash_frame = hash_frame;
    t.hash = t.hash_frame ? s_n.hash[ring(t.hash_frame)] : 0;
    t.send_time = (uint32_t)net_now() | 1u;
    t.echo = s_n.echo;
    net_build_input(p, s_n.session_id, (int32_t)first, (int)count, s_n.local, &t);
}

void net_send_input(void) {
    packet_buffer p;
    build_input(&p, net_hash_frame(s_n.remote_last, s_n.frame));
    net_send_packet(&p);
}

// A peer acknowledges only input this side sent, runs at most a few frames
// past the input it holds, and hashes only frames whose input both sides
// hold, whose records this packet has just completed (the prologue counts as
// exchanged on both sides). A value past these could only be forged, and
// taken as the maximum it would hold for the rest of the game: sending stops
// (acknowledgement), the ahead stall misjudges (run frame), or no later hash
// is compared (hash frame).
static int trailer_plausible(const net_trailer *t) {
    int64_t local = s_n.local_last > NET_PROLOGUE ? s_n.local_last : NET_PROLOGUE;
    int64_t remote = s_n.remote_last > NET_PROLOGUE ? s_n.remote_last : NET_PROLOGUE;
    return t->ack <= local && t->run_frame <= local + RUN_FRAME_REACH && t->hash_frame <= remote;
}

void net_take_input(const net_packet *p) {
    s_n.got_input = 1;
    for (int i = 0; i < p->count; i++) {
        int64_t g = (int64_t)p->first + i;
        if (g != (int64_t)s_n.remote_last + 1) continue;
        int at = ring(g);
        net_record_unpack(p->records + (size_t)i * NET_RECORD_SIZE, &s_n.remote[at]);
        s_n.remote_last = (int32_t)g;
        if (g <= s_n.frame && g >= NET_PROLOGUE && s_n.predicted[at] &&
            !net_record_same(&s_n.remote[at], &s_n.prediction[at]) &&
            (s_n.rollback_to == 0 || s_n.rollback_to > g))
            s_n.rollback_to = (int32_t)g;
    }
    const net_trailer &t = p->trailer;
    if (!trailer_plausible(&t)) {
        s_net_counts.malformed++;
        return;
    }
    if (t.ack > s_n.peer_ack) s_n.peer_ack = t.ack;
    if (t.run_frame > s_n.peer_frame) s_n.peer_frame = t.run_frame;
    if (t.hash_frame > s_n.peer_hash_frame) {
        s_n.peer_hash_frame = t.hash_frame;
        s_n.peer_hash = t.hash;
    }
    s_n.told_hash_frame = t.hash_frame;
    s_n.told_hash = t.hash;
    s_n.echo = t.send_time;
    if (t.echo != 0) s_n.rtt_ms = (uint32_t)net_now() - t.echo;
}

// The prologue, all at once, then the local input of the delay's frames.
static void catch_up(void) {
    s_n.resim = 1;
    while (s_n.frame < NET_PROLOGUE) run_frame();
    s_n.resim = 0;
    int64_t upto = (int64_t)s_n.frame + s_n.delay;
    for (int64_t f = (int64_t)s_n.local_last + 1; f <= upto; f++) s_n.local[ring(f)] = neutral();
    s_n.local_last = (int32_t)upto;
    if (s_n.remote_last < NET_PROLOGUE) s_n.remote_last = NET_PROLOGUE;
    if (s_n.peer_ack < NET_PROLOGUE) s_n.peer_ack = NET_PROLOGUE;
    net_send_input();
    // The prologue is this side's own time; and a host starts its own only
    // once this first input has reached it, so the peer's silence counts
    // from here.
    s_n.heard_ms = net_now();
}

// 0 when the game goes on.
static int roll_back(void) {
    int32_t t = s_n.rollback_to;
    s_n.rollback_to = 0;
    if (s_n.menu_frame > t - 1) s_n.menu_frame = 0;
    int32_t before = s_n.frame;
    if (ks_hist_load(t - 1) != 0) {
        net_end("The game could not go back far enough (desync).");
        return -1;
    }
    s_net_counts.rollbacks++;
    s_net_counts.frames_again += (uint32_t)(before - (t - 1));
    if (before - (t - 1) > s_net_counts.deepest) s_net_counts.deepest = before - (t - 1);
    s_n.resim = 1;
    ks_port_frame = (uint32_t)(t - 1);
    while ((int32_t)ks_port_frame < before) run_frame();
    s_n.resim = 0;
    return 0;
}

// 1 when the peer's hash of frame h differs from ours, once ours is final:
// the frame has run on real inputs only (h up to remote_last, no rollback to
// it or before pending) and its hash is still in the ring.
static int hash_differs(int64_t h, uint32_t theirs) {
    if (h == 0 || h > s_n.frame || h > s_n.remote_last || (int64_t)s_n.frame - h > 255) return 0;
    if (s_n.rollback_to != 0 && s_n.rollback_to <= h) return 0;
    return s_n.hash[ring(h)] != theirs;
}

static void end_apart(int64_t h) {
    char msg[96];
    snprintf(msg, sizeof msg, "The two games went apart at frame %d (desync).", (int)h);
    net_end(msg);
}

// A found desync is told through the hash the peer itself sent: a last input
// packet names that frame with our hash of it, so the peer finds the same
// difference when the leave that follows arrives (see net_take_leave).
static int games_apart(void) {
    int64_t h = s_n.peer_hash_frame;
    if (!hash_differs(h, s_n.peer_hash)) return 0;
    packet_buffer p;
    build_input(&p, (int32_t)h);
    net_send_now(&p);
    end_apart(h);
    return 1;
}

static int over_at_menu(void) { return s_n.menu_frame != 0 && s_n.menu_frame <= s_n.remote_last; }

// 1 when the game came back to the main menu at a frame both inputs are held
// for, the frames not run here yet included; -1 when it ended on the way.
// A peer ends a game at the menu once it holds this side's input of that
// frame and sends its leave after its last input, so the leave may come
// while this side has still to find the menu, a few frames behind or a tick
// before its own check.
static int over_once_run(void) {
    if (s_n.frame < NET_PROLOGUE) return 0;
    if (s_n.rollback_to != 0 && roll_back() != 0) return -1;
    int32_t both_held = s_n.local_last < s_n.remote_last ? s_n.local_last : s_n.remote_last;
    s_n.resim = 1;
    while (s_n.menu_frame == 0 && s_n.frame < both_held) run_frame();
    s_n.resim = 0;
    return over_at_menu();
}

void net_take_leave(void) {
    if (hash_differs(s_n.told_hash_frame, s_n.told_hash)) {
        end_apart(s_n.told_hash_frame);
    } else if (hash_differs(s_n.peer_hash_frame, s_n.peer_hash)) {
        end_apart(s_n.peer_hash_frame);
    } else {
        int over = over_once_run();
        if (over == 1) net_end("The network game is over.");
        else if (over == 0) net_end("The other player left the game.");
    }
}

static void debug_line(void) {
    uint64_t now = net_now();
    if (!s_n.debug || now - last <= 999) return;
    last = now;
    fprintf(stderr, "net: frame %d, theirs to %d, they are at %d, rtt %u ms, acked %d of %d\n", s_n.frame,
            s_n.remote_last, s_n.peer_frame, s_n.rtt_ms, s_n.peer_ack, s_n.local_last);
    net_debug_counts();
}

// Counts a held back button; 1 when it has been held long enough to leave.
static int count_back(const pad_record *pad) {
    if (!(pad->buttons & BACK_BUTTON)) {
        s_n.leave_frames = 0;
        return 0;
    }
    s_n.leave_frames++;
    if (s_n.leave_frames < LEAVE_FRAMES || s_n.fuzz) return 0;
    net_end("You left the network game.");
    return 1;
}

// A stall sends, waits for the next deadline and ends the tick. The back
// button is still read so that a peer that never sends the missing input
// cannot hold the game for ever.
static void stall(void) {
    s_net_counts.stalls++;
    net_send_input();
    if (!s_n.fuzz) {
        pad_record pad;
        ks_input_local(&pad);
        if (count_back(&pad)) return;
    }
    ks_video_wait_frame();
}

void net_driver_tick(void) {
    if (s_n.frame < NET_PROLOGUE) {
        catch_up();
        return;
    }
    if (s_n.rollback_to != 0 && roll_back() != 0) return;
    if (games_apart()) return;
    if (over_at_menu()) {
        net_end("The network game is over.");
        return;
    }
    int64_t n = (int64_t)s_n.frame + 1;
    debug_line();
    if (n > (int64_t)s_n.remote_last + MAX_PREDICTED) {
        stall();
        return;
    }
    if (s_n.stall_cooldown > 0) {
        s_n.stall_cooldown--;
    } else {
        uint32_t peer_now = (uint32_t)s_n.peer_frame + s_n.rtt_ms * 60u / 2000u;
        if (n - (int64_t)(int32_t)peer_now > 2) {
            s_n.stall_cooldown = STALL_COOLDOWN;
            stall();
            return;
        }
    }
    if ((int64_t)s_n.local_last < n + s_n.delay) {
        pad_record pad;
        if (s_n.fuzz && n >= NET_PROLOGUE) pad = fuzz_pad();
        else ks_input_local(&pad);
        if (count_back(&pad)) return;
        s_n.local[ring(n + s_n.delay)] = pad;
        s_n.local_last = (int32_t)(n + s_n.delay);
    }
    run_frame();
    net_send_input();
    if (s_n.frames_limit != 0 && s_n.frame >= s_n.frames_limit) {
        fprintf(stderr, "net: frame %d reached\n", s_n.frame);
        if (s_n.debug) net_debug_counts();
        ks_net_quit();
        fflush(NULL);
        ks_sys_exit_now(0);
    }
}
