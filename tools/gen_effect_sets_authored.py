#!/usr/bin/env python3
"""Writes bin2obj/effect_sets_authored.cpp: the animation sets of the marks
(`_ef01_char_table`) and of the fighter effects (`_plef_char_table`) as
placeholder data in the engine's animation form. Every animation shows sprite
0 (nothing drawn) for eight frames and then ends (type 255); the super-art
sign's animations carry the markers 1, 2 and 4 that it waits for on frames of
their own after the first. The counts of animations and of entries per
animation are written beside each table.

Run from the repository root: python3 tools/gen_effect_sets_authored.py
"""

ENTRY_WORDS = 4
END_FRAME = 0xFFFF  # type 255, held 255 frames

EF01_ANIMS = 76    # animations 0-75 of the marks
PLEF_ANIMS = 165   # animations 0-164 of the fighter effects
SIGN_ANIMS = (156, 157, 159)
# The fighter effects that fly until they land or leave the screen (the
# ball's entry, strike and bounce, 117-119, and the rose, 124) end only
# after 128 frames.
PLEF_FRAMES = {a: [1, 2, 4] for a in SIGN_ANIMS}
PLEF_FRAMES.update({a: [0] * 15 for a in (117, 118, 119, 124)})
# A kicked-up pebble (85-87) that reaches its landing line jumps to the
# ending part of its animation: the first frame marks entry 3 as it, after a
# second frame of flight.
PEBBLE_ANIMS = (85, 86, 87)
PLEF_FRAMES.update({a: (0x83, 0, 0) for a in PEBBLE_ANIMS})
ETC_ANIMS = 110    # animations 0-109 of the fight's scene and HUD objects
ETC_WORDS = 3550   # the console's set is 3,550 words long
SEL_PL_ANIMS = 87  # animations 0-86 of the menus, the select, result and challenger screens
# Markers of the frames after the first, for animations that have more than
# one frame: the round call starts its animations 2 and 3 at entries up to 7
# and 8, the challenger banner its animation 16 at entry 8.
ETC2_ANIMS = 70    # animations 0-69 of the pose companions and the finishes
# The entrance props wait for typed frames: the vehicles' stop animations
# (104, 9) mark the jump-out (2) and the drive-off (1); the second parts'
# stop animations (106, 11, 19) end on a type-1 frame; the figures' leap (108)
# crouches (1) and then takes off (2).
# The dropped object (14) waits for marker 1 on its second frame, and the
# walking prop's acts (55-57) turn it round at marker 9.
# The scene props (effect 09) end or move on at marker 1 (25, 41, 58, 60,
# 65, 73, 84, 87) or 9 (47, 88, 97, 98, 101); the mirroring prop restarts
# animation 61 at its owner's frame, up to entry 10.
# The walking figures (scene props of rows 24-27, animations 20-23) end once
# they have passed the stage's edge: they walk forward WALK_STEP pixels a
# frame until then.
ETC_WALKS = (20, 21, 22, 23)
WALK_STEP = 6
ETC_FRAMES = {2: [0] * 7, 3: [0] * 8, 9: [2, 1], 11: [1], 14: [1], 19: [1], 55: [9], 56: [9], 57: [9],
              104: [2, 1], 106: [1], 108: [1, 0, 2],
              25: [1], 41: [1], 58: [1], 60: [1], 65: [1], 73: [1], 84: [1], 87: [1],
              47: [9], 88: [9], 97: [9], 98: [9], 101: [9], 61: [0] * 9}
