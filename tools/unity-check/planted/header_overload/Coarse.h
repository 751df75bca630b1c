/*
 * Declares To_Pixels for float, which a double argument reaches only by conversion.
 */
#pragma once
int To_Pixels(float Value);
