// Command lists of every fighter's slots: the list sets by fighter, and the
// special-move commands of fighters 0 and 2-19.
//
// What a fighter's moves are entered with is fixed where it is known: the
// button set each special move ends with, the charges (direction held, then
// the release), the rotations, the moves without a command, the lever-only
// air move and the moves that have an EX strength. The rest is our own:
// super arts take the double quarter-circle (back in the alternative set,
// forward in the other), full-gauge moves and air super arts the double
// quarter-circle forward, and every other special the motion of its place in
// its group (quarter-circle forward, quarter-circle back, forward then
// quarter-circle, back charge then forward, over again). Where an earlier
// move of the group already ends that motion with the same buttons, the move
// takes the next free one of these, a down charge then up, or back then
// quarter-circle back, so that each move can be entered (never a charge for a
// fighter whose charge moves are all known). A move without a known button
// set takes the punch set; charges hold 42 frames where their time is not
// known.
//
// An EX strength (button form 0x603) is tried before the others: two or three
// punches (kicks) pressed together, so the three buttons the CPU presses for
// an EX move start it.
#include "CMD_MAIN.h"
#include "cmd_data.h"

// Quarter-circle back: exactly down, down-back within 10, back within 10.
const s16 cmd_qcb[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    28, 0, 0, 0,
};

