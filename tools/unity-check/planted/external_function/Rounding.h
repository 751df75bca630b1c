/*
 * Declares Round_Up for float; a double argument converts unless a closer overload is visible.
 */
#pragma once
int Round_Up(float Value);
