#pragma once
// Builds the bytes of small cursor files for the tests: one picture of
// 1, 4, 8, 24 or 32 bits per pixel, its directory entry with a hot spot,
// and the mask. Colours are 0xRRGGBB; a pixel listed in Screen shows the
// screen through (its mask bit is set).
#include <cstdint>
#include <string>
#include <vector>

struct TCursor_Bytes {
  int32_t Width = 8;
  int32_t Height = 8;
  int32_t Hot_X = 0;
  int32_t Hot_Y = 0;
  uint16_t Bits = 4;
  std::vector<uint32_t> Pixels;   // Width x Height colours, top row first (palette indexes below 24 bits)
  std::vector<uint32_t> Palette;  // for 1, 4 and 8 bits
  std::vector<bool> Screen;       // Width x Height, true where the screen shows through

  static void Put16(std::string& B, uint32_t V) {
    B += static_cast<char>(V & 0xFF);
    B += static_cast<char>((V >> 8) & 0xFF);
  }
  static void Put32(std::string& B, uint32_t V) {
    Put16(B, V & 0xFFFF);
    Put16(B, V >> 16);
  }

  std::string Image() const {
    std::string D;
    Put32(D, 40);
    Put32(D, static_cast<uint32_t>(Width));
    Put32(D, static_cast<uint32_t>(Height * 2));
    Put16(D, 1);
    Put16(D, Bits);
    for (int I = 0; I < 6; ++I) Put32(D, 0);  // compression, sizes, resolutions, colours used and important
    if (Bits <= 8) {
      for (size_t I = 0; I < (1u << Bits); ++I) Put32(D, I < Palette.size() ? Palette[I] : 0);
    }
    const size_t Stride = (static_cast<size_t>(Width) * Bits + 31) / 32 * 4;
    for (int32_t Y = Height - 1; Y >= 0; --Y) {
      std::string Row(Stride, '\0');
      for (int32_t X = 0; X < Width; ++X) {
        const uint32_t V = Pixels[static_cast<size_t>(Y) * Width + X];
        if (Bits <= 8) {
          const size_t Bit = static_cast<size_t>(X) * Bits;
          Row[Bit / 8] = static_cast<char>(static_cast<uint8_t>(Row[Bit / 8]) | (V << (8 - Bits - Bit % 8)));
        } else {
          for (uint16_t K = 0; K < Bits / 8; ++K) Row[X * (Bits / 8) + K] = static_cast<char>((V >> (8 * K)) & 0xFF);
        }
      }
      D += Row;
    }
    const size_t Mask_Stride = (static_cast<size_t>(Width) + 31) / 32 * 4;
    for (int32_t Y = Height - 1; Y >= 0; --Y) {
      std::string Row(Mask_Stride, '\0');
      for (int32_t X = 0; X < Width; ++X)
        if (!Screen.empty() && Screen[static_cast<size_t>(Y) * Width + X])
          Row[X / 8] = static_cast<char>(static_cast<uint8_t>(Row[X / 8]) | (0x80 >> (X % 8)));
      D += Row;
    }
    return D;
  }

  std::string File() const {
    const std::string Picture = Image();
    std::string B;
    Put16(B, 0);
    Put16(B, 2);
    Put16(B, 1);
    B += static_cast<char>(Width);
    B += static_cast<char>(Height);
    B += '\0';
    B += '\0';
    Put16(B, static_cast<uint32_t>(Hot_X));
    Put16(B, static_cast<uint32_t>(Hot_Y));
    Put32(B, static_cast<uint32_t>(Picture.size()));
    Put32(B, 6 + 16);
    return B + Picture;
  }
};

// An 8 x 8 cursor of 4 bits: a white cross on black, the corners showing
// the screen, hot spot (5, 3).
inline TCursor_Bytes Cross_Cursor() {
  TCursor_Bytes C;
  C.Hot_X = 5;
  C.Hot_Y = 3;
  C.Palette = {0x000000, 0xFFFFFF, 0x0000FF};
  for (int32_t Y = 0; Y < 8; ++Y)
    for (int32_t X = 0; X < 8; ++X) {
      C.Pixels.push_back(X == 5 || Y == 3 ? 1 : 0);
      C.Screen.push_back((X == 0 || X == 7) && (Y == 0 || Y == 7));
    }
  C.Pixels[7 * 8 + 1] = 2;  // one pure blue pixel, bottom row
  return C;
}
