// The network session: the game socket, hosting and calling, the hello,
// welcome and refusal exchange, silence, and the end of a game. Every
// datagram is untrusted: once a peer is known only datagrams from its address
// and port, carrying the session id, count; everything else is counted and
// dropped without reply.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "SYS_sub.h"
#include "ks_files.h"
#include "ks_frame.h"
#include "ks_retail.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_lobby.h"
#include "net/ks_net_session.h"
#include "net/ks_siphash.h"
#include "net/ks_state.h"
#include "store/ks_language.h"
#include "store/ks_save_check.h"

net_session s_n KS_PORT_BSS;
ks_net_counts s_net_counts KS_PORT_BSS;
static KS_PORT_BSS ks_net_clock_fn s_clock;
static KS_PORT_BSS uint64_t s_loss_rng;

// Any reachable public address serves: only the route to it is asked for.
static const char NET_ROUTE_PROBE[] = KS_NET_ROUTE_PROBE;

void ks_net_use_clock(ks_net_clock_fn now) { s_clock = now; }
uint64_t net_now(void) { return s_clock ? s_clock() : ks_sys_clock_ms(); }

void ks_net_get_counts(ks_net_counts *out) { *out = s_net_counts; }

void net_say(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(s_n.status, sizeof s_n.status, fmt, ap);
    va_end(ap);
    fprintf(stderr, "net: %s\n", s_n.status);
}

void net_debug_counts(void) {
    const ks_net_counts &c = s_net_counts;
    fprintf(stderr,
            "net: %u rollbacks, %u frames run again (deepest %d), %u stalls; ignored %u from other addresses, "
            "%u of other sessions, %u malformed\n",
            c.rollbacks, c.frames_again, c.deepest, c.stalls, c.other_address, c.other_session, c.malformed);
}

// --- environment -------------------------------------------------------------

static int64_t env_number(const char *name, int base, int *present) {
    const char *text = getenv(name);
    *present = text != nullptr;
    return text ? strtoll(text, nullptr, base) : 0;
}

static int32_t clamp_i32(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : (int32_t)v; }

static void env_tests(void) {
    int on;
    int64_t delay = env_number("KS_NET_DELAY", 10, &on);
    s_n.delay = on && delay >= 0 && delay <= 8 ? (int32_t)delay : 2;
    s_n.lag_ms = clamp_i32(env_number("KS_NET_LAG", 10, &on));
    s_n.loss_pct = clamp_i32(env_number("KS_NET_LOSS", 10, &on));
    uint32_t seed = (uint32_t)strtoul(getenv("KS_NET_FUZZ") ? getenv("KS_NET_FUZZ") : "0", nullptr, 0);
    s_n.fuzz = getenv("KS_NET_FUZZ") != nullptr;
    s_n.fuzz_seed = seed * 0x9E3779B1u + 1u;
    s_n.frames_limit = clamp_i32(env_number("KS_NET_FRAMES", 10, &on));
    s_n.debug = getenv("KS_NET_DEBUG") != nullptr;
    if (ks_sys_random(&s_loss_rng, sizeof s_loss_rng) != 0 || s_loss_rng == 0) s_loss_rng = 0x9E3779B97F4A7C15ull;
}

static void clear_session(void) {
    memset(&s_n, 0, sizeof s_n);
    s_n.sock = -1;
    env_tests();
}

// --- sockets and addresses ---------------------------------------------------

static int sock_open(int port) {
    if (port < 0 || port > 65535) return -1;
    int s = ks_sys_udp_open(KS_SYS_INET6);
    if (s >= 0) {
        if (ks_sys_udp_bind_any(s, KS_SYS_INET6, port) == 0) {
            s_n.sock = s;
            return 0;
        }
        ks_sys_udp_close(s);
    }
    s = ks_sys_udp_open(KS_SYS_INET4);
    if (s < 0) return -1;
    if (ks_sys_udp_bind_any(s, KS_SYS_INET4, port) != 0) {
        ks_sys_udp_close(s);
        return -1;
    }
    s_n.sock = s;
    return 0;
}

static void sock_close(void) {
    ks_sys_udp_close(s_n.sock);
    s_n.sock = -1;
    s_n.peer_known = 0;
}

