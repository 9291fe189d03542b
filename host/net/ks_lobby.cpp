// The LAN lobby. A hosting machine announces its game port on UDP 33134 twice
// a second, to the loopback and the local broadcast address; a machine whose
// network page is open collects the announcements into a list of up to eight
// games, one per machine. An announcement names its sender only by its source
// address, which anyone can forge, so it only makes the game a candidate: the
// lobby asks the announced address and port a question (a hello whose
// session id is a value chosen here, from a socket of its own), and lists the
// game once that port answers with the value. A listed game is asked again
// every second and forgotten three seconds after its last answer; candidates
// that never answer take no place in the list, and a flood of the lobby port
// cannot push out a game that still answers. New candidates are asked as
// they come (up to two a millisecond), keep their place while their answer
// may come, and answers are read before announcements, so a flood of made-up
// addresses cannot hide a game that starts during it either. Nothing here is
// game state.
#include "net/ks_lobby.h"

#include <stdio.h>
#include <string.h>

#include "ks_sections.h"
#include "ks_sys.h"
#include "net/ks_packet.h"

enum {
    LOBBY_MAGIC = 0x424C3556,  // "V5LB"
    LOBBY_VERSION = 1,
    LOBBY_SHORT = 7,
    LOBBY_LONG = 11,
    LOBBY_GAME_PORT = 33133,
    LOBBY_ENTRIES = 8,
    LOBBY_EXPIRE_MS = 3000,
    LOBBY_ANNOUNCE_MS = 500,
    // A hosting machine sends two announcements a second: reading no more
    // than this each poll leaves a flood to the kernel's receive buffer,
    // which drops what does not fit, instead of letting it hold the frame.
    LOBBY_READS_PER_POLL = 64,
    // A question's answer is awaited this long (the host answers at its next
    // frame, and the answer is read at the next poll, also on a slow machine):
    // until then its candidate keeps its place.
    LOBBY_ANSWER_MS = 250,
    // Announced games not answered yet, one per machine: enough for 2,000
    // new machines a second while their answers are awaited. More machines
    // than this announcing at once can delay a game's first listing, never
    // undo it.
    LOBBY_CANDIDATES = 512,
    // A candidate is asked only after an announcement since its last question
    // and at most this often, so an address named by others gets no more
    // than four times their bytes (a 27-byte question for a 7-byte
    // announcement).
    LOBBY_ASK_MS = 500,
    LOBBY_RENEW_MS = 1000,  // a listed game is asked again this often
    // Candidates are asked at up to two a millisecond, whatever the frame
    // rate, and at most as many a poll as it reads announcements: new
    // machines at 2,000 a second are all asked (each question costs the
    // poll a send; listed games are asked besides).
    LOBBY_ASKS_PER_MS = 2,
    // Our own game's announcements are told apart by its port while we
    // announce it.
    LOBBY_OWN_MS = 1000,
};

struct lobby_entry {
    uint8_t address[4];  // the announcer's: one entry per machine
    int32_t port;
    uint32_t value;  // the question's session id, chosen here
    uint64_t seen;   // the last answer
    uint64_t asked;  // the last question
};

// An announced game not answered yet.
struct lobby_candidate {
    int32_t used;
    uint8_t address[4];
    int32_t port;        // the port announced last
    int32_t asked_port;  // the port asked last
    uint32_t value;
    uint64_t heard;  // the last announcement
    uint64_t asked;  // the last question; 0 none
    int32_t heard_since;  // an announcement came since the last question
};

struct lobby_state {
    int sock;      // the descriptor + 1, so the zeroed record means closed
    int ask_sock;  // the questions' socket (+ 1): the answers come to it
    int32_t reported;
    uint64_t last_announce;
    int32_t own_port;  // the game port announced last
    char own_address[64];
    lobby_entry entries[LOBBY_ENTRIES];
    int32_t count;
    lobby_candidate candidates[LOBBY_CANDIDATES];
    // The candidates' addresses packed for the lookup that every announcement
    // makes: bit 32 set on a place in use, 0 on a free one.
    uint64_t keys[LOBBY_CANDIDATES];
    int32_t ask_next;    // where the next questions asked again start
    int32_t ask_tokens;  // the candidates' questions the poll may send
    uint64_t tokens_at;
    int32_t evict_next;  // where the search for an unanswered candidate goes on
    uint64_t no_room_at;  // the poll that found none (+ 1)
};

