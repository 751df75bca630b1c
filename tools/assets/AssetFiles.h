#pragma once
// Writers of the file formats the game reads: 24-bit uncompressed pictures,
// 16-bit PCM waves and cursors with their hot spot. Each writes the bytes
// itself, so the output is the same on every machine.
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// Output root (the program folder in the build tree); every path below is
// relative to it, written with "/".
void Set_Output_Root(const std::string& Root);
const std::string& Get_Output_Root();

// Number of files written so far (for the closing line of the generator).
int32_t Written_File_Count();

// Writes the bytes as they are.
void Write_File(const std::string& Relative_Path, const std::string& Bytes);

// Writes the picture as a bottom-up 24-bit BMP; alpha is ignored.
void Write_Bmp(const std::string& Relative_Path, const QImage& Picture);

// Mono 16-bit PCM at the given rate.
void Write_Wav(const std::string& Relative_Path, const std::vector<int16_t>& Samples, int32_t Rate);

// A 32 x 32 cursor: colour and alpha from the picture (alpha 0 is see-through),
// hot spot in cursor pixels.
void Write_Cur(const std::string& Relative_Path, const QImage& Picture, int32_t Hot_X, int32_t Hot_Y);
