// The music server, once a game frame after the game tasks. It is the only
// code that drives the music players: it takes the pending request, runs the
// music state machine, keeps the seamless segment queue fed and applies the
// music volume from the table volume, the option level, fades and half volume.
#include "bgm.h"

#include "Source/Common/ppg.h"
#include "host/ks_sound.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "sound.h"

BGMExecution bgm_exe;
BGMFade bgm_fade;
s16 bgm_vol_mix;
s16 bgm_fade_ix;
s16 bgm_vol_now;
u8 adx_NowOnMemoryType = 0xFF;
u8 adx_VS[ADX_JINGLE_CAPACITY];
u8 adx_EmSel[ADX_JINGLE_CAPACITY];

const BGMTableEntry *const bgm_table[2] = {bgm_tableDC, bgm_tableAC};
const BGMExecutionData *const bgm_exdata[2] = {bgm_exdataDC, bgm_exdataAC};
const u16 bgm_exdata_rows[2] = {BGM_EXDATA_DC_ROWS, BGM_EXDATA_AC_ROWS};

// The music gain in 0.1 dB: coarse steps at the quiet end, 1 per index above 63.
struct adx_volume_table {
    s16 gain[128];
};
static constexpr adx_volume_table make_adx_volume(void) {
    adx_volume_table t = {};
    t.gain[0] = -999;
    for (s32 i = 1; i < 128; i++) {
        s32 g;
        if (i < 8) {
            g = -608 + 32 * (i - 1);
        } else if (i < 16) {
            g = -400 + 16 * (i - 8);
        } else if (i < 32) {
            g = -280 + 8 * (i - 16);
        } else if (i < 48) {
            g = -156 + 4 * (i - 32);
        } else if (i < 64) {
            g = -94 + 2 * (i - 48);
        } else {
            g = i - 127;
        }
        t.gain[i] = (s16)g;
    }
    return t;
}
static constexpr adx_volume_table adx_volume_values = make_adx_volume();
const s16 (&adx_volume)[128] = adx_volume_values.gain;

enum {
    ADX_PLAYING = 3,
    ADX_PLAYING_TOO = 4,
    AIX_PLAYING = 2,
    SOUND_STREAMS_UP = 2,
    SILENT_GAIN = -999,
    OPENING_MUSIC = 52,
    JINGLE_VS = 51,
    JINGLE_EMSEL = 57,
};

// How a code is started: stand by (paused), play, or fade in.
enum { START_STANDBY, START_PLAY, START_FADEIN };

s32 bgm_type_index(s32 type) {
    return type != 0;
}

const BGMTableEntry *bgm_entry(s32 code) {
    return &bgm_table[bgm_type_index(sys_w.bgm_type)][code];
}

static s32 music_plays(void) {
    s32 adx = ADXT_GetStat(adxt);
    return adx == ADX_PLAYING || adx == ADX_PLAYING_TOO || AIXP_GetStat(D_00AE6FEC) == AIX_PLAYING;
}

// ---- Volume ------------------------------------------------------------------

// The volume rule for a target index v; gives the gain in 0.1 dB. Half
// volume (the pause, the player select) keeps a third of the index in every
// country: it lowers the music, it never silences it.
static s32 volume_rule(s32 v) {
    if (bgm_half_down) {
        v /= 3;
    }
    bgm_vol_now = (s16)(bgm_vol_mix < v ? bgm_vol_mix : v);
    if (bgm_vol_now < 0) {
        bgm_vol_now = 0;
        return SILENT_GAIN;
    }
    // A level above 15 can push the mix past the table.
    return adx_volume[bgm_vol_now > 127 ? 127 : bgm_vol_now];
}

static void adx_volume_apply(s32 v) {
    ADXT_SetOutVol(adxt, volume_rule(v));
}

void xb_AixBgmVolume(s32 fade) {
    AIXP_SetOutVolDolbyDigital(D_00AE6FEC, 0, volume_rule(fade + bgm_vol_mix));
}

static void fade_step(void) {
    bgm_fade.in += bgm_fade.speed;
    bgm_fade_ix = (s16)(bgm_fade.in >> 16);
    adx_volume_apply(bgm_fade_ix + bgm_vol_mix);
}

// ---- Starting a code ---------------------------------------------------------

static void replace_player(void) {
    ADXT_Stop(adxt);
    ADXT_ResetEntry(adxt);
    ADXT_Destroy(adxt);
    adxt = ADXT_Create(2, adx_stm_work, ADX_STM_WORK_SIZE);
}

// The player learns the order the feed below queues the row's segments in,
// so that the sound device can run ahead of late frames; the game's state
// does not change.
static void tell_segment_run(const BGMExecutionData *ex) {
    ks_sound_segment_run(adxt, ex->numStart, ex->numEnd, ex->numLoop);
}

