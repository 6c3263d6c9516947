// The dialect's sprite commands: drawing sprites whole, stretched, scaled,
// turned or as animation frames, grabbing screen areas into sprites,
// sizes and collisions. They do nothing (and give 0) before start-up has
// opened the screen.
#pragma once

void STAMPSPRITE(double n, double x, double y);
// Scaled into the rectangle from (x, y) of size w x h.
void STAMPSPRITESTRETCHED(double n, double x, double y, double w, double h);
// Scaled by sx and sy about the centre of its image.
void STAMPSPRITESCALED(double n, double x, double y, double sx, double sy);
// Turned by angle degrees, centred where the unturned sprite would be.
void STAMPSPRITEROTATED(double n, double x, double y, double angle);
void STAMPSPRITEROTZOOM(double n, double x, double y, double angle, double zoom);
// Animation frame f (row by row from the image's top-left) at (x, y);
// nothing for a sprite without a frame size.
void STAMPFRAME(double n, double f, double x, double y);
// Animation frame f drawn through the software GL, turned by angle degrees
// and zoomed about its centre, or stretched into the rectangle from (x, y)
// of size w x h.
void STAMPFRAMEROTATED(double n, double f, double x, double y, double angle, double zoom);
void STAMPFRAMESTRETCHED(double n, double f, double x, double y, double w, double h);
// 1.0 when the solid pixels of the two sprites at their positions meet.
double SPRITESCOLLIDE(double nA, double xA, double yA, double nB, double xB, double yB);
// The same for one animation frame of each.
double FRAMESCOLLIDE(double nA, double fA, double xA, double yA, double nB, double fB, double xB, double yB);
// The screen area from (x, y) of size w x h becomes sprite n, with the key
// colour.
void CAPTURESPRITE(double n, double x, double y, double w, double h);
void SPRITEDIMENSIONS(double n, double& width, double& height);
