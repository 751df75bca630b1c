/*
 * Turns cursor file bytes into ARGB pictures, and those into Qt cursors on request. Loading walks
 * a fixed table of numbers and files, and the parser checks each file's directory before handing
 * its first picture to a bitmap or a PNG reader. Pictures are kept by number in one shared state,
 * and the Qt cursor for a number is built from its picture at the first request. Loading again or
 * unloading drops pictures and built cursors together, so the two stay in step.
 */
#include "platform/Cursors.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>

#include "platform/Files.h"
#include "platform/QtBridge.h"

namespace {

// Largest cursor file read: a 256 x 256 32-bit picture and a little more.
constexpr uint64_t Max_Cursor_File_Size = 512 * 1024;

// Little-endian: bytes 02 01 give 0x0102. The casts to uint8_t keep a byte above 0x7F from
// sign-extending where char is signed. There is no bounds check here, so callers test the size
// first.
uint32_t Word_At(const std::string& B, size_t At) {
  return static_cast<uint32_t>(static_cast<uint8_t>(B[At])) | static_cast<uint32_t>(static_cast<uint8_t>(B[At + 1])) << 8;
}

uint32_t Long_At(const std::string& B, size_t At) { return Word_At(B, At) | Word_At(B, At + 2) << 16; }

// A bitmap picture as stored in icon and cursor files: the header, the
// palette, the colour rows bottom-up, then the 1-bit mask rows (set: the
// screen shows through). Its stored height counts both.
bool Read_Dib(const std::string& Image, TCursor_Picture& Picture) {
  if (Image.size() < 40) return false;
  const uint32_t Header_Size = Long_At(Image, 0);
  const int32_t Width = static_cast<int32_t>(Long_At(Image, 4));
  const int32_t Stored_Height = static_cast<int32_t>(Long_At(Image, 8));
  const uint32_t Bits = Word_At(Image, 14);
  const uint32_t Compression = Long_At(Image, 16);
  const uint32_t Colours_Used = Long_At(Image, 32);
  // A larger header is accepted, because the palette is found from Header_Size and not from a
  // fixed 40.
  if (Header_Size < 40 || Header_Size > Image.size() || Compression != 0) return false;
  if (Width <= 0 || Width > 256 || Stored_Height <= 0 || Stored_Height > 512 || Stored_Height % 2 != 0) return false;
  if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 24 && Bits != 32) return false;
  const int32_t Height = Stored_Height / 2;
  // A colour count of 0 means the full palette for the depth, so 4 bits give 16 entries. Depths
  // above 8 bits hold their colours directly and get no palette here.
  const uint32_t Palette_Size = Bits <= 8 ? (Colours_Used != 0 ? Colours_Used : 1u << Bits) : 0;
  if (Palette_Size > 256) return false;
  const size_t Palette_At = Header_Size;
  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, so 16 bytes.
  const size_t Colour_Stride = (static_cast<size_t>(Width) * Bits + 31) / 32 * 4;
  const size_t Mask_Stride = (static_cast<size_t>(Width) + 31) / 32 * 4;
  const size_t Colours_At = Palette_At + Palette_Size * 4;
  const size_t Mask_At = Colours_At + Colour_Stride * Height;
  // This one test bounds every palette, colour and mask read below. The mask must be present even
  // for a 32-bit picture whose alpha makes it unused.
  if (Mask_At + Mask_Stride * Height > Image.size()) return false;

