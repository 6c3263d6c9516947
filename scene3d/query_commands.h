// The 3D commands that test a shape against the objects of a slot, in one
// animation frame, placed by the current transform level. With the
// runtime's debug-line flag set they also hand the shape to the scene's
// debug drawing.
#pragma once

// 1 when the sphere touches the slot's objects, else 0.
double HITSPHERE3D(double slot, double frame, double radius, double x, double y, double z);
// The upright box around (x, y, z), size wide in x and z and height tall
// in y: 1 or 0.
double HITBOX3D(double slot, double frame, double x, double y, double z, double size, double height);
// The distance along the direction to the nearest triangle ahead, else
// minus the distance to the nearest one behind the origin, else 0.
double HITRAY3D(double slot, double frame, double ox, double oy, double oz, double dx, double dy, double dz);