static int parse_port(const char *text, int *port) {
    char *end;
    long long v = strtoll(text, &end, 10);
    if (end == text || v < 1 || v > 65535) return -1;
    *port = (int)v;
    return 0;
}

int net_address_parse(const char *text, char *host, size_t host_size, int *port) {
    char buf[256];
    snprintf(buf, sizeof buf, "%s", text ? text : "");
    *port = NET_DEFAULT_PORT;
    const char *h = buf;
    if (buf[0] == '[') {
        char *close = strchr(buf, ']');
        if (close) {
            *close = 0;
            h = buf + 1;
            if (close[1] == ':' && parse_port(close + 2, port) != 0) return -1;
        }
    } else {
        char *colon = strchr(buf, ':');
        if (colon && !strchr(colon + 1, ':')) {
            *colon = 0;
            if (parse_port(colon + 1, port) != 0) return -1;
        }
    }
    snprintf(host, host_size, "%s", h);
    return 0;
}

static int resolve(const char *text) {
    char host[256];
    int port;
    if (net_address_parse(text, host, sizeof host, &port) != 0) return -1;
    int family = ks_sys_udp_family(s_n.sock);
    int len = 0;
    if (ks_sys_addr_literal(host, port, family, s_n.peer, &len) != 0 &&
        ks_sys_addr_lookup(host, port, family, s_n.peer, &len) != 0)
        return -1;
    s_n.peer_len = len;
    s_n.peer_known = 1;
    return 0;
}

static void send_to(const packet_buffer *p, const uint8_t *to, int to_len) {
    if (s_n.sock >= 0 && to_len > 0) ks_sys_udp_send(s_n.sock, p->data, (size_t)p->len, to, to_len);
}

static void send_direct(const packet_buffer *p) {
    if (s_n.peer_known) send_to(p, s_n.peer, s_n.peer_len);
}

void net_send_now(const packet_buffer *p) { send_direct(p); }

static int loss_draw(void) {
    s_loss_rng ^= s_loss_rng << 13;
    s_loss_rng ^= s_loss_rng >> 7;
    s_loss_rng ^= s_loss_rng << 17;
    return (int)(s_loss_rng % 100);
}

// Through the loss and lag switches to the address (to_len 0: nobody).
static void send_switched(const packet_buffer *p, const uint8_t *to, int to_len) {
    if (s_n.loss_pct > 0 && loss_draw() < s_n.loss_pct) return;
    if (s_n.lag_ms > 0 && s_n.lag_count < NET_LAG_SLOTS) {
        delayed_packet *d = &s_n.lag_queue[s_n.lag_count++];
        d->packet = *p;
        d->due_ms = net_now() + (uint64_t)s_n.lag_ms;
        memcpy(d->to, to, (size_t)to_len);
        d->to_len = to_len;
        return;
    }
    send_to(p, to, to_len);
}

void net_send_packet(const packet_buffer *p) { send_switched(p, s_n.peer, s_n.peer_known ? s_n.peer_len : 0); }

static void flush_lag(void) {
    uint64_t now = net_now();
    int kept = 0;
    for (int i = 0; i < s_n.lag_count; i++) {
        const delayed_packet *d = &s_n.lag_queue[i];
        if (d->due_ms <= now) send_to(&d->packet, d->to, d->to_len);
        else s_n.lag_queue[kept++] = *d;
    }
    s_n.lag_count = kept;
}

// --- starting and ending -----------------------------------------------------

static void begin(void) {
    // From now on only the peer counts: tied to it, the socket's buffer
    // holds nothing of a flood from elsewhere, so the peer's input always
    // finds room (the address check stays, should the tie be refused).
    ks_sys_udp_connect(s_n.sock, s_n.peer, s_n.peer_len);
    ks_lobby_close();
    ks_hist_stop();
    ks_state_boot_restore();
    ks_language_force(s_n.japanese);
    net_driver_begin();
    s_n.settings_on = 1;
    s_n.state = NET_PLAYING;
    ks_hist_start(0);
    // Setting up the history is this side's own time, not the peer's silence.
    s_n.heard_ms = net_now();
    net_say("playing (input delay %d)", s_n.delay);
}

static void end_process(int status) {
    fflush(NULL);
    ks_sys_exit_now(status);
}

