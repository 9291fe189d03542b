// The credits list of this edition, in our own words: the title, the parts of
// the work and a closing line. It names no person, company or other product.
#include <stddef.h>
#include "STAFF.h"

enum { HEAD = 8, LINE = 6, HEAD_Y = 160, LINE_Y = 136, HEAD_NEXT = 180, LINE_NEXT = 420 };

#define PART(heading, line) {HEAD_NEXT, 0, HEAD_Y, HEAD, heading}, {LINE_NEXT, 0, LINE_Y, LINE, line}

const StaffRow kse_staff[] = {
    {-1, 0, 128, HEAD, "KESTRUNE: EMBERFALL"},
    {-1, 0, 96, HEAD, "PC EDITION"},
    {360, 0, 64, LINE, "MADE BY ITS PORT TEAM"},
    PART("HOST PLATFORM", "WINDOW, PACING AND MEMORY"),
    PART("RENDERING", "FRAME LISTS AND SHADERS"),
    PART("SOUND", "STREAMS AND SOUND EFFECTS"),
    PART("INPUT", "PADS, KEYS AND RECORDINGS"),
    PART("DISC IMPORT", "YOUR OWN DISC, READ WITH CARE"),
    PART("GAME RUNTIME", "TASKS, SPRITES AND PALETTES"),
    PART("FIGHTERS", "TWENTY OF THEM"),
    PART("STAGES", "BACKGROUNDS AND CAMERA"),
    PART("EFFECTS", "EVERY SPARK AND CLOUD"),
    PART("MODES AND MENUS", "ARCADE, VERSUS AND TRAINING"),
    PART("CPU OPPONENTS", "SCRIPTS AND REACTIONS"),
    PART("NETWORK PLAY", "ROLLBACK ACROSS THE ROOM"),
    PART("SAVES AND SETTINGS", "NEVER LOSING A SAVE"),
    PART("TESTING", "SYNTHETIC DISCS ONLY"),
    {300, 0, LINE_Y, LINE, "`SEE YOU IN THE NEXT FIGHT"},
    {540, 0, HEAD_Y, HEAD, "?THANK YOU FOR PLAYING"},
    {256, 0, 0, 0, NULL},
};

const s32 kse_staff_rows = (s32)(sizeof kse_staff / sizeof kse_staff[0]);