static void start_segments_anew(const BGMExecutionData *ex, s32 mode) {
    replace_player();
    tell_segment_run(ex);
    bgm_fade_ix = 0;
    adx_volume_apply(bgm_vol_mix);
    ADXT_EntryAfs(adxt, 0, bgm_exe.exEntry);
    bgm_exe.nowSeamless = 1;
    if (mode == START_STANDBY) {
        ADXT_Pause(adxt, 1);
    }
    ADXT_StartSeamless(adxt);
}

static void start_segments(s32 code, s32 mode, u16 data) {
    u16 row = data & 0xFF;
    const BGMExecutionData *ex = &bgm_exdata[bgm_type_index(sys_w.bgm_type)][row];
    bgm_exe.exIndex = row;
    bgm_exe.exEntry = ex->numStart;
    if (!bgm_exe.nowSeamless || mode == START_STANDBY) {
        start_segments_anew(ex, mode);
        return;
    }
    // Another music follows at the next segment boundary. The same music
    // keeps playing without a break; after the segment already queued the
    // feed takes it up again from its first part past the start.
    if (code == current_bgm) {
        return;
    }
    tell_segment_run(ex);
    ADXT_EntryAfs(adxt, 0, bgm_exe.exEntry);
}

static void start_opening(s32 mode) {
    if (mode == START_PLAY) {
        ADXT_Stop(adxt);
        xb_aixp_StartFnameSurround(D_00AE6FEC, "KRV_E_OP.aix");
        return;
    }
    if (dword_795CF4 == nullptr) {
        return;
    }
    AIXP_Stop(D_00AE6FEC);
    AIXP_SetLpSw(D_00AE6FEC, 0);
    AIXP_Pause(D_00AE6FEC, 1);
    xb_aixp_StartFnameSurround(D_00AE6FEC, "KRV_E_OP.aix");
    xb_AixBgmVolume(0);
}

static void start_whole(s32 code, s32 mode, const BGMTableEntry *entry) {
    if (bgm_exe.nowSeamless) {
        bgm_exe.nowSeamless = 0;
        replace_player();
    }
    if (mode == START_PLAY) {
        AIXP_Stop(D_00AE6FEC);
    }
    if (mode != START_FADEIN) {
        bgm_fade_ix = 0;
        adx_volume_apply(bgm_vol_mix);
    }
    if (code == OPENING_MUSIC && sys_w.bgm_type == 0 && mode != START_FADEIN) {
        start_opening(mode);
        return;
    }
    if (mode == START_STANDBY) {
        ADXT_Pause(adxt, 1);
    }
    if (code == JINGLE_VS && sys_w.bgm_type == adx_NowOnMemoryType) {
        ADXT_StartMem(adxt, adx_VS);
    } else if (code == JINGLE_EMSEL && sys_w.bgm_type == adx_NowOnMemoryType) {
        ADXT_StartMem(adxt, adx_EmSel);
    } else {
        ADXT_StartAfs(adxt, 0, entry->fnum);
    }
}

static void start_code(s32 code, s32 mode) {
    const BGMTableEntry *entry = bgm_entry(code);
    if ((entry->data & 0x4000) && (mpp_w.inGame != 0 || bgm_seamless_always != 0)) {
        start_segments(code, mode, entry->data);
    } else {
        start_whole(code, mode, entry);
    }
}

static void unpause_adx(void) {
    if (ADXT_GetStatPause(adxt)) {
        ADXT_Pause(adxt, 0);
    }
}

// ---- The kinds ---------------------------------------------------------------

static void run_stop(void) {
    AIXP_Stop(D_00AE6FEC);
    ADXT_Stop(adxt);
    if (bgm_exe.nowSeamless) {
        bgm_exe.nowSeamless = 0;
        replace_player();
    }
    bgm_exe.kind = 0;
    current_bgm = 0;
}

static void run_standby(void) {
    AIXP_Stop(D_00AE6FEC);
    ADXT_Stop(adxt);
    start_code(bgm_exe.code, START_STANDBY);
    current_bgm = bgm_exe.code;
    bgm_exe.kind = 0;
}

// The set that stood the opening by chose its player, so "go" asks the same
// byte: the AIX player in the arranged set, the ADX player otherwise.
static void run_go(void) {
    if (bgm_exe.code == OPENING_MUSIC && sys_w.bgm_type == 0) {
        if (dword_795CF4 != nullptr) {
            AIXP_Pause(D_00AE6FEC, 0);
        }
    } else {
        ADXT_Pause(adxt, 0);
    }
    bgm_exe.kind = 0;
}

static void run_play(void) {
    start_code(bgm_exe.code, START_PLAY);
    unpause_adx();
    current_bgm = bgm_exe.code;
    bgm_exe.kind = 0;
}

