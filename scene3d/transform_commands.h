// The 3D commands of the transform stack that places the objects drawn and
// queried next: push and pop a level, and give the current level its
// translation, scale, rotations (degrees about an axis) and free matrices.
#pragma once

class NumberArray;

void PUSH3D();
void POP3D();
void MOVE3D(double x, double y, double z);
void SCALE3D(double x, double y, double z);
void ROTATE3D(double angle, double x, double y, double z);
// Only a one-dimensional array of exactly 16 numbers (read column by
// column); any other array changes nothing.
void MULTMATRIX3D(NumberArray& matrix);
