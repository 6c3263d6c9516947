// 3D commands whose target operations do nothing on this system: they
// convert their values and hand them on (or only read them). SPRITE3D
// leaves culling as CULLMODE3D chose it; QUERYPOINT3D and
// QUERYSCREENPOINT3D leave their three numbers unchanged.
#pragma once

class BasicString;
class ByteArray;
class NumberArray;

void SPRITE3D(double sprite, double x, double y, double z, double a, double b);
void TEXT3D(const BasicString& text, double x, double y, double z, double w);
void LINE3D(double x1, double y1, double z1, double x2, double y2, double z2, double width, double colour);
void DOT3D(double x, double y, double z, double size, double colour);
void QUERYPOINT3D(double x, double y, double z, double& a, double& b, double& c);
void QUERYSCREENPOINT3D(double x, double y, double z, double& a, double& b, double& c);
void PASSTWO3D(double a, double b);
void PASSTHREE3D(double a, double b, double c);
void PASSFOUR3D(double a, double b, double c, double d);
void PASSNINE3D(double a, double b, double v1, double v2, double v3, double v4, double v5, double v6, double v7);
// The array's elements (first dimension) as bytes: the low 8 bits of
// element x 255.
void PASSBYTES3D(NumberArray& values);
void PASSTEXT3D(const BasicString& text);
double PASSTEXTS3D(double unused, const BasicString& first, const BasicString& second);
void PASSNONE3D();

// The width of LINE3D and the size of DOT3D: 1 to 512.
float LineWidth(double width);
// PASSBYTES3D's bytes: dimensions bytes with the first size of values and
// fills it. An index outside either array is runtime error 9.
void ValuesToBytes(NumberArray& values, ByteArray& bytes);