// Quarter-circle forward; kick set.
static const s16 cmd_qcf_k[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Quarter-circle forward; kick set, EX by two or three kicks.
static const s16 cmd_qcf_kx[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Quarter-circle forward; punch set.
static const s16 cmd_qcf_p[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Quarter-circle forward; three punches (strengths 0, 1) or three kicks (2, 3).
static const s16 cmd_qcf_p3k3[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 3, 3, 7, 7,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Quarter-circle forward; punch set, EX by two or three punches.
static const s16 cmd_qcf_px[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Quarter-circle back; kick set.
static const s16 cmd_qcb_k[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    28, 0, 0, 0,
};
// Quarter-circle back; kick set, EX by two or three kicks.
static const s16 cmd_qcb_kx[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    28, 0, 0, 0,
};
// Quarter-circle back; three punches (strengths 0, 1) or three kicks (2, 3).
static const s16 cmd_qcb_p3k3[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 3, 3, 7, 7,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    28, 0, 0, 0,
};
// Quarter-circle back; punch set, EX by two or three punches.
static const s16 cmd_qcb_px[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    1, 10, 10, (s16)0x8008,
    28, 0, 0, 0,
};
// Forward pressed and left, down within 5, down-forward within 10; kick set.
static const s16 cmd_dp_k[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    27, 0, 0, (s16)0x8004,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// Forward pressed and left, down within 5, down-forward within 10; kick set, EX
// by two or three kicks.
static const s16 cmd_dp_kx[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    27, 0, 0, (s16)0x8004,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// Forward pressed and left, down within 5, down-forward within 10; punch set.
static const s16 cmd_dp_p[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    27, 0, 0, (s16)0x8004,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// Forward pressed and left, down within 5, down-forward within 10; punch set,
// EX by two or three punches.
static const s16 cmd_dp_px[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    27, 0, 0, (s16)0x8004,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// Back pressed and left, down within 5, down-back within 10; kick set.
static const s16 cmd_rdp_k[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    27, 0, 0, (s16)0x8008,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    28, 0, 0, 0,
};
// Back pressed and left, down within 5, down-back within 10; kick set, EX by
// two or three kicks.
static const s16 cmd_rdp_kx[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    27, 0, 0, (s16)0x8008,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    28, 0, 0, 0,
};
// Back pressed and left, down within 5, down-back within 10; punch set.
static const s16 cmd_rdp_p[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    27, 0, 0, (s16)0x8008,
    1, 5, 5, (s16)0x8002,
    1, 10, 10, (s16)0x800A,
    28, 0, 0, 0,
};
// Back charge (43 frames of holding), then forward within 10; kick set, EX by
// two or three kicks.
static const s16 cmd_charge_back_kx[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    2, 42, 42, 0x0008,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Back charge (43 frames of holding), then forward within 10; punch set.
static const s16 cmd_charge_back_p[] = {
    12, 1, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    2, 42, 42, 0x0008,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Back charge (43 frames of holding), then forward within 10; punch set, EX by
// two or three punches.
static const s16 cmd_charge_back_px[] = {
    12, 1, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    2, 42, 42, 0x0008,
    1, 10, 10, (s16)0x8004,
    28, 0, 0, 0,
};
// Down charge (43 frames of holding), then up within 10; kick set.
static const s16 cmd_charge_down_k[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    2, 42, 42, 0x0002,
    1, 10, 10, 0x0001,
    28, 0, 0, 0,
};
// Down charge (43 frames of holding), then up within 10; kick set, EX by two or
// three kicks.
static const s16 cmd_charge_down_kx[] = {
    12, 0, 0, 16, 16, 16, 16, 0x603, 4, 5, 6, 7,
    2, 42, 42, 0x0002,
    1, 10, 10, 0x0001,
    28, 0, 0, 0,
};
// Down charge (43 frames of holding), then up within 10; punch set.
static const s16 cmd_charge_down_p[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    2, 42, 42, 0x0002,
    1, 10, 10, 0x0001,
    28, 0, 0, 0,
};
// Down charge (43 frames of holding), then up within 10; punch set, EX by two
// or three punches.
static const s16 cmd_charge_down_px[] = {
    12, 0, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    2, 42, 42, 0x0002,
    1, 10, 10, 0x0001,
    28, 0, 0, 0,
};
// Full lever rotation within 32; punch set, EX by two or three punches.
static const s16 cmd_rot1_px[] = {
    12, 0, 0, 16, 16, 16, 16, 0x603, 0, 1, 2, 3,
    7, 32, 32, 0,
    28, 0, 0, 0,
};
// Two full lever rotations, each within 32; punch set.
static const s16 cmd_rot2_p[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 0, 1, 2, 19,
    7, 32, 32, 0,
    7, 32, 32, 0,
    28, 0, 0, 0,
};
// Double quarter-circle forward; three punches for every strength.
static const s16 cmd_dqcf_p3[] = {
    12, 0, 0, 16, 16, 16, 16, 3, 3, 3, 3, 3,
    1, 0, 0, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    1, 10, 10, (s16)0x8004,
    1, 14, 14, (s16)0x8002,
    1, 10, 10, (s16)0x8006,
    28, 0, 0, 0,
};
// No button: the forward dash's taps; no button.
static const s16 cmd_dash_nb[] = {
    8, 8, 2, 16, 16, 16, 16, 128, 0, 0, 0, 0,
    1, 1, 1, 0x0004,
    1, 6, 6, 0,
    20, 6, 6, (s16)0x8004,
    19, 6, 6, (s16)0x8004,
    28, 0, 0, 0,
};
// A present slot without a command; kick set.
static const s16 cmd_none_k[] = {
    0, 0, 0, 16, 16, 16, 16, 3, 4, 5, 6, 23,
    21, 0, 0, 0,
    28, 0, 0, 0,
};

// Fighter 0's arts have no command: each holds the resurrection (gauge type
// 3), which a knock-out with the art ready starts in place of the round's
// end. They run the resurrection routine, 21, at every strength: it gives the
// vitality back and ends the reservation, which any other move would leave
// standing, the fighter held at -1 and the round never decided.
static const s16 cmd_resurrection_art[] = {
    0, 0, 0, 21, 21, 21, 21, 3, 0, 1, 2, 19,
    21, 0, 0, 0,
    28, 0, 0, 0,
};

// The position in the array is the command number, so entries must never be inserted or dropped,
// only replaced in place. Slots 0-15 hold the common lists, 20-22 the three super arts, 28 onwards
// the ground specials, 46 and 47 the air specials. A slot with no move holds dm_cmd_xx, not a null
// pointer. For fighter 0 the arts in 20-22 are the resurrection, so the gauge moves he enters
// himself sit in 24 and 25. His four specials follow the motion cycle exactly: quarter-circle
// forward, quarter-circle back, forward then quarter-circle, back charge.
static const s16 *const pl_cmd_00[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_resurrection_art, cmd_resurrection_art, cmd_resurrection_art, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_p, cmd_qcb_k, cmd_dp_p, cmd_charge_back_p,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// This fighter has lists of his own, named after the slot they fill: cmd_pl01_28 stands in slot
// 28, and so on to 33. Two of his super-art lists, cmd_pl01_21 and cmd_pl01_22, are borrowed by
// most of the other fighters, so a change made for him reaches far beyond this table. Here slot 22
// repeats cmd_pl01_21; the other set puts cmd_pl01_22 there.
static const s16 *const pl_cmd_01[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_20, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_28, cmd_pl01_29, cmd_pl01_30, cmd_pl01_31,
    cmd_pl01_32, cmd_pl01_33, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The three arts share one input, cmd_pl01_21, by the rule at the top the double quarter-circle
// forward, so the input alone does not tell them apart. Slots 28 to 31 use four different motions.
// Slot 46 is an air special with the motion of slot 28 but with kicks, so the two differ in their
// buttons as well as in where they are used. All five specials have the EX form.
static const s16 *const pl_cmd_02[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb_px, cmd_dp_kx, cmd_charge_back_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_kx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Five ground specials, so the motion cycle starts over: slot 32 is the fifth place and comes back
// to the quarter-circle forward of slot 28. It can keep that motion because 28 ends with a kick
// and 32 with a punch. If either changed its button set to the other's, both would answer to the
// same input.
static const s16 *const pl_cmd_03[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb_px, cmd_dp_p, cmd_charge_back_kx,
    cmd_qcf_px, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 32 and 33 repeat the motions of 28 and 29 with the other button set: quarter-circle
// forward is punch in 28 and kick in 32, quarter-circle back is punch in 29 and kick in 33. The EX
// form is given move by move, not by motion: 28 and 33 have it, 29 and 32 do not.
static const s16 *const pl_cmd_04[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb, cmd_dp_p, cmd_charge_back_p,
    cmd_qcf_k, cmd_qcb_kx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slot 32 shows how a clash is settled. As the fifth move its place calls for quarter-circle
// forward, and it ends with a kick, but slot 28 already is quarter-circle forward with a kick. The
// next motion, quarter-circle back, is taken in slot 29 with punches only, so its kick form is
// free and slot 32 gets cmd_qcb_kx.
static const s16 *const pl_cmd_05[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb, cmd_dp_px, cmd_charge_back_px,
    cmd_qcb_kx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The one fighter with lever rotations. Slot 20 asks for two full turns, each within 32, so up to
// 64 in all, while slot 28 asks for a single turn within 32; both end with a punch. Doing the
// input of slot 20 therefore also goes through the lever work of slot 28. Slots 32 and 33 start
// the cycle again with kicks, which 28 and 29 leave free.
static const s16 *const pl_cmd_06[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_rot2_p, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_rot1_px, cmd_qcb, cmd_dp_k, cmd_charge_back_px,
    cmd_qcf_kx, cmd_qcb_k, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Seven ground specials, the last three moved on from their place. Slot 32 finds quarter-circle
// forward with a kick taken by 28 and goes to quarter-circle back. Slot 33 finds quarter-circle
// back with a punch taken by 29 and goes to forward then quarter-circle. Slot 34 finds that one
// taken by 33 and the back charge by 31, both with punches, and ends at the down charge. There are
// two arts in 20 and 21, and a further super-art input in slot 38.
static const s16 *const pl_cmd_07[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb, cmd_dp_kx, cmd_charge_back_p,
    cmd_qcb_kx, cmd_dp_p, cmd_charge_down_p, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_px, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slot 32 has to skip two motions: its kick set is already used with quarter-circle forward by 28
// and with quarter-circle back by 29. Forward then quarter-circle is used by 30 with punches only,
// so cmd_dp_kx is the first free one. All five specials here have an EX form, which makes four
// kick moves kept apart by motion alone.
static const s16 *const pl_cmd_08[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_kx, cmd_qcb_kx, cmd_dp_px, cmd_charge_back_kx,
    cmd_dp_kx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The charges in slots 28 and 30 are this fighter's known ones, so no other move may be given a
// charge. That is why slot 31, whose place would be a back charge, takes back then quarter-circle
// back instead, although a back charge with kicks is not in use. Slot 46 holds cmd_no_command and
// still counts as the first air special, so slot 47 has the second motion of the cycle,
// quarter-circle back.
static const s16 *const pl_cmd_09[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    cmd_pl01_21, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_down_px, cmd_qcb, cmd_charge_back_p, cmd_rdp_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_no_command, cmd_qcb_k,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slot 32 returns to quarter-circle forward, free for it because slot 28 uses the kick set and 32
// the punch set. The lists in 28, 29 and 32 have the plain button form 3, those in 30 and 31 the
// EX form 0x603, so pressing two punches or two kicks together is an EX input for the latter two
// alone.
static const s16 *const pl_cmd_10[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb_k, cmd_dp_px, cmd_charge_back_kx,
    cmd_qcf_p, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Three ground specials, so the cycle stops before the back charge and slot 31 stays empty. The
// air special in slot 46 starts the cycle afresh, since the ground and air groups are counted
// separately: it is quarter-circle forward again, with a kick, where slot 28 has a punch. Unlike
// the three ground moves it has no EX form.
static const s16 *const pl_cmd_11[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb_px, cmd_dp_kx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_k, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 28 and 32 are the same quarter-circle forward, parted by button: a punch for 28, a kick
// for 32. The EX form is on the kick one only. Slot 31 has the plain punch charge, 43 frames of
// holding back and then forward within 10, so it has no EX strength either.
static const s16 *const pl_cmd_12[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_p, cmd_qcb_px, cmd_dp_kx, cmd_charge_back_p,
    cmd_qcf_kx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Three of the four specials are charges, and two of these, 29 and 31, are the same down charge
// then up, told apart by kick or punch. One hold of 43 frames thus prepares both, and the button
// pressed after up picks the move. Slot 28 holds back instead. All four lists carry the EX form.
static const s16 *const pl_cmd_13[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_back_kx, cmd_charge_down_kx, cmd_dp_px, cmd_charge_down_px,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The fullest table. Slots 28 and 29 take three buttons at once, and which three picks the
// strength: punches give 0 and 1, kicks 2 and 3. Slot 25 wants three punches and ends on
// down-forward, its steps adding up to at most 10 + 10 + 14 + 10 = 44. Slot 34 is a present move
// with no input, hence cmd_none_k and not dm_cmd_xx. Slot 35, eighth in the group, finds the back
// charge with punches taken by 31 and the down charge by 33, so it gets cmd_rdp_p.
static const s16 *const pl_cmd_14[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    cmd_pl01_21, cmd_dqcf_p3, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_p3k3, cmd_qcb_p3k3, cmd_dp_p, cmd_charge_back_p,
    cmd_dp_k, cmd_charge_down_p, cmd_none_k, cmd_rdp_p,
    dm_cmd_xx, dm_cmd_xx, cmd_pl01_21, cmd_pl01_21,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_p, cmd_qcb_k,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slot 31 is a down charge then up, not the back charge its place in the cycle would give. The
// other three keep their places. Quarter-circle back in slot 29 uses cmd_qcb, the plain punch
// list, so this is the one special here without an EX strength.
static const s16 *const pl_cmd_15[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_kx, cmd_qcb, cmd_dp_px, cmd_charge_down_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 28, 29 and 30 all end with the punch set, so the lever motion is the one thing that
// separates them; giving two of them the same motion would make one unreachable by input. The
// kicks are used by the down charge in 31 and by the air special in 46, which may share the
// quarter-circle forward of 28 because its buttons differ.
static const s16 *const pl_cmd_16[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb_px, cmd_dp_px, cmd_charge_down_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_kx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 28 and 29 are one back charge with two button sets, so a single hold of 43 frames serves
// both and the button decides. With the charge moves known, slot 31 does not get another one and
// takes back then quarter-circle back. Slots 32 and 33 are fifth and sixth in the group, which
// brings them back to quarter-circle forward and quarter-circle back, still unused here.
static const s16 *const pl_cmd_17[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_back_p, cmd_charge_back_kx, cmd_dp_px, cmd_rdp_k,
    cmd_qcf_p, cmd_qcb, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Fighter 18 has no ground special in slot 30, but its CPU's answers to a
// projectile enter command 30 in a jump: it holds the input of the kick air
// special 47.
static const s16 *const pl_cmd_18[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_charge_down_px, cmd_qcb_k, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_dash_nb, cmd_qcb_k,
    cmd_dp_p, cmd_charge_back_p, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Three known charges: down with a kick in 28, and back with punches in 29 and with kicks in 30.
// Slot 31 is the fourth move, but as it must not be given a charge it takes back then
// quarter-circle back. Of the four, slot 28 is the one without the EX form, so two kicks together
// do not make an EX of it.
static const s16 *const pl_cmd_19[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_down_k, cmd_charge_back_px, cmd_charge_back_kx, cmd_rdp_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// From here on come the tables of the alternative set, whose names differ from the first set in
// nothing but the capitals of CMD. This one has the same entries as pl_cmd_00: the resurrection
// has no direction to turn round, and slots 24 and 25 keep cmd_pl01_21 in both sets. It is a
// separate array all the same, so a change to fighter 0 has to be made twice.
static const s16 *const pl_CMD_00[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_resurrection_art, cmd_resurrection_art, cmd_resurrection_art, dm_cmd_xx,
    cmd_pl01_21, cmd_pl01_21, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_p, cmd_qcb_k, cmd_dp_p, cmd_charge_back_p,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// One entry differs from the first set: slot 22 is cmd_pl01_22 here and cmd_pl01_21 there. Slots
// 20 and 21 are the same in both. This makes the fighter an exception to the pattern of the
// following tables, where the ordinary arts change together.
static const s16 *const pl_CMD_01[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_20, cmd_pl01_21, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_28, cmd_pl01_29, cmd_pl01_30, cmd_pl01_31,
    cmd_pl01_32, cmd_pl01_33, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 20 to 22 change from cmd_pl01_21 to cmd_pl01_22, which by the rule at the top turns the
// double quarter-circle from forward to back. All other slots match pl_cmd_02. The specials are
// not turned round, so a player moving from one set to the other relearns the arts alone.
static const s16 *const pl_CMD_02[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb_px, cmd_dp_kx, cmd_charge_back_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_kx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Differs from pl_cmd_03 in the arts, 20 to 22. The five specials point at the very same lists as
// there, so editing the contents of a list such as cmd_qcb_px alters both sets at once, while
// pointing a slot at another list alters just the table it is done in.
static const s16 *const pl_CMD_03[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb_px, cmd_dp_p, cmd_charge_back_kx,
    cmd_qcf_px, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts take cmd_pl01_22; the six specials in 28 to 33 are those of pl_cmd_04. As neither set
// has a double quarter-circle among the specials, turning the arts round cannot make one of them
// end up with the motion and buttons of a special.
static const s16 *const pl_CMD_04[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb, cmd_dp_p, cmd_charge_back_p,
    cmd_qcf_k, cmd_qcb_kx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// As pl_cmd_05 but for the arts. The shift of slot 32 to quarter-circle back has to be kept here
// too: the clash with slot 28 lies among the specials, which are the same in both sets, so undoing
// it in one table would leave two moves with one input in that set.
static const s16 *const pl_CMD_05[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb, cmd_dp_px, cmd_charge_back_px,
    cmd_qcb_kx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Only slots 21 and 22 change to cmd_pl01_22. Slot 20 stays cmd_rot2_p because the double rotation
// is a known input and not one of the double quarter-circles that the two sets turn round. The
// rotation lists are used by this fighter alone, so their limit of 32 can be tuned without
// touching anyone else.
static const s16 *const pl_CMD_06[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_rot2_p, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_rot1_px, cmd_qcb, cmd_dp_k, cmd_charge_back_px,
    cmd_qcf_kx, cmd_qcb_k, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 20 and 21 change to cmd_pl01_22, but slot 38 keeps cmd_pl01_21: air super arts are the
// double quarter-circle forward in both sets. Replacing every cmd_pl01_21 when making a table for
// this set would therefore be wrong. Slot 22 is empty, as in pl_cmd_07.
static const s16 *const pl_CMD_07[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb, cmd_dp_kx, cmd_charge_back_p,
    cmd_qcb_kx, cmd_dp_p, cmd_charge_down_p, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_px, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts in 20 to 22 change, the five specials do not. The lists used here are shared widely;
// cmd_dp_px, for one, also serves fighters 5, 10, 13, 15, 16 and 17. A timing change meant for
// this fighter needs a list of its own, with slot 30 pointed at it in both sets.
static const s16 *const pl_CMD_08[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_kx, cmd_qcb_kx, cmd_dp_px, cmd_charge_back_kx,
    cmd_dp_kx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts in 20 to 22 change to cmd_pl01_22, while slot 24 keeps cmd_pl01_21 as in the first set.
// The two double quarter-circles are thus both in use in this table, where in pl_cmd_09 slot 24
// has the same input as the arts.
static const s16 *const pl_CMD_09[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    cmd_pl01_21, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_down_px, cmd_qcb, cmd_charge_back_p, cmd_rdp_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_no_command, cmd_qcb_k,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts differ from pl_cmd_10, the rest is the same. The motions of the specials allow quite
// different times: quarter-circle forward in 28 has 10 + 10 = 20 at most from down to forward,
// whereas slot 30 has 5 for reaching down and 10 for down-forward, 15 in all after forward is let
// go.
static const s16 *const pl_CMD_10[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_k, cmd_qcb_k, cmd_dp_px, cmd_charge_back_kx,
    cmd_qcf_p, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts change; the three ground specials and the air special in 46 are as in pl_cmd_11. Slot
// 46 uses cmd_qcf_k, the same list that fighters 3, 4, 5, 7 and 10 use for a ground special, so a
// list is not tied to ground or air; the slot it stands in is.
static const s16 *const pl_CMD_11[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb_px, cmd_dp_kx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_k, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Same specials as pl_cmd_12, arts turned round. Slots 29 and 30 have EX forms with punches and
// with kicks; their lists differ from the plain ones in the button form and the last button entry,
// not in the lever steps, so a move can be given or denied an EX strength without changing its
// motion.
static const s16 *const pl_CMD_12[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_p, cmd_qcb_px, cmd_dp_kx, cmd_charge_back_p,
    cmd_qcf_kx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts change and the charges stay. cmd_charge_down_kx is shared with fighters 15 and 16 and
// cmd_charge_down_px with 9 and 18, so the hold of 43 frames cannot be changed in these lists for
// fighter 13 alone.
static const s16 *const pl_CMD_13[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_back_kx, cmd_charge_down_kx, cmd_dp_px, cmd_charge_down_px,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Four slots change to cmd_pl01_22: the arts in 20 to 22 and also slot 39. Its neighbour 38 keeps
// cmd_pl01_21, as does slot 24. In pl_cmd_14 slots 38 and 39 have the same input; here they are
// told apart by the motion. Slot 25 keeps cmd_dqcf_p3, and slot 34 its present but commandless
// list.
static const s16 *const pl_CMD_14[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    cmd_pl01_21, cmd_dqcf_p3, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_p3k3, cmd_qcb_p3k3, cmd_dp_p, cmd_charge_back_p,
    cmd_dp_k, cmd_charge_down_p, cmd_none_k, cmd_rdp_p,
    dm_cmd_xx, dm_cmd_xx, cmd_pl01_21, cmd_pl01_22,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_p, cmd_qcb_k,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Apart from the arts this repeats pl_cmd_15. The two kick moves, quarter-circle forward in 28 and
// down charge in 31, both have EX forms; their motions share no final direction, forward for the
// one and up for the other.
static const s16 *const pl_CMD_15[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_kx, cmd_qcb, cmd_dp_px, cmd_charge_down_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts change, the specials and the air special in 46 do not. The three punch moves in 28 to
// 30 still depend on their motions to be told apart: the first ends on forward, the second on
// back, the third on down-forward.
static const s16 *const pl_CMD_16[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_qcb_px, cmd_dp_px, cmd_charge_down_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_qcf_kx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slots 20 to 22 take cmd_pl01_22, the six specials are those of pl_cmd_17. cmd_rdp_k in slot 31
// is used by no other fighter in these tables, so it can be changed freely, unlike
// cmd_charge_back_p in 28, which seven others use as well.
static const s16 *const pl_CMD_17[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_back_p, cmd_charge_back_kx, cmd_dp_px, cmd_rdp_k,
    cmd_qcf_p, cmd_qcb, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Slot 30 as in the other set.
static const s16 *const pl_CMD_18[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_qcf_px, cmd_charge_down_px, cmd_qcb_k, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_pl01_21, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, cmd_dash_nb, cmd_qcb_k,
    cmd_dp_p, cmd_charge_back_p, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// The arts change and the charges in 28 to 30 stay as in pl_cmd_19. cmd_charge_down_k belongs to
// this fighter alone among these tables; cmd_rdp_kx in slot 31 is shared with fighter 9, who takes
// it for the same reason.
static const s16 *const pl_CMD_19[CMD_SLOTS] = {
    cmd_com_00, cmd_com_01, cmd_com_02, cmd_com_03,
    cmd_com_04, cmd_com_05, cmd_com_06, cmd_com_07,
    cmd_com_08, cmd_com_09, cmd_com_10, cmd_com_11,
    cmd_com_12, cmd_com_13, cmd_com_14, cmd_com_15,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_pl01_22, cmd_pl01_22, cmd_pl01_22, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    cmd_charge_down_k, cmd_charge_back_px, cmd_charge_back_kx, cmd_rdp_kx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
    dm_cmd_xx, dm_cmd_xx, dm_cmd_xx, dm_cmd_xx,
};

// Indexed by fighter number and then by slot: pl_cmd[5][32] is cmd_qcb_kx. The order of the
// entries is what ties a table to its fighter, and valid numbers are 0 to 19, with nothing here to
// catch one outside. In C++ a const array at file level is visible to other files only if an
// extern declaration comes before it, so the headers included at the top matter for these four
// arrays.
const s16 *const *const pl_cmd[20] = {
    pl_cmd_00, pl_cmd_01, pl_cmd_02, pl_cmd_03,
    pl_cmd_04, pl_cmd_05, pl_cmd_06, pl_cmd_07,
    pl_cmd_08, pl_cmd_09, pl_cmd_10, pl_cmd_11,
    pl_cmd_12, pl_cmd_13, pl_cmd_14, pl_cmd_15,
    pl_cmd_16, pl_cmd_17, pl_cmd_18, pl_cmd_19,
};
// The alternative set, in the same fighter order, so one fighter number serves both arrays and
// choosing the set is just choosing the array: pl_cmd[2][20] is cmd_pl01_21, pl_CMD[2][20] is
// cmd_pl01_22. The two names differ in case alone, and a slip between them compiles without
// complaint because the types are the same.
const s16 *const *const pl_CMD[20] = {
    pl_CMD_00, pl_CMD_01, pl_CMD_02, pl_CMD_03,
    pl_CMD_04, pl_CMD_05, pl_CMD_06, pl_CMD_07,
    pl_CMD_08, pl_CMD_09, pl_CMD_10, pl_CMD_11,
    pl_CMD_12, pl_CMD_13, pl_CMD_14, pl_CMD_15,
    pl_CMD_16, pl_CMD_17, pl_CMD_18, pl_CMD_19,
};
// Holds the same twenty pointers as pl_cmd, under a second name. Both arrays lead to the same
// tables, so a change inside pl_cmd_07 shows through either. Giving a fighter a different table,
// however, has to be done in both arrays, or the two names would disagree about him.
const s16 *const *const player_cmd[20] = {
    pl_cmd_00, pl_cmd_01, pl_cmd_02, pl_cmd_03,
    pl_cmd_04, pl_cmd_05, pl_cmd_06, pl_cmd_07,
    pl_cmd_08, pl_cmd_09, pl_cmd_10, pl_cmd_11,
    pl_cmd_12, pl_cmd_13, pl_cmd_14, pl_cmd_15,
    pl_cmd_16, pl_cmd_17, pl_cmd_18, pl_cmd_19,
};
// The counterpart of pl_CMD, as player_cmd is of pl_cmd: same tables, same order. Adding a fighter
// means two new slot tables, one for each set, and a new last entry in all four arrays, whose size
// of 20 is written out in each of them.
const s16 *const *const player_CMD[20] = {
    pl_CMD_00, pl_CMD_01, pl_CMD_02, pl_CMD_03,
    pl_CMD_04, pl_CMD_05, pl_CMD_06, pl_CMD_07,
    pl_CMD_08, pl_CMD_09, pl_CMD_10, pl_CMD_11,
    pl_CMD_12, pl_CMD_13, pl_CMD_14, pl_CMD_15,
    pl_CMD_16, pl_CMD_17, pl_CMD_18, pl_CMD_19,
};
