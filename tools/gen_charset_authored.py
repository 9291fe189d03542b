#!/usr/bin/env python3
"""Writes bin2obj/charset_authored.cpp: the two built-in character data sets
(projectiles, set 11; bonus-stage objects, set 17) as placeholder data of the
engine's own forms, the projectiles' shaped by the rows of the projectile
table (Source/Game/eff13_DATA.cpp): which animations fly, which end a shot,
which kinds carry markers and which motion rows fall.

Set 17 carries the car of the car stage on top of that (see car_streams):
the car's animations with the picture numbers 1-18 its parts map to sprites,
the marks its steps wait for (1-12 press marks, 1-6 shake marks, 2 and 3
burst marks, 255 ends), its hit boxes (box sets 48-50 the parts, 51 the
wreck) and a push box pair per fighter row (the roof, then the range beside
it; the intact car's rows first, the wreck's after).

Run from the repository root: python3 tools/gen_charset_authored.py
"""

PROJECTILE_ANIMS = 224   # animations 0-223
BONUS_ANIMS = 121        # animations 0-120
MOTION_ROWS = 154        # motion rows 0-153
PUSH_BOXES = 61          # push boxes 0-60

ENTRY_WORDS = 4
END_TYPE, END_CTR = 255, 255   # the held end frame

# Kinds of shot whose flight ends only with its animation: their flight
# animations end after two frames; every other flight loops.
ENDING_FLIGHT_KINDS = {1, 4, 10, 13, 14}
# Their first motion rows also fall: kind 11 (the art's shot of row 159) has
# no life and no range and ends only by coming down.
FALLING_KINDS = {3, 5, 11}
MARKER_20_KINDS = {7}      # next motion row at every frame
MARKER_10_KINDS = {12}     # added motion row once
NO_END_ANIM_KINDS = {2, 4, 10, 14}  # never play the end animations of their rows


def frame(t, ctr, box=0, att=0):
    w2 = (box & 7) << 13 | ((box >> 3) & 0x3F) << 16 | (att & 0x3FF) << 22
    return [t | ctr << 8, 0, w2, 0]


def jump(anim, entry):
    return [2, anim | entry << 16, 0, 0]


def picture_frame(t, ctr, picture, box=0):
    f = frame(t, ctr, box)
    f[1] = picture << 16
    return f


def reserve_landing(anim):
    """Opcode 16: the landing animation char_move_cmja jumps to."""
    return [16, anim | 1 << 16, 0, 0]


RJA_ANIMS = {}
WRECK_BOX = 51
# Body boxes {x, width, y, height} of box sets 48 (part 3), 49 (part 5),
# 50 (part 4) and 51 (the wreck).
CAR_BOXES = [(-100, 28, 8, 32), (-40, 48, 16, 40), (0, 52, 16, 40), (-88, 176, 0, 48)]
# Push boxes per fighter row r (rows start at 1, four apart): r the roof,
# r + 1 the range beside it; r + 2 and r + 3 the same for the wreck.
PUSH_ROWS = [(-96, 192, 0, 56), (-112, 224, 0, 56), (-88, 176, 0, 40), (-104, 208, 0, 40)]


