// The dialect's commands that write pictures to files: PNG when the name
// ends in ".png", else BMP; pixels of the key colour become transparent
// (see the image writers). They do nothing before start-up has opened the
// screen.
#pragma once

#include "runtime/basic_string.h"

// The screen as it is drawn so far.
void SAVESCREENIMAGE(const BasicString& name);
// Sprite n's image.
void SAVESPRITEIMAGE(const BasicString& name, double n);