# Animations 0-13 of the entrance props' third set; the leaving object starts
# its walk at entry 3 of animation 0.
ETC3_ANIMS = 14
# The carried prop's animations (4, 8) give their cue at marker 1.
ETC3_FRAMES = {0: [0] * 3, 4: [1], 8: [1]}
# Animations 0-72 of the ending pictures: the shrinking picture restarts
# animation 21 at entries 9 and 10, a drifting piece starts animation 36 at
# entry 10 and the driving picture animation 2 at entry 6; the falling
# pieces (19) wait for a type-9 frame. A picture steps its animation for as
# long as its scene shows it, so the set holds its end frame.
END_ANIMS = 73
END_FRAMES = {2: [0] * 5, 19: [9], 21: [0] * 9, 36: [0] * 9}
# The select set holds a frame for every picture the menu and select objects
# show (an object shows picture n as entry n): faces, names, portraits, timer
# digits, art names, panels, labels, underlays, titles, wall, window frames,
# navigation signs. The face's appear animation ends on marker 1; the plate
# group carries marker 1 at the end of the front plate's appear (entry 2)
# and marker 2 in its decide animation (entries 32-33); the arrows' pressed
# forms and the cursors' decide animations end on a marker.
SEL_PL_FRAMES = {
    0: [0] * 20, 1: [0] * 24, 2: [0] * 24, 3: [0] * 19, 7: [0] * 120, 13: [0, 1],
    14: [1] + [0] * 29 + [0, 2] + [0] * 7, 15: [0] * 4, 16: [0] * 8, 18: [0] * 26, 19: [0] * 6,
    28: [1], 30: [1], 31: [0] * 2, 44: [1], 47: [1], 50: [1], 53: [1], 62: [0],
    63: [0] * 12, 64: [0] * 11, 69: [0] * 4, 71: [0] * 12, 72: [0], 73: [0], 74: [0], 75: [0],
    76: [0] * 2, 77: [0] * 3, 82: [0] * 24,
}
# Frames that draw a sprite: the SAVE/LOAD title (title picture 6), which the
# score screen draws in its place.
SEL_PL_SPRITES = {(63, 6): 28550}
# The screens between fights: busts (2), plates and marks (4), names (9),
# faces (12), the ranking's labels (24) and letters, digits, faces and grade
# signs (26), the next-opponent pictures (32-34, 57-60, 79-81), the candidate
# plates and labels (17, 35-42), the loser's continue picture (55, whose
# frames after the first are of type 1), the score rows (61), the grade
# letters (80), the continue pieces, digits and figure (83-85) and the
# game-over plates (86).
BETWEEN_FRAMES = {
    4: [0] * 8, 6: [0] * 19, 9: [0] * 49, 12: [0] * 24, 17: [0] * 2, 24: [0] * 79, 26: [0] * 138,
    32: [0] * 7, 33: [0] * 24, 34: [0] * 49, 55: [1, 1, 1], 57: [0] * 3, 58: [0] * 3, 59: [0] * 3,
    60: [0] * 3, 61: [0] * 5, 79: [0] * 14, 80: [0] * 31, 81: [0] * 24, 83: [0] * 4, 84: [0] * 9,
    85: [0] * 9, 86: [0],
}
BETWEEN_FRAMES.update({a: [0] for a in range(35, 43)})
SEL_PL_FRAMES.update(BETWEEN_FRAMES)
# Animations 0-12 of the bonus game's pictures (they also serve the bonus
# stages' objects, so they hold their end frame): the props (1, patterns 1-4),
# the result picture (7), which plays to a type-9 frame (entry 7) and then
# shows pattern 8, and the signs (12, patterns 1-7).
BNS_ANIMS = 13
BNS_FRAMES = {1: [0] * 3, 7: [0] * 5 + [9, 0], 12: [0] * 6}
# Animations 0-15 of the opening's pictures; animation 3 holds the pictures
# the scene objects start at (up to entry 27).
OP_ANIMS = 16
OP_FRAMES = {3: [0] * 27}
# The props at fixed stage places: animation 0 goes at marker 1.
EFF09_ANIMS = 2
EFF09_WORDS = 86     # the console's set of the stage-placed props is 86 words long
EFF09_FRAMES = {0: [1]}
# The suction's wind: animation 0 blows for 128 frames, 1 closes.
EFFD4_ANIMS = 2
EFFD4_FRAMES = {0: [0] * 15}
# Animations 0-9 of the debris pieces (they play animation 2) and of the
# stage objects of stages 3 and 10: the timed picture (0) and the one-shot
# pair (8, 9) end at their first typed frame.
HKG_ANIMS = 10
HKG_FRAMES = {0: [1], 8: [1], 9: [1]}
# The stages' own sets, by name: the number of animations the stage objects
# start, and the frames their steps wait for. The bouncing props restart
# their jump animations at entry 13 and their landing animations at entry 7;
# the crows' return animations (b + 3) carry marker 2; the dog's walks, the
# falling pieces' fall, the shaking piece's typed frame (9), the hanging
# piece's bump (typed frames before its end) and the thrown pieces' marker 1;
# the watcher's animation 0 holds one entry per facing. Stage objects step
# their animations for as long as the round lasts, so these sets hold their
# end frame.
STAGE_SETS = [
    ("_fnl_char_table", 5, {}),
    ("_usa_char_table", 24, {7: [0] * 12, 13: [0] * 12, 9: [0] * 6, 15: [0] * 6}),
    ("_j10_char_table", 23, {11: [0, 2], 16: [0, 2], 21: [0, 2]}),
    ("_eng_char_table", 13, {}),
    ("_rca_char_table", 24, {}),
    ("_grm_char_table", 15, {13: [1], 14: [1]}),
    ("_j11_char_table", 7, {}),
    ("_afc_char_table", 20, {}),
    ("_brz_char_table", 12, {}),
    ("_orm_char_table", 1, {}),
    ("_jp2_char_table", 9, {}),
    ("_chn_char_table", 67, {7: [1], 8: [1], 49: [1], 24: [0, 1, 1, 0]}),
    ("_jp3_char_table", 11, {6: [1], 10: [9, 0]}),
    ("_frc_char_table", 27, {}),
    ("_direct_03_char_table", 3, {0: [0] * 4}),
]
# The judges' sets (one per judge character): animation 0 stands, 1 raises
# the panel, 2 holds it up on frames of codes 1, 2 and 3 and then ends (a
# tuple lists every frame, the first included). A judge goes on stepping her
# animation until the round's objects are cleared, so these sets hold their
# end frame.
AG_ANIMS = 3
AG_FRAMES = {2: (1, 2, 3)}
# The face panels: animation 0 holds a face for every fighter (entry fighter
# + 1) and the two side markers (entries 21 and 22).
AG_FACE_ANIMS = 1
AG_FACE_FRAMES = {0: [0] * 21}


