// The in-game menu: continue, new word, quit, instructions, and the sound
// volume 0..20. It hands its decisions to the round through newWordFlag,
// quitFlag and holdCounter.
#pragma once

// Opens only when the menu key is pressed and no key hold is running;
// while open it runs its own frames, so the round stands still.
void menucard();