  Picture.Width = Width;
  Picture.Height = Height;
  Picture.Pixels.assign(static_cast<size_t>(Width) * Height, 0);
  bool Has_Alpha = false;
  for (int32_t Y = 0; Y < Height; ++Y) {
    const size_t Row = Colours_At + Colour_Stride * (Height - 1 - Y);
    for (int32_t X = 0; X < Width; ++X) {
      uint32_t Bgra = 0;
      if (Bits <= 8) {
        const size_t Bit = static_cast<size_t>(X) * Bits;
        const uint32_t Byte = static_cast<uint8_t>(Image[Row + Bit / 8]);
        // The leftmost pixel sits in the highest bits of a byte. With 4 bits and X = 2, Bit is 8,
        // so the second byte is shifted by 4 and gives its high half; X = 3 shifts by 0 and gives
        // the low half.
        const uint32_t Index = (Byte >> (8 - Bits - Bit % 8)) & ((1u << Bits) - 1);
        // An index beyond a shortened palette leaves the pixel black instead of reading colour
        // rows as palette entries.
        if (Index < Palette_Size) Bgra = Long_At(Image, Palette_At + Index * 4) & 0xFFFFFFu;
      } else if (Bits == 24) {
        // The read takes one byte more than the pixel has, and the & drops it. For the last pixel
        // that byte still lies within the image, since the mask rows follow the colours.
        Bgra = Long_At(Image, Row + static_cast<size_t>(X) * 3) & 0xFFFFFFu;
      } else {
        Bgra = Long_At(Image, Row + static_cast<size_t>(X) * 4);
        // A single non-zero alpha byte makes the whole picture use its alpha. If all are zero, the
        // mask decides, as for the lower depths.
        if (Bgra >> 24) Has_Alpha = true;
      }
      // Stored blue, green, red: read as a little-endian long that is
      // already 0xAARRGGBB.
      Picture.Pixels[static_cast<size_t>(Y) * Width + X] = Bgra;
    }
  }
  for (int32_t Y = 0; Y < Height; ++Y) {
    const size_t Row = Mask_At + Mask_Stride * (Height - 1 - Y);
    for (int32_t X = 0; X < Width; ++X) {
      uint32_t& Pixel = Picture.Pixels[static_cast<size_t>(Y) * Width + X];
      if (Has_Alpha) continue;  // a 32-bit picture with alpha ignores the mask
      const bool Screen = (static_cast<uint8_t>(Image[Row + X / 8]) >> (7 - X % 8)) & 1;
      // Up to here a masked picture has alpha 0 everywhere, so pixels that are kept must be made
      // opaque.
      Pixel = Screen ? 0 : (Pixel | 0xFF000000u);
    }
  }
  return true;
}

// Naming the format stops Qt from trying other decoders. Conversion to ARGB32 gives pixels the
// same 0xAARRGGBB layout that Read_Dib produces.
bool Read_Png(const std::string& Image, TCursor_Picture& Picture) {
  QImage Png;
  if (!Png.loadFromData(reinterpret_cast<const uchar*>(Image.data()), static_cast<int>(Image.size()), "PNG"))
    return false;
  if (Png.width() > 256 || Png.height() > 256) return false;
  Png = Png.convertToFormat(QImage::Format_ARGB32);
  Picture.Width = Png.width();
  Picture.Height = Png.height();
  Picture.Pixels.resize(static_cast<size_t>(Png.width()) * Png.height());
  for (int Y = 0; Y < Png.height(); ++Y)
    for (int X = 0; X < Png.width(); ++X) Picture.Pixels[static_cast<size_t>(Y) * Png.width() + X] = Png.pixel(X, Y);
  return true;
}

struct TCursor_State {
  std::map<int32_t, TCursor_Picture> Pictures;
  std::map<int32_t, std::unique_ptr<QCursor>> Cursors;  // made when first asked for
};

// Built at the first call, so it doesn't depend on the order in which static objects are
// initialised.
TCursor_State& State() {
  static TCursor_State The_State;
  return The_State;
}

}  // namespace

