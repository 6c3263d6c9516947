// How the PC stand-in's display controller tells its screen which page
// to show.
#pragma once

#include <cstdint>

// Shows the 320 x 240 page at a physical address; an address outside
// upper memory shows nothing.
void ShowPageAtPhysical(uint32_t physical);
