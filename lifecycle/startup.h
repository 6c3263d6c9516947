#pragma once

// Starts the runtime in its fixed order; returns 0.
int RuntimeStartup(const char* title);