static lobby_state s_lb KS_PORT_BSS;
static KS_PORT_BSS ks_lobby_clock_fn s_lb_clock;
static KS_PORT_BSS ks_lobby_value_fn s_lb_values;
static KS_PORT_BSS int s_lb_own_fixed;

void ks_lobby_use_clock(ks_lobby_clock_fn now) { s_lb_clock = now; }
static uint64_t lobby_now(void) { return s_lb_clock ? s_lb_clock() : ks_sys_clock_ms(); }

void ks_lobby_use_values(ks_lobby_value_fn next) { s_lb_values = next; }

// A question's value: unforeseeable to anyone who cannot see the question.
static uint32_t new_value(void) {
    uint32_t v = 0;
    if (s_lb_values) return s_lb_values();
    if (ks_sys_random(&v, sizeof v) != 0) v = (uint32_t)lobby_now() * 0x9E3779B1u;
    return v;
}

void ks_lobby_use_own_address(const char *text) {
    s_lb_own_fixed = text != nullptr;
    snprintf(s_lb.own_address, sizeof s_lb.own_address, "%s", text ? text : "");
}

static void learn_own_address(void) {
    int s = ks_sys_udp_open(KS_SYS_INET4);
    if (s < 0) return;
    char text[64];
    if (ks_sys_udp_route_ipv4(s, KS_NET_ROUTE_PROBE, 53, text, sizeof text) == 0)
        snprintf(s_lb.own_address, sizeof s_lb.own_address, "%s", text);
    ks_sys_udp_close(s);
}

static int open_bound(int port, int shared) {
    int s = ks_sys_udp_open(KS_SYS_INET4);
    if (s < 0) return -1;
    if ((shared && ks_sys_udp_share(s) != 0) || ks_sys_udp_bind_any(s, KS_SYS_INET4, port) != 0) {
        ks_sys_udp_close(s);
        return -1;
    }
    return s;
}

// 0; -1 when the lobby port cannot be had, -2 when no socket for the
// questions can (then neither is kept).
static int lobby_open(void) {
    int s = open_bound(KS_LOBBY_PORT, 1);
    if (s < 0) return -1;
    int a = open_bound(0, 0);
    if (a < 0) {
        ks_sys_udp_close(s);
        return -2;
    }
    s_lb.sock = s + 1;
    s_lb.ask_sock = a + 1;
    if (!s_lb.own_address[0] && !s_lb_own_fixed) learn_own_address();
    return 0;
}

void ks_lobby_close(void) {
    if (s_lb.sock > 0) ks_sys_udp_close(s_lb.sock - 1);
    if (s_lb.ask_sock > 0) ks_sys_udp_close(s_lb.ask_sock - 1);
    s_lb.sock = 0;
    s_lb.ask_sock = 0;
    s_lb.last_announce = 0;
    s_lb.own_port = 0;
    s_lb.count = 0;
    memset(s_lb.candidates, 0, sizeof s_lb.candidates);
    memset(s_lb.keys, 0, sizeof s_lb.keys);
    s_lb.ask_next = 0;
    s_lb.ask_tokens = 0;
    s_lb.tokens_at = 0;
    s_lb.evict_next = 0;
    s_lb.no_room_at = 0;
    s_lb.reported = 0;
}

int ks_lobby_count(void) { return s_lb.count; }

// More than ms before now (a clock that went back keeps what it holds).
static int older_than(uint64_t then, uint64_t now, uint64_t ms) { return now > then && now - then > ms; }

static uint64_t key_of(const uint8_t a[4]) {
    return 1ull << 32 | (uint64_t)a[0] << 24 | (uint64_t)a[1] << 16 | (uint64_t)a[2] << 8 | a[3];
}

