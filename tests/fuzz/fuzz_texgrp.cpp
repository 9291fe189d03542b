// Texture groups: the group file's checks, the load binding it, and the
// transfer of its first sprites (record walk, chip decoding into the caches)
// against the recording fakes of the sprite tests. The file is archive member
// 1421, which holds group 49 (sprites from 34832).
#include <string.h>

#include <vector>

#include "MTRANS.h"
#include "PLCNT.h"
#include "fuzz_support.h"
#include "mlt_obj.h"
#include "sprite/sprite_fakes.h"
#include "texcash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_STOPS_RETURN();
    sprite_reset(8u << 20);
    static std::vector<u8> file;  // static: a fatal stop jumps over this frame
    file = std::vector<u8>(data, data + size);  // exact size
    texgrp_check_file(49, file.data(), (u32)size);
    g_members.clear();
    g_members[1421] = std::string((const char *)data, size);
    sprite_publish_members();
    load_any_texture_patnum(34832, 9, 0);
    make_texcash_work(2);
    for (u16 cg = 34832; cg < 34840; cg++) {
        WORK w;
        memset(&w, 0, sizeof w);
        w.my_mts = 2;
        w.cg_number = cg;
        w.disp_flag = 1;
        w.position_x = 100;
        w.position_y = 100;
        w.position_z = 20;
        w.rl_flag = cg & 1;
        mlt_obj_trans(&mts[2], &w, 0);
    }
    FUZZ_STOPS_DONE();
    return 0;
}