bool Read_Cursor_File(const std::string& Bytes, TCursor_Picture& Picture) {
  // The directory: reserved 0, kind 2 (cursor), count, then 16-byte entries.
  if (Bytes.size() < 6 + 16 || Word_At(Bytes, 0) != 0 || Word_At(Bytes, 2) != 2) return false;
  const uint32_t Count = Word_At(Bytes, 4);
  if (Count == 0 || 6 + 16 * static_cast<size_t>(Count) > Bytes.size()) return false;
  // The first entry starts at byte 6, which puts its hot spot at 10 and 12, the picture's size at
  // 14 and its offset at 18.
  const uint32_t Hot_X = Word_At(Bytes, 10);
  const uint32_t Hot_Y = Word_At(Bytes, 12);
  const uint32_t Size = Long_At(Bytes, 14);
  const uint32_t Offset = Long_At(Bytes, 18);
  // Subtracting after the offset test avoids the sum Offset + Size, which could wrap in 32 bits
  // and pass.
  if (Offset > Bytes.size() || Size > Bytes.size() - Offset) return false;
  const std::string Image = Bytes.substr(Offset, Size);
  // Parsed into a local, so the caller's Picture is unchanged when a reader fails halfway.
  TCursor_Picture Read;
  const bool Png = Image.size() >= 8 && Image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
  if (!(Png ? Read_Png(Image, Read) : Read_Dib(Image, Read))) return false;
  Read.Hot_X = static_cast<int32_t>(Hot_X);
  Read.Hot_Y = static_cast<int32_t>(Hot_Y);
  Picture = std::move(Read);
  return true;
}

const std::vector<TGame_Cursor_File>& Game_Cursor_Files() {
  static const std::vector<TGame_Cursor_File> Files = {
      {998, "normal.cur"}, {988, "hourglass.cur"}, {999, "select.cur"},  {997, "target.cur"},
      {989, "arrown.cur"}, {990, "arrows.cur"},    {991, "arrowe.cur"},  {992, "arroww.cur"},
      {993, "arrowne.cur"}, {994, "arrownw.cur"},  {995, "arrowse.cur"}, {996, "arrowsw.cur"},
  };
  return Files;
}

// Resolve may be empty, and then the path is used as built. A file that fails is skipped and
// leaves no entry for its number, which is what makes Game_Cursor fall back to the arrow.
int32_t Load_Game_Cursors(const std::string& Pictures_Folder, const TPath_Resolver& Resolve) {
  Unload_Game_Cursors();
  int32_t Loaded = 0;
  for (const TGame_Cursor_File& Entry : Game_Cursor_Files()) {
    const std::string Path = Pictures_Folder + Entry.File;
    std::string Bytes;
    TCursor_Picture Picture;
    if (!Read_Text_File(Resolve ? Resolve(Path) : Path, Bytes, Max_Cursor_File_Size)) continue;
    if (!Read_Cursor_File(Bytes, Picture)) continue;
    State().Pictures[Entry.Number] = std::move(Picture);
    ++Loaded;
  }
  return Loaded;
}

bool Game_Cursor_Loaded(int32_t Number) { return State().Pictures.count(Number) != 0; }

// The pointer refers into the shared map and holds only until the next load or unload.
const TCursor_Picture* Game_Cursor_Picture(int32_t Number) {
  const auto Found = State().Pictures.find(Number);
  return Found == State().Pictures.end() ? nullptr : &Found->second;
}

void Unload_Game_Cursors() { State() = TCursor_State(); }

QCursor Game_Cursor(int32_t Number) {
  const TCursor_Picture* Picture = Game_Cursor_Picture(Number);
  // A pixmap cursor needs a running GUI application, so without one the arrow is returned even for
  // a loaded number.
  if (!Picture || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QCursor(Qt::ArrowCursor);
  std::unique_ptr<QCursor>& Made = State().Cursors[Number];
  if (!Made) {
    // Cursors hold pictures, which must go before the application does.
    static bool Cleared_At_End = false;
    if (!Cleared_At_End) {
      // Qt runs this routine as the application object is destroyed, whereas the static state
      // lives on until the program exits.
      qAddPostRoutine([] { State().Cursors.clear(); });
      Cleared_At_End = true;
    }
    // This QImage only borrows Pixels, whose rows are Width * 4 bytes without padding. The copy
    // gives the pixmap data of its own.
    QImage Image(reinterpret_cast<const uchar*>(Picture->Pixels.data()), Picture->Width, Picture->Height,
                 Picture->Width * 4, QImage::Format_ARGB32);
    Made = std::make_unique<QCursor>(QPixmap::fromImage(Image.copy()), Picture->Hot_X, Picture->Hot_Y);
  }
  return *Made;
}
