#pragma once

// One stage tick in a fixed busy state (the boss in its rapid rings, 300 enemy shots, 40
// player shots, 60 effects, the HUD and the boss meter), drawn but not shown, against a
// full-screen 640×480 24-bit blend at opacity 128: the ratio of their median times.
double MeasureTickBusyVsBlend24();