void net_end(const char *msg) {
    if (s_n.state == NET_IDLE) return;
    packet_buffer leave;
    net_build_leave(&leave, s_n.session_id);
    send_direct(&leave);
    net_say("%s", msg);
    ks_hist_stop();
    s_n.state = NET_IDLE;
    s_n.settings_on = 0;
    sock_close();
    s_n.resim = 0;
    ks_state_boot_restore();
    ks_language_force(ks_language_japanese());
    s_n.banner_frames = 300;
    ks_port_frame = 0;
    if (s_n.debug) net_debug_counts();
    if (s_n.frames_limit != 0) end_process(2);
}

// --- public operations -------------------------------------------------------

int ks_net_host(int port) {
    clear_session();
    if (!ks_retail_image_ok()) {
        net_say("Import the disc again first.");
        return -1;
    }
    if (sock_open(port) != 0) {
        net_say("port %d could not be opened", port);
        return -1;
    }
    // The cookies' secret: new for every wait, never written anywhere.
    if (ks_sys_random(s_n.cookie_key, sizeof s_n.cookie_key) != 0) {
        sock_close();
        net_say("port %d could not be opened: the system gave no random numbers", port);
        return -1;
    }
    s_n.state = NET_HOSTING;
    s_n.is_host = 1;
    memcpy(s_n.save, &save_w[1], sizeof s_n.save);
    memcpy(s_n.dir, &system_dir[1], sizeof s_n.dir);
    s_n.japanese = ks_language_japanese();
    net_say("waiting for a player on port %d", port);
    return 0;
}

int ks_net_host_delay(int port, int delay) {
    if (ks_net_host(port) != 0) return -1;
    if (!getenv("KS_NET_DELAY")) s_n.delay = delay;
    return 0;
}

int ks_net_join(const char *address) {
    clear_session();
    if (!address) address = "";
    if (!ks_retail_image_ok()) {
        net_say("Import the disc again first.");
        return -1;
    }
    if (sock_open(0) != 0 || resolve(address) != 0) {
        net_say("%s could not be found", address);
        sock_close();
        return -1;
    }
    s_n.state = NET_CALLING;
    s_n.is_host = 0;
    if (ks_sys_random(&s_n.session_id, sizeof s_n.session_id) != 0) s_n.session_id = (uint32_t)net_now() | 1u;
    memcpy(s_n.pad_infor, &save_w[1].Pad_Infor[0], sizeof s_n.pad_infor);
    s_n.heard_ms = net_now();
    s_n.send_now = 1;
    snprintf(s_n.peer_text, sizeof s_n.peer_text, "%s", address);
    net_say("calling %s", s_n.peer_text);
    return 0;
}

void ks_net_stop(void) {
    if (s_n.state == NET_PLAYING) {
        net_end("The network game ended.");
    } else if (s_n.state != NET_IDLE) {
        sock_close();
        s_n.state = NET_IDLE;
    }
}

void ks_net_quit(void) {
    if (s_n.state == NET_PLAYING) {
        packet_buffer leave;
        net_build_leave(&leave, s_n.session_id);
        for (int i = 0; i < 3; i++) send_direct(&leave);
        sock_close();
        s_n.state = NET_IDLE;
        s_n.settings_on = 0;
        s_n.resim = 0;
    }
    ks_lobby_close();
    if (s_n.state != NET_IDLE) {
        sock_close();
        s_n.state = NET_IDLE;
    }
}

int ks_net_active(void) { return s_n.state == NET_PLAYING || s_n.settings_on; }
int ks_net_waiting(void) { return s_n.state == NET_HOSTING || s_n.state == NET_CALLING; }
const char *ks_net_status(void) { return s_n.status; }

const char *ks_net_banner(void) {
    if (s_n.state != NET_IDLE || s_n.banner_frames <= 0) return nullptr;
    s_n.banner_frames--;
    return s_n.status;
}

int ks_net_settings(struct _SAVE_W *save, struct SystemDir *dir) {
    if (!s_n.settings_on) return 0;
    memcpy(save, s_n.save, sizeof s_n.save);
    memcpy(dir, s_n.dir, sizeof s_n.dir);
    return 1;
}

