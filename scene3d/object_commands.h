// The 3D commands that build objects vertex by vertex, load and save them,
// and draw them with the texture the texture commands chose.
#pragma once

class BasicString;

// Starts building in the slot with a strip group.
void BEGINOBJECT3D(double slot);
// colour is 0xBBGGRR.
void VERTEX3D(double x, double y, double z, double u, double v, double colour);
void NEWSTRIP3D();
void ENDOBJECT3D();
// The name is looked up like every data file (on disk, else in the archive
// appended to the program) and replaced by the path found; nothing happens
// when the file is in neither place.
void LOADOBJECT3D(BasicString& name, double slot);
// The slot's first object as a binary qxo file under the name as given.
void SAVEOBJECT3D(const BasicString& name, double slot);
void DRAWOBJECT3D(double slot, double frame, double secondFrame, double blend, double flag);
void DRAWFRAME3D(double slot, double frame);
