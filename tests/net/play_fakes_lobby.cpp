// The lobby as the session calls it, recorded (apart from the other fakes, so
// that a test can link the real lobby beside them).
#include "net/ks_lobby.h"
#include "play_fakes.h"

void ks_lobby_poll(int announce, int port) {
    g_play.lobby_polls++;
    if (announce) g_play.lobby_port = port;
}
void ks_lobby_close(void) { g_play.lobby_closes++; }
