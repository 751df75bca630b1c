/*
 * Declares To_Pixels for double, an overload that can coexist with Coarse.h's float one.
 */
#pragma once
int To_Pixels(double Value);