void ks_net_local_address(char *buf, size_t size) {
    if (!buf || size == 0) return;
    snprintf(buf, size, "?");
    int s = ks_sys_udp_open(KS_SYS_INET4);
    if (s < 0) return;
    char text[64];
    if (ks_sys_udp_route_ipv4(s, NET_ROUTE_PROBE, 53, text, sizeof text) == 0) snprintf(buf, size, "%s", text);
    ks_sys_udp_close(s);
}

// A port named whole in decimal digits, 1 to 65535: 0, or -1.
static int env_port(const char *text, int *port) {
    int v = 0;
    for (const char *c = text; *c; c++) {
        if (*c < '0' || *c > '9' || c - text >= 5) return -1;
        v = v * 10 + (*c - '0');
    }
    if (v < 1 || v > 65535) return -1;
    *port = v;
    return 0;
}

void ks_net_env(void) {
    const char *host = getenv("KS_NET_HOST");
    if (host) {
        int port = NET_DEFAULT_PORT;
        if (*host && env_port(host, &port) != 0) {
            clear_session();
            net_say("KS_NET_HOST=%.40s is not a port from 1 to 65535", host);
            return;
        }
        ks_net_host(port);
        return;
    }
    const char *join = getenv("KS_NET_JOIN");
    if (join) ks_net_join(join);
}

// --- receiving ---------------------------------------------------------------

// Our own set 1 with the joiner's pad settings in player 2's place: the
// record both machines would play with.
static int hello_records_ok(const uint8_t *pad_infor) {
    _SAVE_W rec;
    memcpy(&rec, &save_w[1], sizeof rec);
    memcpy(&rec.Pad_Infor[1], pad_infor, sizeof rec.Pad_Infor[1]);
    return ks_save_check_system(&rec);
}

// Welcoming. A hello names its sender only by its source address, which
// anyone can forge, so a hello alone makes the host keep nothing: it is
// answered with a cookie, a value only the host can compute (its secret over
// the caller's address, port and session), in a datagram smaller than the
// hello. A caller that receives at that address and port carries the cookie
// back in its next hellos; only such a call takes one of the few places, so
// senders that cannot receive there hold none of them, whatever addresses
// they name. Callers behind one address are told apart by their ports. Until
// a caller shows that it got the welcome (its first input packet), the host
// sends it at most four times the bytes it heard from it, repeats the
// welcome a few times at most, and forgets it, saying nothing, when it falls
// silent or never answers. Only then does play start, so no game streams to
// an address that never asked; the first caller to answer plays.
// One machine can still call from any number of ports, so a machine (one
// IPv4 address, one IPv6 /64) holds at most its share of the places, and a
// call from a machine that holds none, when every place is held, takes the
// place of the call first heard of a machine that holds two or more. A call
// keeps the time it was first heard and the bytes heard from it while it
// renews itself from its port (a leave and its hello again, or a new
// session), so it never passes for a newer one.
enum {
    WELCOME_REPEATS = 4,      // welcomes to one caller at most
    REFLECTION_FACTOR = 4,    // bytes sent per byte heard, at most
    HELLO_SILENCE_MS = 1000,  // a caller repeats its hello every 250 ms
    ANSWER_MS = 6000,         // for the caller's first input after a welcome (it plays the prologue first)
};

uint32_t net_cookie(const uint8_t *from, int from_len, uint32_t session) {
    // The address as text holds the port and reads an IPv4-mapped address
    // as the plain one, so one caller always gets one cookie.
    uint8_t msg[KS_SYS_ADDR_MAX + 4];
    char text[KS_SYS_ADDR_MAX];
    ks_sys_addr_text(from, from_len, text, sizeof text);
    size_t n = strlen(text);
    memcpy(msg, text, n);
    for (int i = 0; i < 4; i++) msg[n + (size_t)i] = (uint8_t)(session >> (8 * i));
    return (uint32_t)ks_siphash24(s_n.cookie_key, msg, n + 4);
}

static void forget_caller(net_caller *c) { memset(c, 0, sizeof *c); }

static int holds_place(const net_caller *c) { return c->used && !c->left; }

// The caller at the address and port (with_left: also one that left).
static net_caller *caller_at(const uint8_t *from, int from_len, int with_left) {
    for (net_caller &c : s_n.callers)
        if (c.used && (with_left || !c.left) && ks_sys_addr_same(from, from_len, c.addr, c.addr_len)) return &c;
    return nullptr;
}

