// The built-in load table: rows {type, member or row number, placement,
// memory kind} (a zero row is empty) and the lists of rows that load one
// fighter (lists 0 to 19), one stage (20 to 39) or one further screen.
#include "ldreq.h"

const LDREQ_TBL ldreq_tbl[294] = {
    {LDREQ_TEX, 1, 2, 3},      // 0 list 0
    {LDREQ_TEX, 27, 2, 3},     // 1 list 0
    {LDREQ_TEX, 35, 2, 3},     // 2 list 0
    {LDREQ_COL, 0, 1, 10},     // 3 list 0
    {LDREQ_SND, 130, 1, 22},   // 4 list 0
    {LDREQ_TEX, 2, 2, 3},      // 5 list 1
    {LDREQ_COL, 1, 1, 10},     // 6 list 1
    {LDREQ_SND, 131, 1, 22},   // 7 list 1
    {LDREQ_SND, 153, 1, 21},   // 8 single
    {LDREQ_TEX, 38, 1, 12},    // 9 single
    {LDREQ_TEX, 3, 2, 3},      // 10 list 2
    {LDREQ_TEX, 89, 2, 3},     // 11 list 2
    {LDREQ_COL, 2, 1, 10},     // 12 list 2
    {LDREQ_SND, 132, 1, 22},   // 13 list 2
    {0, 0, 0, 0},              // 14
    {LDREQ_TEX, 4, 2, 3},      // 15 list 3
    {LDREQ_COL, 3, 1, 10},     // 16 list 3
    {LDREQ_COL, 85, 1, 10},    // 17 list 3
    {LDREQ_SND, 133, 1, 22},   // 18 list 3
    {LDREQ_TEX, 5, 2, 3},      // 19 list 4
    {LDREQ_COL, 4, 1, 10},     // 20 list 4
    {LDREQ_SND, 134, 1, 22},   // 21 list 4
    {LDREQ_COL, 84, 1, 2},     // 22 list 42
    {LDREQ_TEX, 61, 1, 2},     // 23 list 42
    {LDREQ_SCR, 154, 1, 29},   // 24 list 42
    {LDREQ_TEX, 6, 2, 3},      // 25 list 5
    {LDREQ_TEX, 27, 2, 3},     // 26 list 5
    {LDREQ_COL, 5, 1, 10},     // 27 list 5
    {LDREQ_COL, 86, 1, 10},    // 28 list 5
    {LDREQ_SND, 135, 1, 22},   // 29 list 5
    {LDREQ_TEX, 7, 2, 3},      // 30 list 6
    {LDREQ_COL, 6, 1, 10},     // 31 list 6
    {LDREQ_COL, 155, 1, 10},   // 32 list 6
    {LDREQ_SND, 136, 1, 22},   // 33 list 6
    {0, 0, 0, 0},              // 34
    {LDREQ_TEX, 8, 2, 3},      // 35 list 7
    {LDREQ_TEX, 90, 2, 3},     // 36 list 7
    {LDREQ_COL, 7, 1, 10},     // 37 list 7
    {LDREQ_COL, 87, 1, 10},    // 38 list 7
    {LDREQ_SND, 137, 1, 22},   // 39 list 7
    {LDREQ_TEX, 9, 2, 3},      // 40 list 8
    {LDREQ_COL, 8, 1, 10},     // 41 list 8
    {LDREQ_SND, 138, 1, 22},   // 42 list 8
    {0, 0, 0, 0},              // 43
    {0, 0, 0, 0},              // 44
    {LDREQ_TEX, 10, 2, 3},     // 45 list 9
    {LDREQ_TEX, 91, 2, 3},     // 46 list 9
    {LDREQ_COL, 9, 1, 10},     // 47 list 9
    {LDREQ_SND, 139, 1, 22},   // 48 list 9
    {0, 0, 0, 0},              // 49
    {LDREQ_TEX, 11, 2, 3},     // 50 list 10
    {LDREQ_COL, 10, 1, 10},    // 51 list 10
    {LDREQ_SND, 140, 1, 22},   // 52 list 10
    {0, 0, 0, 0},              // 53
    {0, 0, 0, 0},              // 54
    {LDREQ_TEX, 12, 2, 3},     // 55 list 11
    {LDREQ_TEX, 92, 2, 3},     // 56 list 11
    {LDREQ_COL, 11, 1, 10},    // 57 list 11
    {LDREQ_SND, 141, 1, 22},   // 58 list 11
    {0, 0, 0, 0},              // 59
    {LDREQ_TEX, 13, 2, 3},     // 60 list 12
    {LDREQ_TEX, 93, 2, 3},     // 61 list 12
    {LDREQ_COL, 12, 1, 10},    // 62 list 12
    {LDREQ_SND, 142, 1, 22},   // 63 list 12
    {0, 0, 0, 0},              // 64
    {LDREQ_TEX, 14, 2, 3},     // 65 list 13
    {LDREQ_TEX, 94, 2, 3},     // 66 list 13
    {LDREQ_COL, 13, 1, 10},    // 67 list 13
    {LDREQ_SND, 143, 1, 22},   // 68 list 13
    {0, 0, 0, 0},              // 69
    {LDREQ_TEX, 15, 2, 3},     // 70 list 14
    {LDREQ_TEX, 95, 2, 3},     // 71 list 14
    {LDREQ_COL, 14, 1, 10},    // 72 list 14
    {LDREQ_SND, 144, 1, 22},   // 73 list 14
    {0, 0, 0, 0},              // 74
    {LDREQ_TEX, 16, 2, 3},     // 75 list 15
    {LDREQ_TEX, 96, 2, 3},     // 76 list 15
    {LDREQ_COL, 15, 1, 10},    // 77 list 15
    {LDREQ_SND, 145, 1, 22},   // 78 list 15
    {0, 0, 0, 0},              // 79
    {LDREQ_TEX, 17, 2, 3},     // 80 list 16
    {LDREQ_COL, 16, 1, 10},    // 81 list 16
    {LDREQ_SND, 146, 1, 22},   // 82 list 16
    {0, 0, 0, 0},              // 83
    {0, 0, 0, 0},              // 84
    {LDREQ_TEX, 18, 2, 3},     // 85 list 17
    {LDREQ_COL, 17, 1, 10},    // 86 list 17
    {LDREQ_SND, 147, 1, 22},   // 87 list 17
    {0, 0, 0, 0},              // 88
    {0, 0, 0, 0},              // 89
    {LDREQ_TEX, 19, 2, 3},     // 90 list 18
    {LDREQ_COL, 18, 1, 10},    // 91 list 18
    {LDREQ_SND, 148, 1, 22},   // 92 list 18
    {0, 0, 0, 0},              // 93
    {0, 0, 0, 0},              // 94
    {LDREQ_TEX, 20, 2, 3},     // 95 list 19
    {LDREQ_TEX, 97, 2, 3},     // 96 list 19
    {LDREQ_COL, 19, 1, 10},    // 97 list 19
    {LDREQ_SND, 149, 1, 22},   // 98 list 19
    {0, 0, 0, 0},              // 99
    {LDREQ_COL, 21, 1, 2},     // 100 list 20
    {LDREQ_TEX, 83, 1, 19},    // 101 list 20
    {LDREQ_TEX, 84, 1, 19},    // 102 list 20
    {LDREQ_TEX, 52, 1, 19},    // 103 list 20
    {LDREQ_SCR, 41, 1, 18},    // 104 list 20
    {LDREQ_COL, 22, 1, 2},     // 105 list 21
    {LDREQ_TEX, 44, 1, 19},    // 106 list 21
    {LDREQ_SCR, 42, 1, 18},    // 107 list 21
    {0, 0, 0, 0},              // 108
    {0, 0, 0, 0},              // 109
    {LDREQ_COL, 23, 1, 2},     // 110 list 22
    {LDREQ_TEX, 58, 1, 19},    // 111 list 22
    {LDREQ_SCR, 43, 1, 18},    // 112 list 22
    {0, 0, 0, 0},              // 113
    {0, 0, 0, 0},              // 114
    {LDREQ_COL, 24, 1, 2},     // 115 list 23
    {LDREQ_TEX, 45, 1, 19},    // 116 list 23
    {LDREQ_SCR, 44, 1, 18},    // 117 list 23
    {0, 0, 0, 0},              // 118
    {0, 0, 0, 0},              // 119
    {LDREQ_COL, 25, 1, 2},     // 120 list 24
    {LDREQ_TEX, 50, 1, 19},    // 121 list 24
    {LDREQ_SCR, 45, 1, 18},    // 122 list 24
    {0, 0, 0, 0},              // 123
    {0, 0, 0, 0},              // 124
    {LDREQ_COL, 26, 1, 2},     // 125 list 25
    {LDREQ_TEX, 42, 1, 19},    // 126 list 25
    {LDREQ_SCR, 46, 1, 18},    // 127 list 25
    {0, 0, 0, 0},              // 128
    {0, 0, 0, 0},              // 129
    {LDREQ_COL, 27, 1, 2},     // 130 list 26
    {LDREQ_TEX, 47, 1, 19},    // 131 list 26
    {LDREQ_SCR, 47, 1, 18},    // 132 list 26
    {0, 0, 0, 0},              // 133
    {0, 0, 0, 0},              // 134
    {LDREQ_COL, 28, 1, 2},     // 135 list 27
    {LDREQ_TEX, 53, 1, 19},    // 136 list 27
    {LDREQ_SCR, 48, 1, 18},    // 137 list 27
    {0, 0, 0, 0},              // 138
    {0, 0, 0, 0},              // 139
    {LDREQ_COL, 29, 1, 2},     // 140 list 28
    {LDREQ_TEX, 43, 1, 19},    // 141 list 28
    {LDREQ_SCR, 49, 1, 18},    // 142 list 28
    {0, 0, 0, 0},              // 143
    {0, 0, 0, 0},              // 144
    {LDREQ_COL, 30, 1, 2},     // 145 list 29
    {LDREQ_TEX, 48, 1, 19},    // 146 list 29
    {LDREQ_SCR, 50, 1, 18},    // 147 list 29
    {0, 0, 0, 0},              // 148
    {0, 0, 0, 0},              // 149
    {LDREQ_COL, 31, 1, 2},     // 150 list 30
    {LDREQ_TEX, 85, 1, 19},    // 151 list 30
    {LDREQ_SCR, 51, 1, 18},    // 152 list 30
    {0, 0, 0, 0},              // 153
    {0, 0, 0, 0},              // 154
    {LDREQ_COL, 32, 1, 2},     // 155 list 31
    {LDREQ_TEX, 86, 1, 19},    // 156 list 31
    {LDREQ_SCR, 52, 1, 18},    // 157 list 31
    {0, 0, 0, 0},              // 158
    {0, 0, 0, 0},              // 159
    {LDREQ_COL, 88, 1, 2},     // 160 list 32
    {LDREQ_TEX, 87, 1, 19},    // 161 list 32
    {LDREQ_SCR, 53, 1, 18},    // 162 list 32
    {0, 0, 0, 0},              // 163
    {0, 0, 0, 0},              // 164
    {LDREQ_COL, 33, 1, 2},     // 165 list 33
    {LDREQ_TEX, 49, 1, 19},    // 166 list 33
    {LDREQ_SCR, 54, 1, 18},    // 167 list 33
    {0, 0, 0, 0},              // 168
    {0, 0, 0, 0},              // 169
    {LDREQ_COL, 34, 1, 2},     // 170 list 34
    {LDREQ_TEX, 46, 1, 19},    // 171 list 34
    {LDREQ_SCR, 55, 1, 18},    // 172 list 34
    {0, 0, 0, 0},              // 173
    {0, 0, 0, 0},              // 174
    {LDREQ_COL, 35, 1, 2},     // 175 list 35
    {LDREQ_TEX, 56, 1, 19},    // 176 list 35
    {LDREQ_SCR, 56, 1, 18},    // 177 list 35
    {0, 0, 0, 0},              // 178
    {0, 0, 0, 0},              // 179
    {LDREQ_COL, 36, 1, 2},     // 180 list 36
    {LDREQ_TEX, 51, 1, 19},    // 181 list 36
    {LDREQ_SCR, 57, 1, 18},    // 182 list 36
    {0, 0, 0, 0},              // 183
    {0, 0, 0, 0},              // 184
    {LDREQ_COL, 32, 1, 2},     // 185 list 37
    {LDREQ_TEX, 86, 1, 19},    // 186 list 37
    {LDREQ_SCR, 52, 1, 18},    // 187 list 37
    {0, 0, 0, 0},              // 188
    {0, 0, 0, 0},              // 189
    {LDREQ_COL, 37, 1, 2},     // 190 list 38
    {LDREQ_TEX, 88, 1, 19},    // 191 list 38
    {LDREQ_SCR, 59, 1, 18},    // 192 list 38
    {0, 0, 0, 0},              // 193
    {0, 0, 0, 0},              // 194
    {LDREQ_COL, 38, 1, 2},     // 195 list 39
    {LDREQ_TEX, 55, 1, 19},    // 196 list 39
    {LDREQ_SCR, 60, 1, 18},    // 197 list 39
    {0, 0, 0, 0},              // 198
    {0, 0, 0, 0},              // 199
    {LDREQ_COL, 39, 1, 2},     // 200 list 40
    {LDREQ_TEX, 54, 1, 19},    // 201 list 40
    {LDREQ_TEX, 34, 2, 19},    // 202 list 40
    {LDREQ_SCR, 61, 1, 18},    // 203 list 40
    {LDREQ_TEX, 33, 2, 19},    // 204 list 40
    {0, 0, 0, 0},              // 205
    {LDREQ_COL, 40, 1, 2},     // 206 list 41
    {LDREQ_TEX, 59, 1, 19},    // 207 list 41
    {LDREQ_TEX, 34, 2, 19},    // 208 list 41
    {LDREQ_SCR, 62, 1, 18},    // 209 list 41
    {0, 0, 0, 0},              // 210
    {0, 0, 0, 0},              // 211
    {LDREQ_COL, 64, 1, 2},     // 212 single
    {LDREQ_COL, 65, 1, 2},     // 213 single
    {LDREQ_COL, 66, 1, 2},     // 214 single
    {LDREQ_COL, 67, 1, 2},     // 215 single
    {LDREQ_COL, 68, 1, 2},     // 216 single
    {LDREQ_COL, 69, 1, 2},     // 217 single
    {LDREQ_COL, 70, 1, 2},     // 218 single
    {LDREQ_COL, 71, 1, 2},     // 219 single
    {LDREQ_COL, 72, 1, 2},     // 220 single
    {LDREQ_COL, 73, 1, 2},     // 221 single
    {LDREQ_COL, 74, 1, 2},     // 222 single
    {LDREQ_COL, 75, 1, 2},     // 223 single
    {LDREQ_COL, 76, 1, 2},     // 224 single
    {LDREQ_COL, 77, 1, 2},     // 225 single
    {LDREQ_COL, 78, 1, 2},     // 226 single
    {LDREQ_COL, 79, 1, 2},     // 227 single
    {LDREQ_COL, 80, 1, 2},     // 228 single
    {LDREQ_COL, 81, 1, 2},     // 229 single
    {LDREQ_COL, 82, 1, 2},     // 230 single
    {LDREQ_COL, 83, 1, 2},     // 231 single
    {LDREQ_SND, 110, 1, 22},   // 232 single
    {LDREQ_SND, 111, 1, 22},   // 233 single
    {LDREQ_SND, 112, 1, 22},   // 234 single
    {LDREQ_SND, 113, 1, 22},   // 235 single
    {LDREQ_SND, 114, 1, 22},   // 236 single
    {LDREQ_SND, 115, 1, 22},   // 237 single
    {LDREQ_SND, 116, 1, 22},   // 238 single
    {LDREQ_SND, 117, 1, 22},   // 239 single
    {LDREQ_SND, 118, 1, 22},   // 240 single
    {LDREQ_SND, 119, 1, 22},   // 241 single
    {LDREQ_SND, 120, 1, 22},   // 242 single
    {LDREQ_SND, 121, 1, 22},   // 243 single
    {LDREQ_SND, 122, 1, 22},   // 244 single
    {LDREQ_SND, 123, 1, 22},   // 245 single
    {LDREQ_SND, 124, 1, 22},   // 246 single
    {LDREQ_SND, 125, 1, 22},   // 247 single
    {LDREQ_SND, 126, 1, 22},   // 248 single
    {LDREQ_SND, 127, 1, 22},   // 249 single
    {LDREQ_SND, 128, 1, 22},   // 250 single
    {LDREQ_SND, 129, 1, 22},   // 251 single
    {LDREQ_SND, 130, 1, 22},   // 252 single
    {LDREQ_SND, 131, 1, 22},   // 253 single
    {LDREQ_SND, 132, 1, 22},   // 254 single
    {LDREQ_SND, 133, 1, 22},   // 255 single
    {LDREQ_SND, 134, 1, 22},   // 256 single
    {LDREQ_SND, 135, 1, 22},   // 257 single
    {LDREQ_SND, 136, 1, 22},   // 258 single
    {LDREQ_SND, 137, 1, 22},   // 259 single
    {LDREQ_SND, 138, 1, 22},   // 260 single
    {LDREQ_SND, 139, 1, 22},   // 261 single
    {LDREQ_SND, 130, 1, 22},   // 262 single
    {LDREQ_SND, 131, 1, 22},   // 263 single
    {LDREQ_SND, 132, 1, 22},   // 264 single
    {LDREQ_SND, 133, 1, 22},   // 265 single
    {LDREQ_SND, 134, 1, 22},   // 266 single
    {LDREQ_SND, 135, 1, 22},   // 267 single
    {LDREQ_SND, 136, 1, 22},   // 268 single
    {LDREQ_SND, 137, 1, 22},   // 269 single
    {LDREQ_SND, 138, 1, 22},   // 270 single
    {LDREQ_SND, 139, 1, 22},   // 271 single
    {LDREQ_COL, 0, 1, 10},     // 272 single
    {LDREQ_COL, 1, 1, 10},     // 273 single
    {LDREQ_COL, 2, 1, 10},     // 274 single
    {LDREQ_COL, 3, 1, 10},     // 275 single
    {LDREQ_COL, 4, 1, 10},     // 276 single
    {LDREQ_COL, 5, 1, 10},     // 277 single
    {LDREQ_COL, 6, 1, 10},     // 278 single
    {LDREQ_COL, 7, 1, 10},     // 279 single
    {LDREQ_COL, 8, 1, 10},     // 280 single
    {LDREQ_COL, 9, 1, 10},     // 281 single
    {LDREQ_COL, 10, 1, 10},    // 282 single
    {LDREQ_COL, 11, 1, 10},    // 283 single
    {LDREQ_COL, 12, 1, 10},    // 284 single
    {LDREQ_COL, 13, 1, 10},    // 285 single
    {LDREQ_COL, 14, 1, 10},    // 286 single
    {LDREQ_COL, 15, 1, 10},    // 287 single
    {LDREQ_COL, 16, 1, 10},    // 288 single
    {LDREQ_COL, 17, 1, 10},    // 289 single
    {LDREQ_COL, 18, 1, 10},    // 290 single
    {LDREQ_COL, 19, 1, 10},    // 291 single
    {LDREQ_KNJ, 151, 2, 25},   // 292 single
    {LDREQ_KNJ, 152, 2, 26},   // 293 single
};

