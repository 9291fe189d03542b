// The music server: once a frame it takes the pending music request and plays
// a music code as seamless archive segments, one archive file, an in-memory
// jingle or the opening AIX, and sets the music volume.
#pragma once
#include "types.h"

// The music state machine.
typedef struct BGMExecution {
    s16 kind;  // request kind being executed, 0 idle
    s16 rno;   // step within the kind
    s16 code;  // music code
    s16 timer;
    s16 data;
    s16 volume;
    s16 state;         // last ADX player status read
    u16 ownData;
    u16 nowSeamless;   // 1 while the player runs the segment queue
    u16 exEntry;       // archive member of the last segment queued
    u16 exIndex;       // row of the segment table in use
} BGMExecution;
KS_SIZE(BGMExecution, 22);
KS_OFFSET(BGMExecution, nowSeamless, 16);
KS_OFFSET(BGMExecution, exIndex, 20);

// A fade: 16.16 position (its high half is the fade index) and step.
typedef struct BGMFade {
    s32 in;
    s32 speed;
} BGMFade;
KS_SIZE(BGMFade, 8);

// One music code: bit 15 of data no music, bit 14 segments (row in the low
// 8 bits); table volume 0..127; archive member of the whole track.
typedef struct BGMTableEntry {
    u16 data;
    s16 vol;
    s32 fnum;
} BGMTableEntry;
KS_SIZE(BGMTableEntry, 8);

// One segment music: its archive members and the member it loops back to.
typedef struct BGMExecutionData {
    u16 numStart;
    u16 numEnd;
    u16 numLoop;
    s16 free;
} BGMExecutionData;
KS_SIZE(BGMExecutionData, 8);

enum {
    BGM_CODES = 68,
    BGM_EXDATA_DC_ROWS = 48,
    BGM_EXDATA_AC_ROWS = 32,
    // Room of each in-memory jingle: several seconds of stereo ADX.
    ADX_JINGLE_CAPACITY = 1024 * 1024,
};

extern BGMExecution bgm_exe;
extern BGMFade bgm_fade;
extern const BGMTableEntry bgm_tableDC[BGM_CODES];
extern const BGMTableEntry bgm_tableAC[BGM_CODES];
extern const BGMExecutionData bgm_exdataDC[BGM_EXDATA_DC_ROWS];
extern const BGMExecutionData bgm_exdataAC[BGM_EXDATA_AC_ROWS];
// By music type: 0 the arranged set, 1 the arcade set.
extern const BGMTableEntry *const bgm_table[2];
extern const BGMExecutionData *const bgm_exdata[2];
extern const u16 bgm_exdata_rows[2];
// The music gain in 0.1 dB by volume index.
extern const s16 (&adx_volume)[128];

// This music's full volume index, the fade offset and the index last applied.
extern s16 bgm_vol_mix;
extern s16 bgm_fade_ix;
extern s16 bgm_vol_now;
// The music type whose jingles are in memory (0xFF: none yet).
extern u8 adx_NowOnMemoryType;
extern u8 adx_VS[ADX_JINGLE_CAPACITY];
extern u8 adx_EmSel[ADX_JINGLE_CAPACITY];

// The table row of a music type: any type but 0 is the arcade set.
s32 bgm_type_index(s32 type);
// The entry of a music code in the current music table.
const BGMTableEntry *bgm_entry(s32 code);

// The per-frame step of the music server.
void BGM_Server(void);
// The volume rule on the AIX player.
void xb_AixBgmVolume(s32 fade);
// Loads the jingles of the music type the settings chose, once per change.
void checkAdxFileLoaded(void);
