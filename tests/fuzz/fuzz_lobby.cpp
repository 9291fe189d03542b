// LAN lobby datagrams as the lobby takes them from any sender: announcements
// to the lobby port and answers to its questions. The first five bytes
// choose the sender's address and port, whether the own address is known
// (bit 1), whether the datagram is an answer (bit 2) and whether the games
// due a question are asked after it (bit 3; the lobby is closed, so nothing
// is sent), so the own-announcement rules, the named-address rule and the
// listing of an answered game are all reached; the rest is the datagram. The
// questions' values are fixed, so an answer can carry one.
#include <string.h>

#include "fuzz_support.h"
#include "net/ks_lobby.h"

static uint32_t fixed_value(void) { return 0x5eed; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5) return 0;
    static uint64_t now;
    ks_lobby_use_values(fixed_value);
    uint8_t sender[4];
    memcpy(sender, data, 4);
    int port = data[4] & 1 ? 33133 : 40000 + data[4];
    ks_lobby_use_own_address(data[4] & 2 ? "10.1.2.3" : "");
    size_t n = size - 5;
    // A copy of exactly the datagram's size, so reads past it are seen.
    uint8_t *d = new uint8_t[n ? n : 1];
    memcpy(d, data + 5, n);
    now += 700;  // entries come and go across inputs
    if (data[4] & 4) ks_lobby_take_answer(d, n, port, now);
    else ks_lobby_take(d, n, sender, now);
    if (data[4] & 8) ks_lobby_ask(now);
    delete[] d;
    char text[32];
    for (int i = 0; i < ks_lobby_count(); i++) ks_lobby_address(i, text, sizeof text);
    return 0;
}
