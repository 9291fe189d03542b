// Arc tangents computed the same way on every machine. Stick angles are part
// of the game state (rollback, replays, network play), so they must not
// depend on the platform's mathematics library.
#pragma once

// Arc tangent in (-pi/2, pi/2).
double ks_atan(double x);
// Angle of the point (x, y) in [-pi, pi].
double ks_atan2(double y, double x);
