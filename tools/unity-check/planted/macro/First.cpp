// Draws the small layout of the side panel.
#define SMALL_LAYOUT
#include "Panel.h"

int Panel_Rows() { return 12; }
