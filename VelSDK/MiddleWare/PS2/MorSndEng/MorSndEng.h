// The sound-event layer: banks of built-in sound events, three live bank
// slots, and the walk of an event chain into cue plays and group stops for the
// host's cue engine.
#pragma once
#include "Source/Common/types.h"

// One built-in sound event. Only cmd, prio, id1, param0 and link act; the
// other fields ride along and are copied into an MSE_REQP.
typedef struct SoundEvent {
    u8 cmd;  // 1 and 6 play, 2 stop group, 3 and 5 log lines, else nothing
    u8 flags;
    u8 prog;
    u8 note;
    u8 attr;
    u8 vol;
    u8 pan;
    u8 pad0;
    s16 pitch;
    u8 prio;
    u8 id1;  // the group
    u8 id2;
    u8 pad1[3];
    u32 kofftime;
    u8 limit;
    u8 pad2;
    u16 param0;  // non-zero: the cue plays without pan
    u16 param1;
    u16 param2;
    u16 param3;
    u16 link;  // next event of the chain; 0xFFFF ends it
} SoundEvent;
KS_SIZE(SoundEvent, 32);
KS_OFFSET(SoundEvent, pitch, 8);
KS_OFFSET(SoundEvent, prio, 10);
KS_OFFSET(SoundEvent, kofftime, 16);
KS_OFFSET(SoundEvent, limit, 20);
KS_OFFSET(SoundEvent, param0, 22);
KS_OFFSET(SoundEvent, link, 30);

// A cue request as the console engine took it.
typedef struct MSE_REQP {
    u16 flags;
    u8 attr;
    u8 prio;
    u8 bank;
    u8 note;
    u8 id1;
    u8 id2;
    s16 vol;
    s16 pan;
    s16 pitch;
    s16 bend;
    u8 limit;
    u8 pad11;
    u8 pad12;
    u8 pad13;
    u32 kofftime;
} MSE_REQP;
KS_SIZE(MSE_REQP, 24);
KS_OFFSET(MSE_REQP, vol, 8);
KS_OFFSET(MSE_REQP, limit, 16);
KS_OFFSET(MSE_REQP, kofftime, 20);

enum {
    MSE_BANK_SLOTS = 16,  // slots 0 (system) and 1, 2 (the two sides) are used
    MSE_PARAMS = 10,      // request parameters; index 2 group, 4 priority, 6 pan
    MSE_LINK_END = 0xFFFF,
};

// The table of each bank slot (null while none is set).
extern const SoundEvent *gpTsb[MSE_BANK_SLOTS];

// Builds the request parameters from count (index, value) pairs and runs the
// chain from event code of the slot's table. Returns 0.
s32 mseTsbRequest(s32 slot, s32 code, s32 count, ...);
// Runs the chain from event code with the given ten parameters. Returns 0.
s32 mlTsbRequest(s32 slot, s32 code, const s32 *param);
// Sets a slot's table. Returns 0.
s32 mseTsbSetBankAddr(s32 slot, const SoundEvent *table);
s32 mlTsbSetBankAddr(s32 slot, const SoundEvent *table);
// Event code of the slot's table (null without one).
const SoundEvent *mlTsbGetDataAdrs(s32 slot, s32 code);
// Stops every cue. Returns 0.
s32 mseSeStopAll(void);
// The master volume index 0..127 and the mono flag. Return 0.
s32 mseSysSetMasterVolume(s32 v);
s32 mseSysSetMono(s32 flag);
// The console engine's request record, filled from an event.
void mlTsbSetToReqp(MSE_REQP *reqp, const SoundEvent *event, s32 bank);
// One play and one group stop through a request record.
void xb_TsbCommand1(MSE_REQP *reqp, const SoundEvent *event, s32 bank, s32 code, s32 pan);
void xb_TsbCommand2(MSE_REQP *reqp, s32 bank, s32 code);