static void run_fade_out(void) {
    switch (bgm_exe.rno) {
    case 0:
        bgm_fade.in = 0;
        bgm_fade.speed = -((bgm_vol_now * 65536 + 32768) / bgm_exe.data);
        bgm_exe.rno = 1;
        [[fallthrough]];
    case 1:
        if (!music_plays()) {
            bgm_exe.rno = 3;
            return;
        }
        bgm_exe.rno = 2;
        bgm_exe.volume = 0;
        [[fallthrough]];
    case 2:
        fade_step();
        if (bgm_vol_now == 0) {
            bgm_exe.kind = 1;
        }
        return;
    default:
        bgm_exe.kind = 1;
        return;
    }
}

static void run_fade_in(void) {
    switch (bgm_exe.rno) {
    case 0:
        bgm_fade.speed = (bgm_vol_mix * 65536 + 32768) / bgm_exe.data;
        start_code(bgm_exe.code, START_FADEIN);
        unpause_adx();
        bgm_fade_ix = -127;
        adx_volume_apply(bgm_fade_ix + bgm_vol_mix);
        bgm_fade.in = -bgm_vol_mix * 65536 + 32768;
        bgm_exe.rno = 1;
        current_bgm = bgm_exe.code;
        [[fallthrough]];
    case 1:
        if (!music_plays()) {
            return;
        }
        bgm_exe.rno = 2;
        bgm_exe.volume = 0;
        [[fallthrough]];
    case 2:
        fade_step();
        if (bgm_vol_now >= bgm_vol_mix) {
            bgm_exe.kind = 0;
        }
        return;
    default:
        bgm_exe.kind = 0;
        return;
    }
}

static void run_volume(void) {
    bgm_vol_mix = (s16)(bgm_entry(current_bgm)->vol * bgm_level / 15);
    bgm_fade_ix = bgm_exe.data;
    adx_volume_apply(bgm_exe.data + bgm_vol_mix);
    bgm_exe.kind = 0;
}

static void take_request(void) {
    if (!bgm_req.req) {
        return;
    }
    bgm_req.req = 0;
    bgm_exe.kind = bgm_req.kind;
    bgm_exe.data = bgm_req.data;
    if (bgm_req.code != -1) {
        bgm_exe.code = bgm_req.code;
    }
    bgm_exe.rno = 0;
    // A code without music in this set is dropped.
    if (bgm_entry(bgm_exe.code)->data & 0x8000) {
        bgm_exe.kind = 0;
    }
}

// Keeps the next segment queued while one plays: the player never runs dry.
static void feed_segments(void) {
    if (!bgm_exe.nowSeamless || ADXT_GetNumFiles(adxt) >= 1) {
        return;
    }
    s32 type = bgm_type_index(sys_w.bgm_type);
    // The music type changed under a running segment music.
    if (bgm_exe.exIndex >= bgm_exdata_rows[type]) {
        return;
    }
    const BGMExecutionData *ex = &bgm_exdata[type][bgm_exe.exIndex];
    u16 next = (u16)(bgm_exe.exEntry + 1);
    if (next > ex->numEnd) {
        next = ex->numLoop;
    }
    ADXT_EntryAfs(adxt, 0, next);
    bgm_exe.exEntry = next;
}

void BGM_Server(void) {
    if (!(system_init_level & SOUND_STREAMS_UP)) {
        return;
    }
    take_request();
    if (bgm_exe.code != 0) {
        bgm_vol_mix = (s16)(bgm_entry(bgm_exe.code)->vol * bgm_level / 15);
    }
    switch (bgm_exe.kind) {
    case 0:
        break;
    case 1:
        run_stop();
        break;
    case 2:
        run_standby();
        break;
    case 3:
        run_go();
        break;
    case 4:
        run_play();
        break;
    case 5:
        run_fade_out();
        break;
    case 6:
        run_fade_in();
        break;
    case 7:
        run_volume();
        break;
    default:
        bgm_exe.kind = 0;
        break;
    }
    feed_segments();
}

// ---- Jingles -----------------------------------------------------------------

// The jingles are started only while sys_w.bgm_type names the loaded set, so
// the load follows that byte too.
void checkAdxFileLoaded(void) {
    u8 type = sys_w.bgm_type;
    if (type == adx_NowOnMemoryType) {
        return;
    }
    u16 fnum = type != 0 ? 86 : 85;
    s16 key;
    do {
        key = load_it_use_any_key(fnum, 21, 0);
    } while (key <= 0);
    void *file = Get_ramcnt_address(key);
    u32 size = Get_size_data_ramcnt_key(key);
    ppgSetupCmpChunk(file, (s32)size, 0, adx_VS, ADX_JINGLE_CAPACITY);
    ppgSetupCmpChunk(file, (s32)size, 1, adx_EmSel, ADX_JINGLE_CAPACITY);
    Push_ramcnt_key(key);
    adx_NowOnMemoryType = type;
}
