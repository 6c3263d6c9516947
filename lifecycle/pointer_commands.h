// The dialect's pointer commands over the touchscreen (F200). Without a
// touchscreen (F100) the pointer reports no touch and moves only by
// POINTERSET.
#pragma once

// The pointer position kept on the screen, and whether the screen is
// touched (button1; button2 is never pressed on this device).
void POINTERSTATE(double& x, double& y, double& button1, double& button2);
// 0 dx and 1 dy (movement of the last touch), 2 dz, 3 touched, 4 and 5 the
// further buttons; 0.0 for other n and without a touchscreen reading.
double POINTERAXIS(double n);
void POINTERSET(double x, double y);
// Sets a flag that nothing on this device reads: no effect.
void POINTERFLAG(double on);
// Waits until the screen is released, then until it is touched.
void WAITPOINTER();
