// The drawing alpha of ALPHALEVEL (and of the background fade): 0 draws
// plainly at full opacity; a negative alpha blends what is drawn over the
// page, a positive one adds it, each with a strength of |alpha| x 255
// (at least 1, at most 255).
#pragma once

class OpenGLVelloris;

void SetDrawingAlpha(OpenGLVelloris& screen, float alpha);
