/*
 * Builds each output file as a byte string in memory and hands it to Save, the single place that
 * touches the disk. Put16 and Put32 lay numbers down low byte first, whatever the byte order of
 * the machine, and the picture, sound and cursor writers put their headers together from them. The
 * output root and the file counter are shared by the whole program, so the root has to be set
 * before the first write. A name Save refuses is reported and passed over, while a failed write
 * throws.
 */
#include "AssetFiles.h"

#include <filesystem>
#include <iostream>
#include <fstream>
#include <stdexcept>

#include "platform/Sound.h"

namespace {

// Stays empty until Set_Output_Root is called; paths would then resolve against the working
// directory.
std::string Output_Root;
int32_t Files_Written = 0;

// Takes the low 16 bits and drops the rest, so Put32 can pass its upper half shifted down.
void Put16(std::string& Bytes, uint32_t Value) {
  Bytes.push_back(static_cast<char>(Value & 0xFF));
  Bytes.push_back(static_cast<char>((Value >> 8) & 0xFF));
}

void Put32(std::string& Bytes, uint32_t Value) {
  Put16(Bytes, Value & 0xFFFF);
  Put16(Bytes, Value >> 16);
}

void Save(const std::string& Relative_Path, const std::string& Bytes) {
  // Names come from the data files: nothing may land outside the output root.
  if (!Is_Name_Below_Folder(Relative_Path)) {
    std::cerr << "skipped \"" << Relative_Path << "\": not a name below the program folder\n";
    // A refused name is not counted as written, and the caller is not told.
    return;
  }
  const std::filesystem::path Path = std::filesystem::path(Output_Root) / Relative_Path;
  // Creates the whole chain of missing folders; folders that exist already are left as they are.
  std::filesystem::create_directories(Path.parent_path());
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // This also catches a file that could not be opened, because writing to such a stream leaves it
  // in a failed state.
  if (!Out) throw std::runtime_error("cannot write " + Path.string());
  ++Files_Written;
}

// BITMAPINFOHEADER of an uncompressed picture.
void Put_Info_Header(std::string& Bytes, int32_t Width, int32_t Height, uint16_t Bits, uint32_t Image_Size) {
  Put32(Bytes, 40);
  Put32(Bytes, static_cast<uint32_t>(Width));
  // A positive height tells readers that the rows are stored from the bottom up, which is the
  // order both picture writers use.
  Put32(Bytes, static_cast<uint32_t>(Height));
  Put16(Bytes, 1);
  Put16(Bytes, Bits);
  Put32(Bytes, 0);  // no compression
  Put32(Bytes, Image_Size);
  Put32(Bytes, 2835);  // 72 dots per inch
  Put32(Bytes, 2835);
  Put32(Bytes, 0);
  Put32(Bytes, 0);
}

}  // namespace

void Set_Output_Root(const std::string& Root) { Output_Root = Root; }
const std::string& Get_Output_Root() { return Output_Root; }
int32_t Written_File_Count() { return Files_Written; }

void Write_File(const std::string& Relative_Path, const std::string& Bytes) { Save(Relative_Path, Bytes); }

void Write_Bmp(const std::string& Relative_Path, const QImage& Picture) {
  const QImage Image = Picture.convertToFormat(QImage::Format_RGB32);
  const int32_t Width = Image.width();
  const int32_t Height = Image.height();
  // BMP rows are padded to a multiple of 4 bytes: a width of 193 needs 579 bytes and is stored in
  // 580.
  const uint32_t Row_Size = (static_cast<uint32_t>(Width) * 3 + 3) & ~3u;
  const uint32_t Image_Size = Row_Size * static_cast<uint32_t>(Height);
  std::string Bytes;
  Bytes.reserve(54 + Image_Size);
  Bytes += "BM";
  // The 14-byte file header: total size, a reserved zero, and the offset of the pixels, 54, which
  // is 14 plus the 40 bytes of the info header.
  Put32(Bytes, 54 + Image_Size);
  Put32(Bytes, 0);
  Put32(Bytes, 54);
  Put_Info_Header(Bytes, Width, Height, 24, Image_Size);
  for (int32_t Y = Height - 1; Y >= 0; --Y) {
    const QRgb* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    for (int32_t X = 0; X < Width; ++X) {
      Bytes.push_back(static_cast<char>(qBlue(Line[X])));
      Bytes.push_back(static_cast<char>(qGreen(Line[X])));
      Bytes.push_back(static_cast<char>(qRed(Line[X])));
    }
    for (uint32_t Pad = static_cast<uint32_t>(Width) * 3; Pad < Row_Size; ++Pad) Bytes.push_back(0);
  }
  Save(Relative_Path, Bytes);
}