// The places held from the machine at the address.
static int places_of(const uint8_t *addr, int addr_len) {
    int n = 0;
    for (const net_caller &c : s_n.callers)
        n += holds_place(&c) && ks_sys_addr_same_site(addr, addr_len, c.addr, c.addr_len);
    return n;
}

// A place nobody holds: an unused one, else the one left longest ago.
static net_caller *free_place(void) {
    net_caller *left = nullptr;
    for (net_caller &c : s_n.callers) {
        if (!c.used) return &c;
        if (c.left && (!left || c.heard_ms < left->heard_ms)) left = &c;
    }
    return left;
}

// Every place held, for a caller whose machine holds mine of them: the call
// first heard of the machines that hold at least two more (null: none).
static net_caller *place_to_take(int mine) {
    net_caller *oldest = nullptr;
    for (net_caller &c : s_n.callers) {
        if (!holds_place(&c) || places_of(c.addr, c.addr_len) < mine + 2) continue;
        if (!oldest || c.first_ms < oldest->first_ms) oldest = &c;
    }
    return oldest;
}

// Within what the caller's bytes allow.
static int reply_allowed(const net_caller *c, int size) {
    return c->sent_bytes + (uint64_t)size <= REFLECTION_FACTOR * c->heard_bytes;
}

// A caller the host will not play with is told so, as far as its bytes
// allow: a welcomed one has started a game of its own and is told that the
// host left; one not welcomed yet is refused (refuse 1) or, when it may
// still find a place, told nothing.
static void dismiss(const net_caller *c, int refuse) {
    packet_buffer p;
    if (c->welcomes > 0) net_build_leave(&p, c->session_id);
    else if (refuse) net_build_refusal(&p, c->session_id, NET_REFUSAL_TAKEN);
    else return;
    if (reply_allowed(c, p.len)) send_to(&p, c->addr, c->addr_len);
}

// The place a call proven by its cookie takes or renews (null: it waits).
static net_caller *call_place(const uint8_t *from, int from_len) {
    net_caller *c = caller_at(from, from_len, 1);
    if (c && !c->left) return c;  // that socket's newer call
    if (places_of(from, from_len) >= NET_CALLER_SHARE) return nullptr;
    if (c) return c;  // it comes back to the place it left
    c = free_place();
    if (!c) {
        c = place_to_take(places_of(from, from_len));
        if (!c) return nullptr;
        dismiss(c, 0);
    }
    forget_caller(c);
    c->used = 1;
    memcpy(c->addr, from, (size_t)from_len);
    c->addr_len = from_len;
    c->first_ms = net_now();
    return c;
}

static void refuse(const uint8_t *to, int to_len, uint32_t session, int reason) {
    packet_buffer p;
    net_build_refusal(&p, session, reason);
    send_to(&p, to, to_len);
}

static void take_hello(const net_packet *p, const uint8_t *from, int from_len, size_t size) {
    if (!p->hello_whole) {
        s_net_counts.malformed++;
        return;
    }
    // The records in force now. A host started from the environment begins
    // before the game has set up its option sets: until it has, hellos go
    // unanswered (the caller repeats them).
    if (!ks_save_check_system(&save_w[1]) || !ks_save_check_directions(&system_dir[1])) return;
    if (p->version_low != NET_VERSION || !hello_records_ok(p->pad_infor)) {
        refuse(from, from_len, p->session, NET_REFUSAL_VERSION);
        return;
    }
    if (p->identity != net_data_identity(ks_afs_identity())) {
        refuse(from, from_len, p->session, NET_REFUSAL_DATA);
        return;
    }
    uint32_t cookie = net_cookie(from, from_len, p->session);
    if (!p->has_cookie || p->cookie != cookie) {
        packet_buffer w;
        net_build_cookie(&w, p->session, cookie);
        send_switched(&w, from, from_len);
        return;
    }
    // A new session from the address and port of a call is that socket's
    // newer call (only it could carry this cookie back): it takes its place,
    // with the welcomes of a new call but the time and bytes of the socket.
    net_caller *c = call_place(from, from_len);
    if (!c) return;  // no place for it now: a later hello may find one
    if (c->session_id != p->session) {
        c->welcomes = 0;
        c->sent_ms = 0;
    }
    c->left = 0;
    c->session_id = p->session;
    c->heard_ms = net_now();
    c->heard_bytes += size;
    c->send_now = 1;
    memcpy(c->pad_infor, p->pad_infor, sizeof c->pad_infor);
    memcpy(c->save, &save_w[1], sizeof c->save);
    memcpy(c->save + NET_PAD_INFOR_SIZE, p->pad_infor, NET_PAD_INFOR_SIZE);
    memcpy(c->dir, &system_dir[1], sizeof c->dir);
}

