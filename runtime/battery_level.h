// The handheld's battery charge.
#pragma once

// Percent, 0 to 100: from the voltage counter of "/dev/batt" when it opens,
// else from the coarse level of "/dev/mmsp2adc"; 0 when neither can be
// read.
int BatteryLevel();