// {first row, row count} of each list.
const LDREQ_IX ldreq_ix[43] = {
    {0, 5}, // 0
    {5, 3}, // 1
    {10, 4}, // 2
    {15, 4}, // 3
    {19, 3}, // 4
    {25, 5}, // 5
    {30, 4}, // 6
    {35, 5}, // 7
    {40, 3}, // 8
    {45, 4}, // 9
    {50, 3}, // 10
    {55, 4}, // 11
    {60, 4}, // 12
    {65, 4}, // 13
    {70, 4}, // 14
    {75, 4}, // 15
    {80, 3}, // 16
    {85, 3}, // 17
    {90, 3}, // 18
    {95, 4}, // 19
    {100, 5}, // 20
    {105, 3}, // 21
    {110, 3}, // 22
    {115, 3}, // 23
    {120, 3}, // 24
    {125, 3}, // 25
    {130, 3}, // 26
    {135, 3}, // 27
    {140, 3}, // 28
    {145, 3}, // 29
    {150, 3}, // 30
    {155, 3}, // 31
    {160, 3}, // 32
    {165, 3}, // 33
    {170, 3}, // 34
    {175, 3}, // 35
    {180, 3}, // 36
    {185, 3}, // 37
    {190, 3}, // 38
    {195, 3}, // 39
    {200, 5}, // 40
    {206, 4}, // 41
    {22, 3}, // 42
};
