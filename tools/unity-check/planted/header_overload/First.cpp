/*
 * Passes a double straight to the To_Pixels(double) of Precise.h, without conversion.
 */
#include "Precise.h"

int Bar_Pixels(double Width) { return To_Pixels(Width); }
