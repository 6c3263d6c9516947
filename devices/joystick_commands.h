// The dialect's joystick commands. The pad is one joystick ("GP2X"): the
// stick gives the x and y axes (-1, 0 or 1), L and R the rotation-x axis,
// the volume buttons the rotation-z axis, and eleven buttons: A, B, X, Y,
// the stick click, START, SELECT, volume down, volume up, L, R. The
// commands decode the buttons of the pad's last read (SHOWFRAME, the input
// commands); the joystick number is not looked at.
#pragma once

#include "runtime/basic_string.h"

// Button 0..31 as 0..255 (1.0 while held); other numbers give 0.0.
double JOYBUTTON(double joystick, double button);
// The hat's direction: -1.0, 0.0 or 1.0 (the pad has no hat: 0.0).
double JOYHATX(double joystick);
double JOYHATY(double joystick);
// The axes, -1.0 to 1.0.
double JOYAXISX(double joystick);
double JOYAXISY(double joystick);
double JOYAXISZ(double joystick);
double JOYROTX(double joystick);
double JOYROTY(double joystick);
double JOYROTZ(double joystick);
// x and y as -1, 0 or 1, and buttons A and B.
void JOYSTATE(double& x, double& y, double& button1, double& button2);
double JOYSTICKTOTAL();
// "GP2X" for joystick 0, else the empty string.
BasicString JOYLABEL_S(double n);
// The pad cannot rumble.
void JOYRUMBLE(double joystick, double strength, double length, double delay);
