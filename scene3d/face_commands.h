// The 3D commands that read the triangles of a slot's objects back.
#pragma once

class NumberArray;

// The number of triangles in frame 0 of the slot's objects.
double FACECOUNT3D(double slot);
// Dimensions the array 3 x 9 and fills row k with corner k of the face:
// position x, y, z, u, v, the colour value, normal x, y, z. Faces are
// numbered over the slot's objects in order, counting only the objects
// that have the frame. A face that does not exist leaves every element 0.
void GETFACE3D(double slot, double frame, double face, NumberArray& corners);
