// The dialect's commands that bring image files onto the screen. Each
// finds its file on disk or in the archive appended to the executable and
// leaves the path it found in the caller's string (the name as given for a
// file on disk, the unpacked temporary file for an archive entry). They do
// nothing before start-up has opened the screen.
#pragma once

#include "runtime/basic_string.h"

// Sprite n from the file with the current key colour; a file that is not
// found is reported and leaves sprite n empty.
void LOADSPRITE(BasicString& name, double n);
// The same without a message and with the key colour 0x8000FF.
void LOADSPRITEQUIET(BasicString& name, double n);
// LOADSPRITE, then the size of the sprite's animation frames; the caller's
// string keeps its text.
void LOADSPRITEFRAMES(const BasicString& name, double n, double frameWidth, double frameHeight);
// The picture becomes the background every frame starts from and is drawn
// at once; without a picture there is no background and the page is
// cleared.
void LOADBMP(BasicString& name);
