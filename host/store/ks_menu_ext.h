// The port's own menu pages.
#pragma once

// The line of the notice that settings cannot be saved, in game units: above
// the title band, where none of the port's pages and banners draws, since the
// notice can come up over any of them.
enum { KS_SETTINGS_NOTICE_Y = 8 };

// Puts the port's menu entries into the game's menu texts (start-up).
void ks_menu_ext_init(void);
// The port's menu pages, once per frame after the game's tasks: the keyboard
// page over the Button Config page, the network status line, the language
// question over the Game Option page, and the input block while one of them
// has the player's attention.
void ks_menu_ext_frame(void);
// Stores the system record when option set 1's screen values differ from
// the last stored ones (not during a network game).
void ks_system_commit_screen(void);
