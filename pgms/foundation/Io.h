#pragma once
// The save stream: every saved file (games, maps, empires, orders files, game
// setup, movement and combat logs) is a flat run of typed values read back in
// the order they were written. Most values are masked by a scrambler whose
// table the file's header lets a reader rebuild.
//
// Each open stream keeps its own scramble position and table, so streams open
// at the same time never disturb each other. A stream that has had no header
// (the logs) scrambles with the shared active table and shared position, which
// the logs select and reset around every record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"

class TBitList;

// --- errors ----------------------------------------------------------------

class EStreamError : public Exception {
public:
  explicit EStreamError(const std::string& message) : Exception(message) {}
};

// Raised by every reader on a short, malformed or out-of-bounds stream.
class EReadError : public EStreamError {
public:
  explicit EReadError(const std::string& message) : EStreamError(message) {}
};

// Raised when a value cannot be saved or the file cannot be written.
class EWriteError : public EStreamError {
public:
  explicit EWriteError(const std::string& message) : EStreamError(message) {}
};

// --- scrambler -------------------------------------------------------------

constexpr int Scramble_Rows = 256;
constexpr int Scramble_Columns = 1000;

// 256 rows of 1000 bytes, zero when created. A filled table also remembers the
// header values it was filled from, so a header written while it is active
// describes exactly this table.
class TEncryptionGrid {
public:
  TEncryptionGrid();
  uint8_t Cells[Scramble_Rows][Scramble_Columns];
  int32_t Fill_Selector = 0;
  int32_t Fill_A = 0, Fill_B = 0, Fill_C = 0, Fill_D = 0, Fill_E = 0;
};

// The process-wide scrambler state.
struct TScramble_State {
  std::shared_ptr<TEncryptionGrid> Active_Table;
  int32_t User_Count = 0;
  int32_t Selector = 0;
  int32_t Position = 1;
  int32_t A = 0, B = 0, C = 0, D = 0, E = 0;
};

TScramble_State& Scramble_State();

// One stream's own place in the key sequence. Without a table it follows the
// shared active table and shared position.
struct TScramble_Cursor {
  std::shared_ptr<const TEncryptionGrid> Table;
  int32_t Position = 1;
  bool Is_User = false;  // counted in the shared user count until its end
};

// The generator parameter a selector picks (any selector picks one).
int32_t Scramble_Parameter(int32_t Selector);

// Fills a table with the additive generator from A, the picked parameter and D.
void Fill_Scramble_Grid(TEncryptionGrid& Grid, int32_t Selector, int32_t A, int32_t D);

// --- streams ---------------------------------------------------------------

// Writes to memory, or to a file through a temporary file in the same folder
// that replaces the target only when Close succeeds.
class TStream_Writer {
public:
  TStream_Writer();
  // Opens File_Name for writing. With Append the new bytes follow the file's
  // present contents. Raises EWriteError when the temporary file cannot be made.
  explicit TStream_Writer(const std::string& File_Name, bool Append = false);
  ~TStream_Writer();
  TStream_Writer(const TStream_Writer&) = delete;
  TStream_Writer& operator=(const TStream_Writer&) = delete;

  void Write_Bytes(const void* Data, size_t Count);
  // Bytes written so far.
  uint64_t Position() const;
  // All bytes written (memory writer only).
  const std::vector<uint8_t>& Bytes() const { return Buffer; }
  // File writer: flushes and renames the temporary file over the target.
  // Raises EWriteError on failure (the old file then stays). Memory: nothing.
  void Close();

  TScramble_Cursor Scramble;

private:
  void Flush();
  void Discard();
  std::vector<uint8_t> Buffer;
  std::FILE* File = nullptr;
  std::string Target_Name;
  std::string Temp_Name;
  uint64_t Flushed = 0;
  bool Closed_File = false;
};

// Reads from a block of bytes: a view (the caller keeps it alive), owned
// bytes, or a whole file.
class TStream_Reader {
public:
  TStream_Reader(const uint8_t* Data, size_t Size);
  explicit TStream_Reader(std::vector<uint8_t> Bytes);
  ~TStream_Reader();
  TStream_Reader(const TStream_Reader&) = delete;
  TStream_Reader& operator=(const TStream_Reader&) = delete;

  // Reads the whole file. Raises EReadError when it cannot be read.
  static std::vector<uint8_t> Load_File(const std::string& File_Name);

