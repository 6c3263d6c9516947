// The SUBs that CALLBYNAME can reach.
#include "game/menu_card.h"
#include "runtime/call_by_name.h"

const CallByNameEntry CallByNameTable[] = {{menucard, "menucard"}};
const int32_t CallByNameTableSize = sizeof CallByNameTable / sizeof CallByNameTable[0];
