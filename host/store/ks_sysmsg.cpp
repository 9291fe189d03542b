// System messages, the text printer, the screen darkening and the button
// pictures, drawn with the game's own 2D list and score-screen font.
#include "store/ks_sysmsg.h"

#include "ks_port.h"

int32_t Reboot_Program(const char *path) {
    (void)path;
    ks_port_quit();
    return 0;
}