// The other callers would wait in vain.
static void dismiss_others(const net_caller *chosen) {
    for (net_caller &c : s_n.callers)
        if (holds_place(&c) && &c != chosen) dismiss(&c, 1);
}

// The caller's first input packet: it plays, and the packet is taken.
static void play_with(net_caller *c, const net_packet *p) {
    memcpy(s_n.peer, c->addr, sizeof s_n.peer);
    s_n.peer_len = c->addr_len;
    s_n.peer_known = 1;
    s_n.session_id = c->session_id;
    memcpy(s_n.pad_infor, c->pad_infor, sizeof s_n.pad_infor);
    memcpy(s_n.save, c->save, sizeof s_n.save);
    memcpy(s_n.dir, c->dir, sizeof s_n.dir);
    dismiss_others(c);
    for (net_caller &o : s_n.callers) forget_caller(&o);
    net_say("a player joined");
    begin();
    net_take_input(p);
}

// A datagram while waiting for a player: a pending caller's (of its session)
// is a sign of life, and its first input starts play, its leave ends its
// call; a hello from anyone else is answered with a cookie, or with the
// cookie carried back becomes a pending call.
static void take_while_hosting(const net_packet *p, int whole, const uint8_t *from, int from_len, size_t size) {
    net_caller *c = caller_at(from, from_len, 0);
    if (c && p->session == c->session_id) {
        if (!whole) {
            s_net_counts.malformed++;
            return;
        }
        c->heard_ms = net_now();
        c->heard_bytes += size;
        if (p->type == NET_INPUT) play_with(c, p);
        else if (p->type == NET_LEAVE) c->left = 1;
        return;
    }
    if (p->type == NET_HELLO) take_hello(p, from, from_len, size);
    else if (c) s_net_counts.other_session++;
    else s_net_counts.other_address++;
}

static void welcoming_tick(net_caller *c) {
    uint64_t now = net_now();
    if (c->left) {
        if (now - c->heard_ms > HELLO_SILENCE_MS) forget_caller(c);
        return;
    }
    if ((c->welcomes == 0 && now - c->heard_ms > HELLO_SILENCE_MS) ||
        (c->welcomes > 0 && now - c->sent_ms > ANSWER_MS)) {
        forget_caller(c);
        return;
    }
    int due = c->send_now || now - c->sent_ms > 99;
    if (c->welcomes >= WELCOME_REPEATS || !due || !reply_allowed(c, NET_WELCOME_SIZE)) return;
    packet_buffer w;
    net_build_welcome(&w, c->session_id, s_n.delay, s_n.japanese, c->save, c->dir);
    send_switched(&w, c->addr, c->addr_len);
    c->sent_bytes += (uint64_t)w.len;
    c->welcomes++;
    c->sent_ms = now;
    c->send_now = 0;
}

static void refused(const char *msg) {
    net_say("%s", msg);
    sock_close();
    s_n.state = NET_IDLE;
}

static int welcome_ok(const net_packet *p) {
    _SAVE_W save;
    SystemDir dir;
    memcpy(&save, p->save, sizeof save);
    memcpy(&dir, p->dir, sizeof dir);
    return p->delay <= 8 && p->language <= 1 && ks_save_check_system(&save) && ks_save_check_directions(&dir);
}

// The host's cookie: the hellos from now on carry it back, the next at once.
static void take_cookie(const net_packet *p) {
    s_n.cookie = p->cookie;
    s_n.has_cookie = 1;
    s_n.send_now = 1;
}

static void take_welcome(const net_packet *p) {
    if (p->cookie_only) {
        take_cookie(p);
        return;
    }
    if (!welcome_ok(p)) {
        refused("The other machine has another version.");
        return;
    }
    s_n.delay = p->delay;
    s_n.japanese = p->language;
    memcpy(s_n.save, p->save, sizeof s_n.save);
    memcpy(s_n.dir, p->dir, sizeof s_n.dir);
    net_say("joined");
    begin();
}

