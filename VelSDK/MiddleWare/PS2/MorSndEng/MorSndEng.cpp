// The sound-event layer. A request names a slot and an event; the event chain
// from there turns into cue plays and group stops for the host's cue engine,
// so one request can start several cues and silence whole groups at once.
#include "MorSndEng.h"

#include <stdarg.h>

#include "host/ks_se.h"
#include "host/render/ks_render_state.h"
#include "sound.h"

// Keeps one event table per bank slot and resolves requests against it. mseTsbRequest folds its
// index and value pairs into a parameter array for mlTsbRequest, which follows the links and hands
// each event to run_event. A slot's table has to be set before requests on it do anything. The
// MSE_REQP functions form a separate path: mlTsbSetToReqp fills the record first, because both
// command functions read group and priority from it.
const SoundEvent *gpTsb[MSE_BANK_SLOTS];

static const SoundEvent *slot_table(s32 slot) {
    if (slot < 0 || slot >= MSE_BANK_SLOTS) {
        return nullptr;
    }
    return gpTsb[slot];
}

static void run_event(s32 slot, s32 code, const SoundEvent *event, const s32 *param) {
    // Parameters are offsets on the event's own values, and the sum keeps only its low 8 bits: id1
    // 250 with param[2] 10 gives group 4.
    u8 group = (u8)(event->id1 + param[2]);
    u8 priority = (u8)(event->prio + param[4]);
    switch (event->cmd) {
    case 1:
    case 6:
        xb_TsbQueueRequest((u16)slot, (u16)code, group, priority, event->param0 != 0 ? 256 : param[6]);
        break;
    case 2:
        xb_StopSeByGroup(slot, code, group, priority);
        break;
    case 3:
        flLogOut("mlTsbRequest: STOP\n");
        break;
    case 5:
        flLogOut("mlTsbRequest: LFO\n");
        break;
    default:
        break;
    }
}

s32 mlTsbRequest(s32 slot, s32 code, const s32 *param) {
    const SoundEvent *table = slot_table(slot);
    // Slots 1 and 2 stay empty until a fighter's sound file has loaded.
    if (table == nullptr) {
        return 0;
    }
    for (;;) {
        const SoundEvent *event = &table[code];
        run_event(slot, code, event, param);
        // An event linked to itself also ends the chain; following that link would repeat it
        // forever.
        if (event->link == MSE_LINK_END || event->link == code) {
            return 0;
        }
        // Links index the same table, and the cue engine receives the code of the event reached,
        // not the one first requested.
        code = event->link;
    }
}

s32 mseTsbRequest(s32 slot, s32 code, s32 count, ...) {
    s32 param[MSE_PARAMS] = {};
    va_list ap;
    va_start(ap, count);
    for (s32 i = 0; i < count; i++) {
        s32 index = va_arg(ap, s32);
        s32 value = va_arg(ap, s32);
        // The unsigned cast turns a negative index into a huge one, so one comparison rejects both
        // ends. The value has already been read, which keeps later pairs aligned.
        if ((u32)index < MSE_PARAMS) {
            // Repeated indices add up: pairs (2, 3) and (2, 4) leave param[2] at 7.
            param[index] += value;
        }
    }
    va_end(ap);
    return mlTsbRequest(slot, code, param);
}

s32 mlTsbSetBankAddr(s32 slot, const SoundEvent *table) {
    if (slot >= 0 && slot < MSE_BANK_SLOTS) {
        gpTsb[slot] = table;
    }
    return 0;
}

s32 mseTsbSetBankAddr(s32 slot, const SoundEvent *table) {
    return mlTsbSetBankAddr(slot, table);
}

const SoundEvent *mlTsbGetDataAdrs(s32 slot, s32 code) {
    const SoundEvent *table = slot_table(slot);
    return table == nullptr ? nullptr : &table[code];
}

s32 mseSeStopAll(void) {
    xb_StopAllSeSlots();
    return 0;
}

s32 mseSysSetMasterVolume(s32 v) {
    mlSysSetMasterVolume(v);
    return 0;
}

s32 mseSysSetMono(s32 flag) {
    mlSysSetMono(flag);
    return 0;
}

void mlTsbSetToReqp(MSE_REQP *reqp, const SoundEvent *event, s32 bank) {
    reqp->flags = event->flags;
    reqp->note = event->note;
    reqp->vol = event->vol;
    reqp->pan = event->pan;
    reqp->pitch = event->pitch;
    reqp->prio = event->prio;
    reqp->id1 = event->id1;
    reqp->id2 = event->id2;
    reqp->kofftime = event->kofftime;
    reqp->attr = event->attr;
    reqp->limit = event->limit;
    reqp->bank = (u8)bank;
}

void xb_TsbCommand1(MSE_REQP *reqp, const SoundEvent *event, s32 bank, s32 code, s32 pan) {
    // Bit 8 becomes the inverse of bit 2: flags 10 are stored as 2, flags 1 as 9.
    if (event->flags & 2) {
        reqp->flags = event->flags & ~8;
    } else {
        reqp->flags = event->flags | 8;
    }
    xb_TsbQueueRequest((u16)bank, (u16)code, reqp->id1, reqp->prio, event->param0 != 0 ? 256 : pan);
}

void xb_TsbCommand2(MSE_REQP *reqp, s32 bank, s32 code) {
    xb_StopSeByGroup(bank, code, reqp->id1, reqp->prio);
}
