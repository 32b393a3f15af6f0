// The converter's start screen drawn the other way: through one memory context that keeps
// g_bmpLcd, the pen, the brushes and the two fonts selected or at hand across every call,
// instead of a context, pen and font of its own per call. The pixels are the converter's
// (HeldScreenMatches checks them); only the cost differs. For the benchmark of that cost.
#pragma once

// Draws the whole screen of the converter's current state into g_bmpLcd, as ConvDrawScreen.
void DrawScreenHeld();
// Whether DrawScreenHeld gives exactly the pixels of ConvDrawScreen.
bool HeldScreenMatches();
