// LAN lobby announcements as the lobby takes them from any sender. The first
// five bytes choose the sender's address and port, so the own-announcement
// rules and the named-address rule are both reached; the rest is the datagram.
#include <string.h>

#include "fuzz_support.h"
#include "net/ks_lobby.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5) return 0;
    static uint64_t now;
    uint8_t sender[4];
    memcpy(sender, data, 4);
    int port = data[4] & 1 ? 33134 : 40000 + data[4];
    ks_lobby_use_own_address(data[4] & 2 ? "10.1.2.3" : "");
    size_t n = size - 5;
    // A copy of exactly the datagram's size, so reads past it are seen.
    uint8_t *d = new uint8_t[n ? n : 1];
    memcpy(d, data + 5, n);
    now += 700;  // entries come and go across inputs
    ks_lobby_take(d, n, sender, port, now);
    delete[] d;
    char text[32];
    for (int i = 0; i < ks_lobby_count(); i++) ks_lobby_address(i, text, sizeof text);
    return 0;
}
