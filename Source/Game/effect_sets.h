// Animation sets of the fight's scene and HUD objects, in the interpreter's
// form, with the number of animations and each animation's entry count.
#pragma once
#include "types.h"

// Declares each animation set as a triple that shares one name stem: the words of the set, the
// number of animations in it, and a byte array with one entry count per animation. An effect hands
// the word table to its work and then picks an animation by number. The arrays are declared
// without a length, so sizeof cannot measure them here and the two counts are the way to check an
// index. The words are writable while the counts are const.
extern u32 _etc_char_table[];
// An animation number is in range from 0 up to one below this count.
extern const u16 _etc_char_table_anims;
// Indexed by animation number; being a byte, a count cannot exceed 255.
extern const u8 _etc_char_table_entries[];
extern u32 _sel_pl_char_table[];
extern const u16 _sel_pl_char_table_anims;
extern const u8 _sel_pl_char_table_entries[];
extern u32 _etc2_char_table[];
extern const u16 _etc2_char_table_anims;
extern const u8 _etc2_char_table_entries[];
extern u32 _etc3_char_table[];
extern const u16 _etc3_char_table_anims;
extern const u8 _etc3_char_table_entries[];
extern u32 _end_char_table[];
extern const u16 _end_char_table_anims;
extern const u8 _end_char_table_entries[];
extern u32 _bns_char_table[];
extern const u16 _bns_char_table_anims;
extern const u8 _bns_char_table_entries[];
// Effect F6 passes this set to scene_pull for its opening pictures.
extern u32 _op_char_table[];
extern const u16 _op_char_table_anims;
extern const u8 _op_char_table_entries[];
extern u32 _ag0_char_table[];
extern const u16 _ag0_char_table_anims;
extern const u8 _ag0_char_table_entries[];
extern u32 _ag1_char_table[];
extern const u16 _ag1_char_table_anims;
extern const u8 _ag1_char_table_entries[];
extern u32 _ag2_char_table[];
extern const u16 _ag2_char_table_anims;
extern const u8 _ag2_char_table_entries[];
extern u32 _ag3_char_table[];
extern const u16 _ag3_char_table_anims;
extern const u8 _ag3_char_table_entries[];
extern u32 _ag4_char_table[];
extern const u16 _ag4_char_table_anims;
extern const u8 _ag4_char_table_entries[];
extern u32 _ag5_char_table[];
extern const u16 _ag5_char_table_anims;
extern const u8 _ag5_char_table_entries[];
extern u32 _ag6_char_table[];
extern const u16 _ag6_char_table_anims;
extern const u8 _ag6_char_table_entries[];
extern u32 _ag7_char_table[];
extern const u16 _ag7_char_table_anims;
extern const u8 _ag7_char_table_entries[];
extern u32 _ag_face_panel_table[];
extern const u16 _ag_face_panel_table_anims;
extern const u8 _ag_face_panel_table_entries[];
extern u32 _hkg_char_table[];
extern const u16 _hkg_char_table_anims;
extern const u8 _hkg_char_table_entries[];
extern u32 _eff09_char_table[];
extern const u16 _eff09_char_table_anims;
extern const u8 _eff09_char_table_entries[];