def frame(marker, sprite=0):
    return [0x0800 | marker, sprite << 16, 0, 0]  # 8 frames of the sprite


def walk():
    """A step forward (opcode 41, in 1/256 pixel) and a frame of one, again."""
    return [41, WALK_STEP * 256, 0, 0, 0x0100, 0, 0, 0, 2, 1 << 16, 0, 0]


def stream(anim, signs, sprites=None, walks=()):
    if anim in walks:
        return walk()
    if isinstance(signs, dict):
        given = signs.get(anim)
        if isinstance(given, tuple):
            markers = list(given)
        else:
            markers = [0] + given if given is not None else [0]
    else:
        markers = [0, 1, 2, 4] if anim in signs else [0]
    words = []
    for entry, m in enumerate(markers, 1):
        words += frame(m, (sprites or {}).get((anim, entry), 0))
    words += [END_FRAME, 0, 0, 0]
    return words


def hold_end(words):
    """Appends a return to the end frame, so an object that goes on stepping
    its animation holds the end instead of running into the next one."""
    end_entry = len(words) // ENTRY_WORDS  # 1-based number of the end frame
    return words + [2, end_entry << 16, 0, 0]  # opcode 2: go on at entry pat


def char_table(name, anims, signs, sprites=None, hold=False, size=None, walks=()):
    """With `size`, the set is padded with zero words to the console set's
    length in words, which its objects never read past its animations."""
    streams = [stream(a, signs, sprites, walks) for a in range(anims)]
    entries = [len(s) // ENTRY_WORDS for s in streams]
    if hold:
        streams = [hold_end(s) for s in streams]
    offsets = []
    body = []
    pos = anims
    for s in streams:
        offsets.append((pos + 2) * 4)
        body += [ENTRY_WORDS, 0] + s
        pos += 2 + len(s)
    words = offsets + body
    if size is not None:
        assert len(words) <= size, name
        words += [0] * (size - len(words))
    lines = ["    " + ", ".join("0x%X" % w for w in words[i:i + 8]) + "," for i in range(0, len(words), 8)]
    out = "u32 %s[%d] = {\n%s\n};\n" % (name, len(words), "\n".join(lines))
    out += "const u16 %s_anims = %d;\n" % (name, anims)
    out += "const u8 %s_entries[%d] = {%s};\n" % (name, anims, ", ".join(str(e) for e in entries))
    if size is not None:
        out += "const u16 %s_words = %d;\n" % (name, size)
    return out


def main():
    out = ["// Generated by tools/gen_effect_sets_authored.py; edit the generator, not this file.\n"
           "// Placeholder animation sets of the marks and the fighter effects: every\n"
           "// animation shows nothing for eight frames and ends; the super-art sign's\n"
           "// carry its three markers.\n"
           "#include \"eff02.h\"\n"
           "#include \"effect_sets.h\"\n"]
    out.append(char_table("_ef01_char_table", EF01_ANIMS, ()))
    out.append(char_table("_plef_char_table", PLEF_ANIMS, PLEF_FRAMES))
    out.append(char_table("_etc_char_table", ETC_ANIMS, ETC_FRAMES, size=ETC_WORDS, walks=ETC_WALKS))
    out.append(char_table("_sel_pl_char_table", SEL_PL_ANIMS, SEL_PL_FRAMES, SEL_PL_SPRITES))
    out.append(char_table("_etc2_char_table", ETC2_ANIMS, {}))
    out.append(char_table("_etc3_char_table", ETC3_ANIMS, ETC3_FRAMES))
    out.append(char_table("_end_char_table", END_ANIMS, END_FRAMES, hold=True))
    out.append(char_table("_bns_char_table", BNS_ANIMS, BNS_FRAMES, hold=True))
    out.append(char_table("_op_char_table", OP_ANIMS, OP_FRAMES))
    out.append(char_table("_hkg_char_table", HKG_ANIMS, HKG_FRAMES, hold=True))
    out.append(char_table("_eff09_char_table", EFF09_ANIMS, EFF09_FRAMES, size=EFF09_WORDS))
    out.append(char_table("_effD4_char_table", EFFD4_ANIMS, EFFD4_FRAMES))
    for judge in range(8):
        out.append(char_table("_ag%d_char_table" % judge, AG_ANIMS, AG_FRAMES, hold=True))
    out.append(char_table("_ag_face_panel_table", AG_FACE_ANIMS, AG_FACE_FRAMES))
    for name, anims, frames in STAGE_SETS:
        out.append(char_table(name, anims, frames, hold=True))
    with open("bin2obj/effect_sets_authored.cpp", "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