void Write_Wav(const std::string& Relative_Path, const std::vector<int16_t>& Samples, int32_t Rate) {
  const uint32_t Data_Size = static_cast<uint32_t>(Samples.size() * 2);
  std::string Bytes;
  Bytes.reserve(44 + Data_Size);
  Bytes += "RIFF";
  // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header: 1000
  // samples give 2000 data bytes and 2036 here.
  Put32(Bytes, 36 + Data_Size);
  Bytes += "WAVEfmt ";
  Put32(Bytes, 16);
  Put16(Bytes, 1);  // PCM
  Put16(Bytes, 1);  // mono
  Put32(Bytes, static_cast<uint32_t>(Rate));
  // Bytes per second, then bytes per sample frame and bits per sample. These must agree with the
  // mono 16-bit data below.
  Put32(Bytes, static_cast<uint32_t>(Rate) * 2);
  Put16(Bytes, 2);
  Put16(Bytes, 16);
  Bytes += "data";
  Put32(Bytes, Data_Size);
  for (int16_t Sample : Samples) Put16(Bytes, static_cast<uint16_t>(Sample));
  Save(Relative_Path, Bytes);
}

void Write_Cur(const std::string& Relative_Path, const QImage& Picture, int32_t Hot_X, int32_t Hot_Y) {
  // Scaling stretches the picture to 32 x 32 without keeping its proportions. The hot spot is not
  // scaled along, so it must already be in 32 x 32 coordinates.
  const QImage Image = Picture.convertToFormat(QImage::Format_ARGB32).scaled(32, 32);
  const uint32_t Colour_Size = 32 * 32 * 4;
  const uint32_t Mask_Size = 32 * 4;  // 1 bit a pixel, rows of 4 bytes
  const uint32_t Resource_Size = 40 + Colour_Size + Mask_Size;
  std::string Bytes;
  // Directory: reserved, type 2 (cursor), one image.
  Put16(Bytes, 0);
  Put16(Bytes, 2);
  Put16(Bytes, 1);
  // Entry: size, no palette, the hot spot where an icon keeps planes and bits.
  Bytes.push_back(32);
  Bytes.push_back(32);
  Bytes.push_back(0);
  Bytes.push_back(0);
  Put16(Bytes, static_cast<uint32_t>(Hot_X));
  Put16(Bytes, static_cast<uint32_t>(Hot_Y));
  Put32(Bytes, Resource_Size);
  // Offset of the image data: 6 bytes of directory plus one 16-byte entry.
  Put32(Bytes, 6 + 16);
  // The image: its header counts the colour and mask halves together.
  Put_Info_Header(Bytes, 32, 64, 32, Colour_Size + Mask_Size);
  for (int32_t Y = 31; Y >= 0; --Y)
    for (int32_t X = 0; X < 32; ++X) {
      const QRgb Pixel = Image.pixel(X, Y);
      Bytes.push_back(static_cast<char>(qBlue(Pixel)));
      Bytes.push_back(static_cast<char>(qGreen(Pixel)));
      Bytes.push_back(static_cast<char>(qRed(Pixel)));
      Bytes.push_back(static_cast<char>(qAlpha(Pixel)));
    }
  // The mask follows the colours, also bottom row first. A set bit marks a see-through pixel, with
  // the leftmost pixel in the highest bit: X = 10 is byte 1, bit 2, value 0x20.
  for (int32_t Y = 31; Y >= 0; --Y)
    for (int32_t Byte = 0; Byte < 4; ++Byte) {
      uint8_t Bits = 0;
      for (int32_t Bit = 0; Bit < 8; ++Bit)
        if (qAlpha(Image.pixel(Byte * 8 + Bit, Y)) == 0) Bits |= static_cast<uint8_t>(0x80 >> Bit);
      Bytes.push_back(static_cast<char>(Bits));
    }
  Save(Relative_Path, Bytes);
}
