// The LAN lobby: announcements of hosting machines on the local network.
#pragma once

// Opens the lobby socket when needed, reads announcements, and with announce
// non-zero and a port above 0 announces this machine's game on that port.
void ks_lobby_poll(int announce, int port);
// Closes the lobby socket and forgets the list.
void ks_lobby_close(void);
