// The LAN lobby. A hosting machine announces its game port on UDP 33134 twice
// a second, to the loopback and the local broadcast address; a machine whose
// network page is open collects the announcements into a list of up to eight
// games, one per machine, each forgotten three seconds after it was last
// heard. Nothing here is game state.
#include "net/ks_lobby.h"

#include <stdio.h>
#include <string.h>

#include "ks_sections.h"
#include "ks_sys.h"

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
};

struct lobby_entry {
    char text[32];
    uint8_t address[4];  // the sender's: one entry per machine
    uint64_t seen;
};

struct lobby_state {
    int sock;  // the descriptor + 1, so the zeroed record means closed
    int32_t reported;
    uint64_t last_announce;
    char own_address[64];
    lobby_entry entries[LOBBY_ENTRIES];
    int32_t count;
};

static lobby_state s_lb KS_PORT_BSS;
static KS_PORT_BSS ks_lobby_clock_fn s_lb_clock;
static KS_PORT_BSS int s_lb_own_fixed;

void ks_lobby_use_clock(ks_lobby_clock_fn now) { s_lb_clock = now; }
static uint64_t lobby_now(void) { return s_lb_clock ? s_lb_clock() : ks_sys_clock_ms(); }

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

static int lobby_open(void) {
    if (s_lb.sock > 0) return 0;
    int s = ks_sys_udp_open(KS_SYS_INET4);
    if (s < 0) return -1;
    if (ks_sys_udp_share(s) != 0 || ks_sys_udp_bind_any(s, KS_SYS_INET4, KS_LOBBY_PORT) != 0) {
        ks_sys_udp_close(s);
        return -1;
    }
    s_lb.sock = s + 1;
    if (!s_lb.own_address[0] && !s_lb_own_fixed) learn_own_address();
    return 0;
}

void ks_lobby_close(void) {
    if (s_lb.sock > 0) ks_sys_udp_close(s_lb.sock - 1);
    s_lb.sock = 0;
    s_lb.last_announce = 0;
    s_lb.count = 0;
    s_lb.reported = 0;
}

int ks_lobby_count(void) { return s_lb.count; }

int ks_lobby_address(int index, char *buf, size_t size) {
    if (!buf || size == 0 || index < 0 || index >= s_lb.count) return -1;
    snprintf(buf, size, "%s", s_lb.entries[index].text);
    return 0;
}

static void expire(uint64_t now) {
    int kept = 0;
    for (int i = 0; i < s_lb.count; i++) {
        // seen never lies ahead of now; a clock that did go back keeps the entry.
        if (now > s_lb.entries[i].seen && now - s_lb.entries[i].seen > LOBBY_EXPIRE_MS) continue;
        s_lb.entries[kept++] = s_lb.entries[i];
    }
    s_lb.count = kept;
}

static void dotted(const uint8_t a[4], char *buf, size_t size) {
    snprintf(buf, size, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
}

// A machine keeps one entry, renewed by its announcements: one that names a
// port after another replaces its own entry in place, so a single machine
// naming many ports cannot take the places of the others.
static void list_game(const char *text, const uint8_t address[4], uint64_t now) {
    lobby_entry *e = nullptr;
    for (int i = 0; i < s_lb.count && !e; i++)
        if (memcmp(s_lb.entries[i].address, address, 4) == 0) e = &s_lb.entries[i];
    if (!e) {
        if (s_lb.count >= LOBBY_ENTRIES) return;
        e = &s_lb.entries[s_lb.count++];
        memcpy(e->address, address, 4);
    }
    snprintf(e->text, sizeof e->text, "%s", text);
    e->seen = now;
}

void ks_lobby_take(const uint8_t *data, size_t size, const uint8_t sender[4], int sender_port, uint64_t now) {
    if (!data || size < LOBBY_SHORT) return;
    uint32_t magic = (uint32_t)data[0] | (uint32_t)data[1] << 8 | (uint32_t)data[2] << 16 | (uint32_t)data[3] << 24;
    if (magic != LOBBY_MAGIC || data[4] != LOBBY_VERSION) return;
    char text[22];
    dotted(sender, text, sizeof text);
    // Our own announcement, sent to the loopback broadcast.
    if (strcmp(text, "127.0.0.1") == 0 && sender_port == KS_LOBBY_PORT) return;
    // A game is listed only under the address it was heard from: one that
    // names another could fill the list with games that are not there (or
    // send callers to a machine that never asked for them).
    if (size >= LOBBY_LONG) {
        const uint8_t *named = data + 7;
        int zero = !named[0] && !named[1] && !named[2] && !named[3];
        int all = named[0] == 255 && named[1] == 255 && named[2] == 255 && named[3] == 255;
        if (!zero && !all && memcmp(named, sender, 4) != 0) return;
    }
    // Our own announcement, heard on the network.
    if (text[0] && strcmp(text, "127.0.0.1") != 0 && s_lb.own_address[0] && strcmp(text, s_lb.own_address) == 0)
        return;
    int port = data[5] | data[6] << 8;
    if (port == 0) return;
    char entry[32];
    if (port == LOBBY_GAME_PORT)
        snprintf(entry, sizeof entry, "%s", text);
    else
        snprintf(entry, sizeof entry, "%s:%d", text, port);
    list_game(entry, sender, now);
}

static void read_some(uint64_t now) {
    for (int reads = 0; reads < LOBBY_READS_PER_POLL; reads++) {
        uint8_t buf[32];
        uint8_t from[KS_SYS_ADDR_MAX];
        int from_len = 0;
        int64_t n = ks_sys_udp_recv(s_lb.sock - 1, buf, sizeof buf, from, &from_len);
        if (n < 0) return;  // none left, or an error that ends this poll's reading
        uint8_t sender[4];
        if (ks_sys_addr_ipv4(from, from_len, sender) != 0) continue;
        ks_lobby_take(buf, (size_t)n, sender, ks_sys_addr_port(from, from_len), now);
    }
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
    if (s_lb.sock <= 0 && lobby_open() != 0) {
        if (!s_lb.reported) fprintf(stderr, "lobby: port %d could not be opened\n", KS_LOBBY_PORT);
        s_lb.reported = 1;
        return;
    }
    uint64_t now = lobby_now();
    expire(now);
    read_some(now);
    if (!announce || port <= 0 || port > 65535) return;
    if (s_lb.last_announce != 0 && now - s_lb.last_announce < LOBBY_ANNOUNCE_MS) return;
    s_lb.last_announce = now;
    announce_game(port);
}