static void candidate_free(lobby_candidate *c) {
    s_lb.keys[c - s_lb.candidates] = 0;
    memset(c, 0, sizeof *c);
}

static void expire(uint64_t now) {
    int kept = 0;
    for (int i = 0; i < s_lb.count; i++) {
        if (older_than(s_lb.entries[i].seen, now, LOBBY_EXPIRE_MS)) continue;
        s_lb.entries[kept++] = s_lb.entries[i];
    }
    s_lb.count = kept;
    for (lobby_candidate &c : s_lb.candidates)
        if (c.used && older_than(c.heard, now, LOBBY_EXPIRE_MS)) candidate_free(&c);
}

static void dotted(const uint8_t a[4], char *buf, size_t size) {
    snprintf(buf, size, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
}

// The dotted address, and the port unless it is the usual one.
int ks_lobby_address(int index, char *buf, size_t size) {
    if (!buf || size == 0 || index < 0 || index >= s_lb.count) return -1;
    const lobby_entry &e = s_lb.entries[index];
    char text[22];
    dotted(e.address, text, sizeof text);
    if (e.port == LOBBY_GAME_PORT) snprintf(buf, size, "%s", text);
    else snprintf(buf, size, "%s:%d", text, e.port);
    return 0;
}

static lobby_entry *entry_at(const uint8_t address[4]) {
    for (int i = 0; i < s_lb.count; i++)
        if (memcmp(s_lb.entries[i].address, address, 4) == 0) return &s_lb.entries[i];
    return nullptr;
}

// The next candidate in turn whose question went unanswered (null: none).
// One not asked yet, or whose answer may still come, keeps its place.
static lobby_candidate *unanswered_candidate(uint64_t now) {
    if (s_lb.no_room_at == now + 1) return nullptr;  // this poll looked already
    for (int n = 0; n < LOBBY_CANDIDATES; n++) {
        lobby_candidate &c = s_lb.candidates[s_lb.evict_next];
        s_lb.evict_next = (s_lb.evict_next + 1) % LOBBY_CANDIDATES;
        if (c.used && c.asked != 0 && older_than(c.asked, now, LOBBY_ANSWER_MS)) return &c;
    }
    s_lb.no_room_at = now + 1;
    return nullptr;
}

// The machine's candidate (*found 1), else a place for it: a free one, or
// one whose question went unanswered (null: no place).
static lobby_candidate *candidate_for(const uint8_t address[4], uint64_t now, int *found) {
    uint64_t key = key_of(address);
    int free = -1;
    *found = 0;
    for (int i = 0; i < LOBBY_CANDIDATES; i++) {
        if (s_lb.keys[i] == key) {
            *found = 1;
            return &s_lb.candidates[i];
        }
        if (free < 0 && s_lb.keys[i] == 0) free = i;
    }
    return free >= 0 ? &s_lb.candidates[free] : unanswered_candidate(now);
}

// Our own game, heard through the loopback or the local broadcast.
static int own_game(const uint8_t sender[4], int port, uint64_t now) {
    if (s_lb.own_port == 0 || s_lb.last_announce == 0 || older_than(s_lb.last_announce, now, LOBBY_OWN_MS) ||
        port != s_lb.own_port)
        return 0;
    char text[22];
    dotted(sender, text, sizeof text);
    return strcmp(text, "127.0.0.1") == 0 || (s_lb.own_address[0] && strcmp(text, s_lb.own_address) == 0);
}

// A machine keeps one candidate, its latest announced port, and is asked
// about it: a game listed on that port needs no candidate.
static void consider(const uint8_t address[4], int port, uint64_t now) {
    lobby_entry *e = entry_at(address);
    if (e && e->port == port) return;
    int found;
    lobby_candidate *c = candidate_for(address, now, &found);
    if (!c) return;  // every candidate still waits for its question or its answer
    if (!found) {
        candidate_free(c);
        c->used = 1;
        memcpy(c->address, address, 4);
        s_lb.keys[c - s_lb.candidates] = key_of(address);
        c->value = new_value();
    }
    c->port = port;
    c->heard = now;
    c->heard_since = 1;
}

void ks_lobby_take(const uint8_t *data, size_t size, const uint8_t sender[4], uint64_t now) {
    if (!data || size < LOBBY_SHORT) return;
    uint32_t magic = (uint32_t)data[0] | (uint32_t)data[1] << 8 | (uint32_t)data[2] << 16 | (uint32_t)data[3] << 24;
    if (magic != LOBBY_MAGIC || data[4] != LOBBY_VERSION) return;
    // A game is asked for only at the address it was heard from: one that
    // names another would send questions to a machine that never asked for
    // them.
    if (size >= LOBBY_LONG) {
        const uint8_t *named = data + 7;
        int zero = !named[0] && !named[1] && !named[2] && !named[3];
        int all = named[0] == 255 && named[1] == 255 && named[2] == 255 && named[3] == 255;
        if (!zero && !all && memcmp(named, sender, 4) != 0) return;
    }
    int port = data[5] | data[6] << 8;
    if (port == 0 || own_game(sender, port, now)) return;
    consider(sender, port, now);
}

// 1 when listed (a ninth game is not: its candidate waits for a place).
static int list_game(const lobby_candidate *c, uint64_t now) {
    lobby_entry *e = entry_at(c->address);
    if (!e) {
        if (s_lb.count >= LOBBY_ENTRIES) return 0;
        e = &s_lb.entries[s_lb.count++];
        memcpy(e->address, c->address, 4);
    }
    e->port = c->asked_port;
    e->value = c->value;
    e->seen = now;
    e->asked = c->asked;
    return 1;
}

// The answer's sender address is not compared: a host bound to the
// any-address may answer from another of its addresses, and the value shows
// that the question reached the port it was sent to.
void ks_lobby_take_answer(const uint8_t *data, size_t size, int sender_port, uint64_t now) {
    net_packet p;
    if (!data || net_packet_read(data, size, &p) != 0 || (p.type != NET_WELCOME && p.type != NET_REFUSAL)) return;
    for (int i = 0; i < s_lb.count; i++) {
        lobby_entry &e = s_lb.entries[i];
        if (e.value == p.session && e.port == sender_port) {
            e.seen = now;
            return;
        }
    }
    for (lobby_candidate &c : s_lb.candidates) {
        if (!c.used || c.asked == 0 || c.value != p.session || c.asked_port != sender_port) continue;
        if (list_game(&c, now)) candidate_free(&c);
        return;
    }
}

// The lobby port's announcements, or (answers 1) the answers to the questions.
static void read_some(int sock, int answers, uint64_t now) {
    for (int reads = 0; reads < LOBBY_READS_PER_POLL; reads++) {
        uint8_t buf[64];
        uint8_t from[KS_SYS_ADDR_MAX];
        int from_len = 0;
        int64_t n = ks_sys_udp_recv(sock, buf, sizeof buf, from, &from_len);
        if (n == -1) return;  // none left
        // Any other error (a question's port that answered with a refusal
        // of the network) is this read's alone.
        if (n < 0) continue;
        uint8_t sender[4];
        if (ks_sys_addr_ipv4(from, from_len, sender) != 0) continue;
        if (answers) ks_lobby_take_answer(buf, (size_t)n, ks_sys_addr_port(from, from_len), now);
        else ks_lobby_take(buf, (size_t)n, sender, now);
    }
}

static void ask(const uint8_t address[4], int port, uint32_t value) {
    if (s_lb.ask_sock <= 0) return;
    char text[22];
    dotted(address, text, sizeof text);
    uint8_t to[KS_SYS_ADDR_MAX];
    int to_len = 0;
    if (ks_sys_addr_literal(text, port, KS_SYS_INET4, to, &to_len) != 0) return;
    // A hello naming no game data: a waiting host answers it with a refusal,
    // or with a cookie where the identities happen to agree.
    static const uint8_t no_pad[NET_PAD_INFOR_SIZE] = {};
    packet_buffer p;
    net_build_hello(&p, value, 0, no_pad, nullptr);
    ks_sys_udp_send(s_lb.ask_sock - 1, p.data, (size_t)p.len, to, to_len);
}

static void ask_candidate(lobby_candidate *c, uint64_t now) {
    ask(c->address, c->port, c->value);
    c->asked = now;
    c->asked_port = c->port;
    c->heard_since = 0;
}

// The questions the candidates may have now.
static int ask_share(uint64_t now) {
    if (now > s_lb.tokens_at) {
        uint64_t ms = now - s_lb.tokens_at;
        int room = LOBBY_READS_PER_POLL - s_lb.ask_tokens;
        s_lb.ask_tokens += ms * LOBBY_ASKS_PER_MS < (uint64_t)room ? (int)(ms * LOBBY_ASKS_PER_MS) : room;
    }
    s_lb.tokens_at = now;
    return s_lb.ask_tokens;
}

// The listed games first, then the candidates never asked, then those due a
// question again, in turn from where the last poll stopped, within the
// candidates' share of questions.
void ks_lobby_ask(uint64_t now) {
    for (int i = 0; i < s_lb.count; i++) {
        lobby_entry &e = s_lb.entries[i];
        if (now >= e.asked && now - e.asked < LOBBY_RENEW_MS) continue;
        ask(e.address, e.port, e.value);
        e.asked = now;
    }
    int left = ask_share(now);
    for (int i = 0; i < LOBBY_CANDIDATES && left > 0; i++) {
        lobby_candidate &c = s_lb.candidates[i];
        if (!c.used || !c.heard_since || c.asked != 0) continue;
        ask_candidate(&c, now);
        left--;
    }
    for (int n = 0; n < LOBBY_CANDIDATES && left > 0; n++) {
        lobby_candidate &c = s_lb.candidates[s_lb.ask_next];
        s_lb.ask_next = (s_lb.ask_next + 1) % LOBBY_CANDIDATES;
        if (!c.used || !c.heard_since || !older_than(c.asked, now, LOBBY_ASK_MS - 1)) continue;
        ask_candidate(&c, now);
        left--;
    }
    s_lb.ask_tokens = left;
}

static void announce_game(int port) {
    uint8_t d[LOBBY_LONG] = {0x56, 0x35, 0x4C, 0x42, LOBBY_VERSION, (uint8_t)(port & 0xFF), (uint8_t)(port >> 8)};
    size_t size = LOBBY_SHORT;
    uint8_t own[KS_SYS_ADDR_MAX];
    int own_len = 0;
    if (s_lb.own_address[0] &&
        ks_sys_addr_literal(s_lb.own_address, 0, KS_SYS_INET4, own, &own_len) == 0 &&
        ks_sys_addr_ipv4(own, own_len, d + 7) == 0)
        size = LOBBY_LONG;
    static const char *const targets[] = {"127.255.255.255", "255.255.255.255"};
    for (const char *target : targets) {
        uint8_t to[KS_SYS_ADDR_MAX];
        int to_len = 0;
        if (ks_sys_addr_literal(target, KS_LOBBY_PORT, KS_SYS_INET4, to, &to_len) == 0)
            ks_sys_udp_send(s_lb.sock - 1, d, size, to, to_len);
    }
}

void ks_lobby_poll(int announce, int port) {
    if (s_lb.sock <= 0) {
        int r = lobby_open();
        if (r != 0) {
            if (!s_lb.reported && r == -1) fprintf(stderr, "lobby: port %d could not be opened\n", KS_LOBBY_PORT);
            if (!s_lb.reported && r == -2) fprintf(stderr, "lobby: no socket to ask the hosts from\n");
            s_lb.reported = 1;
            return;
        }
    }
    uint64_t now = lobby_now();
    expire(now);
    // Answers first: no announcement read now can take the place of a
    // candidate whose answer has come.
    read_some(s_lb.ask_sock - 1, 1, now);
    read_some(s_lb.sock - 1, 0, now);
    ks_lobby_ask(now);
    if (!announce || port <= 0 || port > 65535) return;
    if (s_lb.last_announce != 0 && now - s_lb.last_announce < LOBBY_ANNOUNCE_MS) return;
    s_lb.last_announce = now;
    s_lb.own_port = port;
    announce_game(port);
}
