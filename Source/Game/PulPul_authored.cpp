// Motor settings {unit, flag, power, freq}. Only unit and power reach the
// motors; the frequencies and the unit of the event settings (23 to 48) are
// our own choice: unit 2 as for the graded settings 3 to 22, frequency 0.
#include "PulPul.h"

#define PP(u, f, p) {u, f, p, 0}
const PULPARA pulpara[54] = {
    PP(0, 0, 0), PP(3, 0, 0), PP(3, 0, 7),
    // 3..22: graded strengths.
    PP(2, 0, 1), PP(2, 0, 1), PP(2, 0, 1), PP(2, 0, 1), PP(2, 0, 2), PP(2, 0, 1), PP(2, 0, 2),
    PP(2, 0, 1), PP(2, 0, 3), PP(2, 0, 2), PP(2, 0, 4), PP(2, 0, 2), PP(2, 0, 5), PP(2, 0, 3),
    PP(2, 0, 6), PP(2, 0, 3), PP(2, 0, 7), PP(2, 0, 4), PP(2, 0, 7), PP(2, 0, 5),
    // 23..26 damage, 27..30 guard, 31..34 parries and throws, 35..38 hits.
    PP(2, 0, 1), PP(2, 0, 3), PP(2, 0, 5), PP(2, 0, 7),
    PP(2, 0, 1), PP(2, 0, 2), PP(2, 0, 3), PP(2, 0, 4),
    PP(2, 0, 3), PP(2, 0, 6), PP(2, 0, 5), PP(2, 0, 7),
    PP(2, 0, 1), PP(2, 0, 2), PP(2, 0, 3), PP(2, 0, 4),
    // 39..43 quakes, 44..48 special throws and the rest.
    PP(2, 0, 2), PP(2, 0, 3), PP(2, 0, 4), PP(2, 0, 5), PP(2, 0, 6),
    PP(2, 0, 7), PP(2, 128, 7), PP(2, 0, 5), PP(2, 0, 7), PP(2, 0, 1),
    // 49..53: no vibration.
    PP(0, 0, 0), PP(0, 0, 0), PP(0, 0, 0), PP(0, 0, 0), PP(0, 0, 0),
};
#undef PP
