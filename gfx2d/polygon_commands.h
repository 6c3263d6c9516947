// The dialect's polygon commands: a polygon of points, textured with a
// sprite or (for a negative sprite number) only coloured, drawn as a fan
// around its first point. They do nothing before start-up has opened the
// screen.
#pragma once

// Starts a new polygon textured with sprite n.
void POLYBEGIN(double n);
// Adds a point at screen pixel (x, y) with the texture position (u, v) in
// the sprite's image pixels (v from the top) and a 0xBBGGRR colour.
void POLYPOINT(double x, double y, double u, double v, double colour);
// Draws the polygon; its points stay for drawing it again or adding more.
void POLYFINISH();