  void Read_Bytes(void* Data, size_t Count);
  uint8_t Read_Byte_Raw();
  // Steps back over bytes just read (a tag taken back).
  void Step_Back(size_t Count);
  size_t Position() const { return Pos; }
  size_t Size() const { return Length; }
  size_t Bytes_Left() const { return Length - Pos; }
  // A count read from the stream is refused when its items, each at least
  // Item_Size bytes, cannot fit in the bytes left.
  void Check_Count(int64_t Count, int64_t Item_Size) const;

  TScramble_Cursor Scramble;

private:
  std::vector<uint8_t> Owned;
  const uint8_t* Data_ = nullptr;
  size_t Length = 0;
  size_t Pos = 0;
};

// --- scrambler use -----------------------------------------------------------

void Reset_Scramble_State();
void Write_Scramble_Header(TStream_Writer& Writer);
void Read_Scramble_Header(TStream_Reader& Reader);
void End_Scramble_Write(TStream_Writer& Writer);
void End_Scramble_Read(TStream_Reader& Reader);
std::shared_ptr<TEncryptionGrid> Create_Scramble_Grid(int32_t A, int32_t B, int32_t C, int32_t Position,
                                                      int32_t Selector, int32_t E, int32_t D);
std::shared_ptr<TEncryptionGrid> Select_Scramble_Grid(std::shared_ptr<TEncryptionGrid> Grid);
void Free_Scramble_Grid(std::shared_ptr<TEncryptionGrid>& Grid);
// Sets the shared position and selector back to a log's start values (the
// position must be 1..1000).
void Set_Scramble_Position(int32_t Position, int32_t Selector);

// --- tagged values ---------------------------------------------------------

enum : uint8_t {
  Tag_Small_Integer = 2,
  Tag_Medium_Integer = 3,
  Tag_Integer = 4,
  Tag_Real = 5,
  Tag_Short_Text = 6,
  Tag_False = 8,
  Tag_True = 9,
  Tag_Long_Text = 12,
};

void Write_Tagged_Integer(TStream_Writer& Writer, int32_t Value);
int32_t Read_Tagged_Integer(TStream_Reader& Reader);

// The 80-bit extended form of a double and back.
void Double_To_Extended(double Value, uint8_t Bytes[10]);
double Extended_To_Double(const uint8_t Bytes[10]);

// --- primitives --------------------------------------------------------------

void Write_Byte(TStream_Writer& Writer, uint8_t Value);
void Write_Word(TStream_Writer& Writer, uint16_t Value);
void Write_Integer(TStream_Writer& Writer, int32_t Value);
void Write_Longint(TStream_Writer& Writer, int32_t Value);
void Write_Cardinal(TStream_Writer& Writer, uint32_t Value);
void Write_Longword(TStream_Writer& Writer, uint32_t Value);
void Write_Boolean(TStream_Writer& Writer, bool Value);
void Write_String(TStream_Writer& Writer, const std::string& Value);
void Write_Float(TStream_Writer& Writer, double Value);
// N raw bytes: the first N characters, zero bytes past the end of the text.
// N above 100 (or below 0) is refused.
void Write_Chars(TStream_Writer& Writer, const std::string& Value, int32_t N);
// Raises EWriteError for a list above 65535 bits.
void Write_Bit_List(TStream_Writer& Writer, const TBitList& List);

uint8_t Read_Byte(TStream_Reader& Reader);
uint16_t Read_Word(TStream_Reader& Reader);
int32_t Read_Integer(TStream_Reader& Reader);
int32_t Read_Longint(TStream_Reader& Reader);
uint32_t Read_Cardinal(TStream_Reader& Reader);
uint32_t Read_Longword(TStream_Reader& Reader);
bool Read_Boolean(TStream_Reader& Reader);
std::string Read_String(TStream_Reader& Reader);
double Read_Float(TStream_Reader& Reader);
std::string Read_Chars(TStream_Reader& Reader, int32_t N);
void Read_Bit_List(TStream_Reader& Reader, TBitList& List);

// --- file versions -------------------------------------------------------

// The version text every writer puts into its file head.
inline constexpr const char* Current_File_Version = "1.95";

// Ordinal byte-by-byte comparison, the shorter text first on a common prefix:
// below 0, 0 or above 0.
int Compare_Version_Text(const std::string& Left, const std::string& Right);
// File_Version >= Version: whether the file being read has a field introduced
// in that version.
bool File_Version_At_Least(const std::string& Version);
