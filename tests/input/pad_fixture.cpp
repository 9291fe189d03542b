#include "pad_fixture.h"

#include "net/ks_net.h"

net_fake g_net;

// Recording fake of the network play's pad source. The real one is in the
// host library too; the pad layer's call is wrapped to this one
// (tests/input/CMakeLists.txt).
extern "C" int __wrap__Z11ks_net_padsP10pad_recordi(struct pad_record *pads, int n) {
    g_net.calls++;
    if (!g_net.active) return 0;
    memcpy(pads, g_net.pads, (size_t)n * sizeof *pads);
    return 1;
}

void pads_start(void) {
    ks_keys_default();
    flPADWorkClear();
    flpad_adr[0] = flpad_root;
    flpad_adr[1] = flpad_conf;
    for (int i = 0; i < 4; i++) {
        flpad_config[i] = fltpad_config_basic;
        xb_PADSetConfig(i, 32, 48, 48);
    }
    ks_input_reset();
    memset(&io_w, 0, sizeof io_w);
    memset(&g_net, 0, sizeof g_net);
}

pad_record pad_idle(void) {
    pad_record r;
    memset(&r, 0, sizeof r);
    r.connected = 1;
    return r;
}

void pads_frame(void) {
    ks_port_frame++;
    flPADGetALL();
    keyConvert();
}