def held(anim, frames, end_picture=0):
    """Frames, then an end frame held by a jump back to it."""
    words = []
    for f in frames:
        words += f
    words += picture_frame(END_TYPE, END_CTR, end_picture)
    return words + jump(anim, len(words) // 4)


def car_streams():
    a = {}
    # Companion: standing and after the wreck's burst.
    a[68] = held(68, [frame(0, 8), frame(0, 8)])
    a[69] = held(69, [frame(0, 8)])
    # Wreck: one frame per damage level passed, each struck on box set 51.
    a[70] = held(70, [picture_frame(0, 255, 32170 + min(i, 5), WRECK_BOX) for i in range(7)], 32175)
    # Burst: flying, landing, then burst marks 2 and 3.
    a[71] = held(71, [picture_frame(0, 255, 32170), picture_frame(0, 4, 32171), picture_frame(2, 1, 32172),
                      picture_frame(0, 4, 32172), picture_frame(3, 1, 32173), picture_frame(0, 4, 32173)], 32174)
    # Rise (76) and press down (77): marks 8-12 and 1-7 for the sink rows.
    a[76] = held(76, [picture_frame(8 + i, 2, 17 - i) for i in range(5)], 9)
    a[77] = held(77, [picture_frame(1 + i, 2, 10 + i) for i in range(7)], 18)
    # Shakes 80-85 standing free, 86-91 with a fighter on the roof.
    for n in range(80, 92):
        pic = 9 if n < 86 else 18
        a[n] = held(n, [picture_frame(m, 2, pic) for m in (3, 6, 2, 5, 1, 4)], pic)
    # Final flights 92-99 reserve the landing 100: marks 2 and 1 nudge it.
    for n in range(92, 100):
        a[n] = reserve_landing(100) + picture_frame(0, 255, 32175) + jump(n, 2)
    a[100] = held(100, [picture_frame(2, 1, 32175), picture_frame(0, 3, 32175), picture_frame(1, 1, 32175),
                        picture_frame(0, 3, 32175)], 32175)
    # The parts' burst animations (chix + 7), entered at the car's picture.
    for chix in (60, 50, 0, 40, 30, 20, 10):
        a[chix + 7] = held(chix + 7, [frame(0, 4) for _ in range(18)])
    # Debris 101-112: the odd ones reserve the following one as landing.
    for n in range(101, 113, 2):
        a[n] = reserve_landing(n + 1) + held(n, [frame(0, 6)] * 3)
        # the reserve entry shifts the held end one entry on
        a[n][-4:] = jump(n, 5)
        a[n + 1] = held(n + 1, [frame(0, 4)] * 2)
    # Sparks.
    a[113] = held(113, [frame(0, 3)] * 3)
    a[114] = held(114, [frame(0, 2)] * 4)
    return a


def bonus_streams():
    streams = plain_streams(BONUS_ANIMS)
    for n, words in car_streams().items():
        streams[n] = words
    return streams


def projectile_rows():
    """The rows of the projectile table from its generated unit."""
    import re
    rows = []
    for line in open("Source/Game/eff13_DATA.cpp"):
        m = re.match(r"    \{([-\d, ]+)\}, // (\d+)", line)
        if m:
            rows.append([int(v) for v in m.group(1).split(",")])
    assert len(rows) == 243, "the projectile table has 243 rows"
    return rows


def projectile_streams():
    rows = projectile_rows()
    kinds_of = {}
    ends = set()
    falling = set()
    for r in rows:
        kind, chix, data00 = r[4], r[6], r[13]
        kinds_of.setdefault(chix, set()).add(kind)
        if kind not in NO_END_ANIM_KINDS:
            ends.update(r[7:11])
        if kind in FALLING_KINDS:
            falling.add(data00)
    streams = []
    for a in range(PROJECTILE_ANIMS):
        kinds = kinds_of.get(a, set())
        if not kinds or (kinds & ENDING_FLIGHT_KINDS and a in ends) or kinds <= ENDING_FLIGHT_KINDS:
            if kinds:  # a flight that ends: two frames on the box set with the attack
                streams.append(frame(0, 8, 1, -1) + frame(0, 8, 1, 1) + frame(END_TYPE, END_CTR) + jump(a, 3))
            else:      # an end animation: eight frames without boxes
                streams.append(frame(0, 8) + frame(END_TYPE, END_CTR) + jump(a, 2))
            continue
        assert a not in ends, "animation %d loops in flight and ends a shot" % a
        first = 20 if kinds & MARKER_20_KINDS else 10 if kinds & MARKER_10_KINDS else 0
        then = 20 if kinds & MARKER_20_KINDS else 0
        # The orbiting stones start at a random one of their first eight
        # entries: their flights have eight frames.
        frames = 7 if 2 in kinds else 1
        streams.append(frame(first, 8, 1, -1) + frame(then, 8, 1, 1) * frames + jump(a, 2))
    return streams, falling


def plain_streams(anims):
    return [frame(0, 8) + frame(END_TYPE, END_CTR) + jump(a, 2) for a in range(anims)]


def char_table(name, streams):
    words = []
    at = len(streams)
    for st in streams:
        words.append((at + 2) * 4)
        at += 2 + len(st)
    for st in streams:
        words += [ENTRY_WORDS, 0] + st
    lines = []
    for i in range(0, len(words), 8):
        lines.append("    " + ", ".join("0x%X" % w for w in words[i:i + 8]) + ",")
    return "u32 %s[%d] = {\n%s\n};\n" % (name, len(words), "\n".join(lines))


def motion_table(falling):
    rows = []
    for r in range(MOTION_ROWS):
        rows.append("    %d, 0, 0, %d, 0, 0," % (4 * 256, -4 * 256 if r in falling else 0))
    return "static s16 _ef13_movexy_table[%d * 6] = {\n%s\n};\n" % (MOTION_ROWS, "\n".join(rows))


def main():
    streams, falling = projectile_streams()
    out = []
    out.append("// Generated by tools/gen_charset_authored.py; edit the generator, not this file.\n"
               "// Placeholder built-in character data: projectiles (set 11) and bonus-stage\n"
               "// objects (set 17). A projectile's flight loops on a frame whose box set has a\n"
               "// 32 x 32 body and attack box at its centre (kind 7's flights mark every frame\n"
               "// 20, kind 12's their first 10; flights that end with their animation end after\n"
               "// two frames); every other animation shows one frame for 8 frames and then\n"
               "// holds an end frame. One light attack; motion rows move 4 px a frame forward,\n"
               "// the first rows of the falling kinds also 4 px a frame down.\n"
               "#include \"CHARID.h\"\n")
    out.append(char_table("_ef13_char_table", streams))
    out.append(char_table("_bonus_char_table", bonus_streams()))
    out.append("static s16 _ef13_stepxy_table[2];\n")
    out.append(motion_table(falling))
    out.append("static s16 _bonus_movexy_table[%d * 6];\n" % MOTION_ROWS)
    out.append("static UNK_0 _ef13_hit_ix_table[2] = {{}, {1, 0, 0, {0}, 0, 0, 1, 0}};\n"
               "static UNK_1 _ef13_body_box[2] = {{}, {{{-16, 32, -16, 32}}}};\n"
               "static UNK_2 _ef13_hand_box[1];\n"
               "static UNK_3 _ef13_cat_box[1];\n"
               "static UNK_4 _ef13_cau_box[1];\n"
               "static UNK_5 _ef13_att_box[2] = {{}, {{{-16, 32, -16, 32}}}};\n"
               "static UNK_6 _ef13_hos_box[%d];\n"
               "// The light attack: reaction 32, juggle, power 20, impact 15, vs_id 5,\n"
               "// 8 frames of hit stop each.\n"
               "static UNK_7 _ef13_catt_table[2] = {{}, {32, 0x80, 0, 0, 0, 0, 0, 0, 20, 15, 0, 0x50, 8, 8, 0, 0}};\n"
               % PUSH_BOXES)
    boxes = ",\n".join("    {{{%d, %d, %d, %d}}}" % b for b in CAR_BOXES)
    sets = ["    {0, 0, 0, {0}, 0, 0, 0, 0}"] * 48 + [
        "    {%d, 0, 0, {0}, 0, 0, 0, 0}" % (i + 1) for i in range(len(CAR_BOXES))]
    push = ["    {{0, 0, 0, 0}}"] + ["    {{%d, %d, %d, %d}}" % PUSH_ROWS[(r - 1) % 4] for r in range(1, PUSH_BOXES)]
    out.append("static UNK_0 _bonus_hit_ix_table[%d] = {\n%s\n};\n" % (WRECK_BOX + 1, ",\n".join(sets)) +
               "static UNK_1 _bonus_body_box[%d] = {\n    {},\n%s\n};\n" % (len(CAR_BOXES) + 1, boxes) +
               "static UNK_6 _bonus_hos_box[%d] = {\n%s\n};\n" % (PUSH_BOXES, ",\n".join(push)))
    rec = ("    {%s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,\n"
           "     _ef13_stepxy_table, _ef13_movexy_table, nullptr, nullptr, nullptr, nullptr, _ef13_hit_ix_table,\n"
           "     _ef13_body_box, _ef13_hand_box, _ef13_cat_box, _ef13_cau_box, _ef13_att_box, _ef13_hos_box,\n"
           "     _ef13_catt_table, nullptr},\n")
    out.append("const CharInitData char_init_data_ex[2] = {\n" + rec % "_ef13_char_table" +
               (rec % "_bonus_char_table").replace("_ef13_movexy_table", "_bonus_movexy_table").replace(
                   "_ef13_hit_ix_table", "_bonus_hit_ix_table").replace("_ef13_body_box", "_bonus_body_box").replace(
                   "_ef13_hos_box", "_bonus_hos_box") + "};\n")
    with open("bin2obj/charset_authored.cpp", "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