static void take_refusal(const net_packet *p) {
    if (p->reason == NET_REFUSAL_VERSION) refused("The other machine has another version.");
    else if (p->reason == NET_REFUSAL_DATA) refused("The other machine has other game data.");
    else refused("The other machine said no.");
}

void net_take_datagram(const uint8_t *d, size_t n, const uint8_t *from, int from_len) {
    net_packet p;
    int whole = net_packet_read(d, n, &p) == 0;
    if (p.type < 0) {  // too short or another magic
        s_net_counts.malformed++;
        return;
    }
    if (s_n.state == NET_HOSTING) {
        take_while_hosting(&p, whole, from, from_len, n);
        return;
    }
    if (!s_n.peer_known || !ks_sys_addr_same(from, from_len, s_n.peer, s_n.peer_len)) {
        s_net_counts.other_address++;
        return;
    }
    if (p.session != s_n.session_id) {
        s_net_counts.other_session++;
        return;
    }
    if (!whole) {
        s_net_counts.malformed++;
        return;
    }
    s_n.heard_ms = net_now();
    if (p.type == NET_WELCOME && s_n.state == NET_CALLING) take_welcome(&p);
    else if (p.type == NET_REFUSAL && s_n.state == NET_CALLING) take_refusal(&p);
    else if (p.type == NET_INPUT && s_n.state == NET_PLAYING) net_take_input(&p);
    else if (p.type == NET_LEAVE && s_n.state == NET_PLAYING) net_take_leave();
}

// A peer sends about one datagram a frame (a few more after a pause of
// either side); reading no more than this each tick leaves a flood to the
// kernel's receive buffer, which drops what does not fit, instead of letting
// it hold the frame.
enum { READS_PER_TICK = 64 };

static void receive(void) {
    uint8_t buf[NET_RECEIVE_MAX];
    uint8_t from[KS_SYS_ADDR_MAX];
    for (int reads = 0; reads < READS_PER_TICK && s_n.state != NET_IDLE && s_n.sock >= 0; reads++) {
        int from_len = 0;
        int64_t n = ks_sys_udp_recv(s_n.sock, buf, sizeof buf, from, &from_len);
        if (n == -1) break;  // none left
        // Any other error (a refusal the kernel reports after a send to a
        // port that has closed) is taken by this read: the datagrams queued
        // behind it, such as the peer's leave, are still read.
        if (n < 0) continue;
        net_take_datagram(buf, (size_t)n, from, from_len);
    }
}

// --- the tick ----------------------------------------------------------------

static void hosting_tick(void) {
    for (net_caller &c : s_n.callers)
        if (c.used) welcoming_tick(&c);
    int port = ks_sys_udp_port(s_n.sock);
    ks_lobby_poll(1, port > 0 ? port : NET_DEFAULT_PORT);
    ks_game_frame();
}

static void calling_tick(void) {
    uint64_t now = net_now();
    if (s_n.send_now || now - s_n.sent_ms > 249) {
        packet_buffer p;
        net_build_hello(&p, s_n.session_id, net_data_identity(ks_afs_identity()), s_n.pad_infor,
                        s_n.has_cookie ? &s_n.cookie : nullptr);
        net_send_packet(&p);
        s_n.sent_ms = now;
        s_n.send_now = 0;
    }
    if (now - s_n.heard_ms > 10000) {
        net_say("No answer from %s.", s_n.peer_text);
        sock_close();
        s_n.state = NET_IDLE;
        return;
    }
    ks_game_frame();
}

static void playing_tick(void) {
    uint64_t now = net_now();
    if (now - s_n.heard_ms > 6000) {
        net_end("The connection to the other player was lost.");
        return;
    }
    net_driver_tick();
}

void ks_net_tick(void) {
    if (s_n.state == NET_IDLE) return;
    receive();
    flush_lag();
    switch (s_n.state) {
    case NET_HOSTING: hosting_tick(); break;
    case NET_CALLING: calling_tick(); break;
    case NET_PLAYING: playing_tick(); break;
    default: break;
    }
}
