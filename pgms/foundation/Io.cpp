/*
 * Turns program values into bytes and back, through a writer that fills a buffer or a temporary
 * file and a reader that walks a block of bytes. Bytes, words, 32-bit values, booleans and text
 * are masked with keys from a table; tagged integers, floats and fixed character fields go out
 * plain. Taking keys moves a position along the table, so a reader must ask for the same types in
 * the same order as they were written. A stream that has had a header keeps its own table and
 * position, while the others share one program-wide pair. A file gets its target name only in
 * Close.
 */
#include "foundation/Io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/MemoryStream.h"
#include "platform/Files.h"

namespace {

// The scrambler's fixed values. Writer and reader only need to agree on them.
constexpr uint64_t Fill_Bound = 4294967291u;  // largest prime below 2^32
// Scramble_Parameter picks one entry by selector. Changing a value or the order changes the table
// a given header produces, so streams written earlier would no longer decode.
constexpr int32_t Generator_Parameters[] = {1234567, 7654321, 2718281, 3141592,
                                            1618033, 1414213, 1732050, 2236067};
constexpr int32_t Parameter_Count = sizeof(Generator_Parameters) / sizeof(Generator_Parameters[0]);
constexpr int Key_Row_1 = 31;  // also the row that masks text characters
constexpr int Key_Row_2 = 97;
constexpr int Key_Row_3 = 211;
// Ranges of the random header values.
constexpr int32_t Header_Value_Low = 1;
constexpr int32_t Header_Value_High = 32000;

// Serves both as the buffer size that triggers a flush and as the chunk size for reading files,
// where it sizes a stack array.
constexpr size_t Flush_Size = 1 << 16;
// Sizes the stack buffer in Write_Chars, so the range check there must keep using it.
constexpr int32_t Max_Chars = 100;
// The size is stored as a 16-bit word, and 65535 is the largest value that fits.
constexpr int32_t Max_Bit_List_Size = 65535;

// Positions are 1-based, so the last column itself does not wrap. At most one row length is taken
// off, so a step must not be longer than a row.
int32_t Wrap_Position(int32_t Position) {
  return Position > Scramble_Columns ? Position - Scramble_Columns : Position;
}

bool Valid_Position(int32_t Position) { return Position >= 1 && Position <= Scramble_Columns; }

// The table and position a stream scrambles with: its own when it has had a
// header, else the shared ones. Null table when none is active.
struct TKey_Source {
  const TEncryptionGrid* Table;
  // Points at the owner's live position rather than a copy, so taking a key moves the cursor or
  // the shared state itself.
  int32_t* Position;
};

// Table and position come from the same owner as a pair; mixing a stream's table with the shared
// position would break decoding.
TKey_Source Key_Source(TScramble_Cursor& Cursor) {
  if (Cursor.Table) return {Cursor.Table.get(), &Cursor.Position};
  TScramble_State& State = Scramble_State();
  return {State.Active_Table.get(), &State.Position};
}

// The caller picks the exception type, so a missing table shows up as a write error in writers and
// a read error in readers.
template <class Error>
TKey_Source Require_Keys(TScramble_Cursor& Cursor) {
  TKey_Source Source = Key_Source(Cursor);
  if (Source.Table == nullptr) throw Error("No scramble table is active");
  // The shared position can be set by callers; never index outside the row.
  if (!Valid_Position(*Source.Position)) throw Error("Invalid scramble position");
  return Source;
}

// Multiplies the cells of three rows in the current column, then moves on by the first cell's
// value. With cells 7, 3 and 2 at position 10 the key is 42 and the next position 17, if the row
// is that long. The step depends on the table, not on the data, so writer and reader stay
// together.
uint32_t Take_Key(const TKey_Source& Source) {
  const int Column = *Source.Position - 1;
  const uint32_t First = Source.Table->Cells[Key_Row_1][Column];
  // The cells hold byte values, so the product is at most 255 * 255 * 255 = 16581375 and cannot
  // overflow 32 bits.
  const uint32_t Key = First * Source.Table->Cells[Key_Row_2][Column] * Source.Table->Cells[Key_Row_3][Column];
  *Source.Position = Wrap_Position(*Source.Position + static_cast<int32_t>(First));
  return Key;
}

// One key is taken per value whatever its width: a byte uses the low 8 bits and a word the low 16,
// but both move the position by the same rule.
template <class Error>
uint32_t Next_Key(TScramble_Cursor& Cursor) {
  return Take_Key(Require_Keys<Error>(Cursor));
}

// Text moves one column per character and steps before masking, so the cell at the starting
// position is not used. XOR undoes itself, so the same routine masks and unmasks. Empty text
// returns first: it needs no active table and leaves the position alone.
template <class Error>
void Scramble_Text(TScramble_Cursor& Cursor, std::string& Text) {
  if (Text.empty()) return;
  TKey_Source Source = Require_Keys<Error>(Cursor);
  for (char& Ch : Text) {
    *Source.Position = Wrap_Position(*Source.Position + 1);
    Ch = static_cast<char>(static_cast<uint8_t>(Ch) ^ Source.Table->Cells[Key_Row_1][*Source.Position - 1]);
  }
}

// Stores the low Count bytes, lowest first, whatever the machine's byte order: 0x1234 with Count 2
// gives 34 12. Count must not exceed 8, the size of the local array.
void Put_Le(TStream_Writer& Writer, uint64_t Value, int Count) {
  uint8_t Bytes[8];
  for (int I = 0; I < Count; ++I) Bytes[I] = static_cast<uint8_t>(Value >> (8 * I));
  Writer.Write_Bytes(Bytes, static_cast<size_t>(Count));
}

uint64_t Get_Le(TStream_Reader& Reader, int Count) {
  uint8_t Bytes[8];
  Reader.Read_Bytes(Bytes, static_cast<size_t>(Count));
  uint64_t Value = 0;
  for (int I = 0; I < Count; ++I) Value |= static_cast<uint64_t>(Bytes[I]) << (8 * I);
  return Value;
}

void Write_Scrambled_32(TStream_Writer& Writer, uint32_t Value) {
  Put_Le(Writer, Value ^ Next_Key<EWriteError>(Writer.Scramble), 4);
}

// The raw bytes are read before the key is taken, so a stream that ends early throws without
// moving the scramble position.
uint32_t Read_Scrambled_32(TStream_Reader& Reader) {
  const uint32_t Raw = static_cast<uint32_t>(Get_Le(Reader, 4));
  return Raw ^ Next_Key<EReadError>(Reader.Scramble);
}

void Store_Fill_Values(TEncryptionGrid& Grid, int32_t Selector, int32_t A, int32_t B, int32_t C, int32_t D) {
  Grid.Fill_Selector = Selector;
  Grid.Fill_A = A;
  Grid.Fill_B = B;
  Grid.Fill_C = C;
  Grid.Fill_D = D;
  // The fifth value is derived from the selector, since that is what the fill really used.
  Grid.Fill_E = Scramble_Parameter(Selector);
}

// Compares only what the fill depends on; B and C are carried along but do not affect the cells.
// Selectors that pick the same parameter, such as 1 and 9, count as equal.
bool Same_Fill(const TEncryptionGrid& Grid, int32_t Selector, int32_t A, int32_t D) {
  return Grid.Fill_A == A && Grid.Fill_D == D && Grid.Fill_E == Scramble_Parameter(Selector);
}

// Gives the stream its own table, starting at position 1. The Is_User flag keeps a stream that
// handles a second header from being counted twice.
void Add_User(TScramble_Cursor& Cursor, std::shared_ptr<const TEncryptionGrid> Table) {
  TScramble_State& State = Scramble_State();
  if (!Cursor.Is_User) ++State.User_Count;
  Cursor.Is_User = true;
  Cursor.Table = std::move(Table);
  Cursor.Position = 1;
}

// Can be called repeatedly, as when a destructor runs after an explicit end: the flag lets only
// the first call lower the count. When the count reaches zero the shared table is dropped, so the
// next header written draws new values.
void Remove_User(TScramble_Cursor& Cursor) {
  Cursor.Table.reset();
  if (!Cursor.Is_User) return;
  Cursor.Is_User = false;
  TScramble_State& State = Scramble_State();
  // Reset_Scramble_State can zero the count while streams are still open, so their later removal
  // must not take it below zero.
  if (State.User_Count > 0) --State.User_Count;
  if (State.User_Count == 0) State.Active_Table.reset();
}

int32_t Draw_Header_Value() { return Random_Range(Header_Value_Low, Header_Value_High); }

}  // namespace

// --- scrambler ---------------------------------------------------------------

TEncryptionGrid::TEncryptionGrid() { std::memset(Cells, 0, sizeof(Cells)); }

// The single state for the whole program, built on first use.
TScramble_State& Scramble_State() {
  static TScramble_State State;
  return State;
}

// Maps selectors 1 to 8 onto the entries in order and wraps beyond that, so 9 gives the first
// entry again. Unsigned arithmetic keeps zero and negative selectors in range: 0 becomes
// 4294967295, whose remainder is 7, the last entry.
int32_t Scramble_Parameter(int32_t Selector) {
  const uint32_t Index = (static_cast<uint32_t>(Selector) - 1u) % static_cast<uint32_t>(Parameter_Count);
  return Generator_Parameters[Index];
}

// Each cell is the low byte of a running sum of the two previous values, reduced by the bound and
// XORed with D. With A = 1, selector 1 and D = 1, the first sum 1234568 becomes 1234569 and gives
// cell 137; the next, 1234567 + 1234569, becomes 2469137 and gives 17.
void Fill_Scramble_Grid(TEncryptionGrid& Grid, int32_t Selector, int32_t A, int32_t D) {
  // Running values are kept to 32 bits, so any start values give a defined fill.
  uint64_t First = static_cast<uint32_t>(A);
  uint64_t Second = static_cast<uint32_t>(Scramble_Parameter(Selector));
  const uint32_t Mask = static_cast<uint32_t>(D);
  for (int Row = 0; Row < Scramble_Rows; ++Row) {
    for (int Column = 0; Column < Scramble_Columns; ++Column) {
      uint64_t Sum = First + Second;
      // XOR with the mask can lift a running value above the bound, so the sum of two may reach
      // 8589934590. One subtraction can then leave it too large; two always bring it below the
      // bound.
      if (Sum >= Fill_Bound) Sum -= Fill_Bound;
      if (Sum >= Fill_Bound) Sum -= Fill_Bound;
      const uint32_t Combined = static_cast<uint32_t>(Sum) ^ Mask;
      Grid.Cells[Row][Column] = static_cast<uint8_t>(Combined);
      // The full 32-bit value is carried forward, not the byte stored in the cell. Rows continue
      // one sequence, so the filling order matters.
      First = Second;
      Second = Combined;
    }
  }
}

// Streams that already hold a table keep it through their own pointer; only the shared table and
// the count are cleared.
void Reset_Scramble_State() {
  TScramble_State& State = Scramble_State();
  State.Active_Table.reset();
  State.User_Count = 0;
}

// Reuses the active table if there is one and otherwise draws values and fills a new one. The six
// numbers go out as plain tagged integers, because a reader needs them before it can build the
// table that unmasks the rest.
void Write_Scramble_Header(TStream_Writer& Writer) {
  TScramble_State& State = Scramble_State();
  if (!State.Active_Table) {
    State.Selector = Random_Range(1, Parameter_Count);
    State.A = Draw_Header_Value();
    State.B = Draw_Header_Value();
    State.C = Draw_Header_Value();
    State.D = Draw_Header_Value();
    State.E = Draw_Header_Value();
    State.Position = 1;
    auto Grid = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*Grid, State.Selector, State.A, State.D);
    Store_Fill_Values(*Grid, State.Selector, State.A, State.B, State.C, State.D);
    State.E = Grid->Fill_E;
    State.Active_Table = std::move(Grid);
  }
  // The header names the values the active table was filled from, so this
  // stream decodes even when another stream changed the shared values.
  const TEncryptionGrid& Grid = *State.Active_Table;
  Write_Tagged_Integer(Writer, Grid.Fill_Selector);
  Write_Tagged_Integer(Writer, Grid.Fill_A);
  Write_Tagged_Integer(Writer, Grid.Fill_B);
  Write_Tagged_Integer(Writer, Grid.Fill_C);
  Write_Tagged_Integer(Writer, Grid.Fill_D);
  Write_Tagged_Integer(Writer, Grid.Fill_E);
  Add_User(Writer.Scramble, State.Active_Table);
}

void Read_Scramble_Header(TStream_Reader& Reader) {
  // All six values are read before any shared state changes, so a header that is cut short throws
  // and leaves the state as it was. Their order must match Write_Scramble_Header.
  const int32_t Selector = Read_Tagged_Integer(Reader);
  const int32_t A = Read_Tagged_Integer(Reader);
  const int32_t B = Read_Tagged_Integer(Reader);
  const int32_t C = Read_Tagged_Integer(Reader);
  const int32_t D = Read_Tagged_Integer(Reader);
  const int32_t E = Read_Tagged_Integer(Reader);
  TScramble_State& State = Scramble_State();
  State.Selector = Selector;
  State.A = A;
  State.B = B;
  State.C = C;
  State.D = D;
  State.E = E;
  // The shared position restarts even when another stream's table stays active, which affects
  // streams that work from the shared pair.
  State.Position = 1;
  std::shared_ptr<const TEncryptionGrid> Table;
  if (!State.Active_Table) {
    auto Grid = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*Grid, Selector, A, D);
    Store_Fill_Values(*Grid, Selector, A, B, C, D);
    State.Active_Table = Grid;
    Table = std::move(Grid);
  } else if (Same_Fill(*State.Active_Table, Selector, A, D)) {
    Table = State.Active_Table;
  } else {
    // Another stream's table is active: this file gets a table of its own.
    auto Grid = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*Grid, Selector, A, D);
    Store_Fill_Values(*Grid, Selector, A, B, C, D);
    Table = std::move(Grid);
  }
  Add_User(Reader.Scramble, std::move(Table));
}

void End_Scramble_Write(TStream_Writer& Writer) { Remove_User(Writer.Scramble); }

void End_Scramble_Read(TStream_Reader& Reader) { Remove_User(Reader.Scramble); }

// Builds a table and records its values and position in the shared state, but does not make it
// active; Select_Scramble_Grid does that. A bad position throws before anything is changed.
std::shared_ptr<TEncryptionGrid> Create_Scramble_Grid(int32_t A, int32_t B, int32_t C, int32_t Position,
                                                      int32_t Selector, int32_t E, int32_t D) {
  if (!Valid_Position(Position)) throw Exception("Invalid scramble position");
  TScramble_State& State = Scramble_State();
  State.A = A;
  State.B = B;
  State.C = C;
  State.D = D;
  State.Position = Position;
  State.Selector = Selector;
  auto Grid = std::make_shared<TEncryptionGrid>();
  Fill_Scramble_Grid(*Grid, Selector, A, D);
  Store_Fill_Values(*Grid, Selector, A, B, C, D);
  (void)E;  // the fill always uses the parameter the selector picks
  State.E = Grid->Fill_E;
  return Grid;
}

// Hands back the previous table so that a caller can restore it later. Passing null leaves no
// active table, and streams without their own then throw when they need a key.
std::shared_ptr<TEncryptionGrid> Select_Scramble_Grid(std::shared_ptr<TEncryptionGrid> Grid) {
  TScramble_State& State = Scramble_State();
  std::shared_ptr<TEncryptionGrid> Previous = std::move(State.Active_Table);
  State.Active_Table = std::move(Grid);
  return Previous;
}

// Drops only the caller's reference; the table lives on while the shared state or a stream still
// holds it.
void Free_Scramble_Grid(std::shared_ptr<TEncryptionGrid>& Grid) { Grid.reset(); }

// Moves only the shared position, so streams that hold their own table are not affected.
void Set_Scramble_Position(int32_t Position, int32_t Selector) {
  if (!Valid_Position(Position)) throw Exception("Invalid scramble position");
  TScramble_State& State = Scramble_State();
  State.Position = Position;
  State.Selector = Selector;
}

// --- writer ----------------------------------------------------------------

TStream_Writer::TStream_Writer() = default;

// The game names its files with "\" and in any case; the disk is reached
// through the platform's mapping so that a save lands on the file it names.
TStream_Writer::TStream_Writer(const std::string& File_Name, bool Append) : Target_Name(Disk_Path(File_Name)) {
  std::string Pattern = Target_Name + ".XXXXXX";
  // mkstemp replaces the X characters in Pattern with the name it chose. The temporary file sits
  // beside the target so that the final rename stays within one directory.
  const int Fd = ::mkstemp(Pattern.data());
  if (Fd < 0) throw EWriteError("Cannot create file \"" + Shown_Path(File_Name) + "\"");
  ::fchmod(Fd, 0644);
  Temp_Name = Pattern;
  File = ::fdopen(Fd, "wb");
  if (File == nullptr) {
    ::close(Fd);
    ::unlink(Temp_Name.c_str());
    throw EWriteError("Cannot create file \"" + Shown_Path(File_Name) + "\"");
  }
  // Appending copies the old contents into the temporary file first, leaving the target untouched
  // until Close. If the old file cannot be opened, the new one simply starts empty.
  if (Append) {
    std::ifstream Old(Target_Name, std::ios::binary);
    if (Old) {
      char Chunk[Flush_Size];
      while (Old) {
        Old.read(Chunk, sizeof(Chunk));
        const std::streamsize Got = Old.gcount();
        if (Got > 0) Write_Bytes(Chunk, static_cast<size_t>(Got));
      }
      // The last, partial chunk ends the loop with end-of-file set; stopping without it means a
      // real read error. Discard is called by hand because a destructor does not run for an object
      // whose constructor throws.
      if (!Old.eof()) {
        Discard();
        throw EWriteError("Cannot read file \"" + Shown_Path(File_Name) + "\"");
      }
    }
  }
}

// A writer destroyed without Close abandons its output: the temporary file is removed and the
// target keeps its old contents.
TStream_Writer::~TStream_Writer() {
  Remove_User(Scramble);
  Discard();
}

void TStream_Writer::Discard() {
  if (File == nullptr) return;
  std::fclose(File);
  File = nullptr;
  ::unlink(Temp_Name.c_str());
}

void TStream_Writer::Write_Bytes(const void* Data, size_t Count) {
  if (Closed_File) throw EWriteError("Stream write error");
  const auto* Bytes = static_cast<const uint8_t*>(Data);
  Buffer.insert(Buffer.end(), Bytes, Bytes + Count);
  // A writer with no file never flushes here, so its buffer holds the whole output for
  // Write_Memory_Stream to return.
  if (File != nullptr && Buffer.size() >= Flush_Size) Flush();
}

// Counts bytes already handed to the file as well as those still buffered, including contents
// copied for an append.
uint64_t TStream_Writer::Position() const { return Flushed + Buffer.size(); }

// Needs an open file whenever the buffer holds data; both callers check that. A short write
// discards the temporary file and marks the writer closed, so later writes throw.
void TStream_Writer::Flush() {
  if (Buffer.empty()) return;
  if (std::fwrite(Buffer.data(), 1, Buffer.size(), File) != Buffer.size()) {
    Discard();
    Closed_File = true;
    throw EWriteError("Stream write error");
  }
  Flushed += Buffer.size();
  Buffer.clear();
}

// Does nothing for a memory writer or on a second call. The data is forced to disk before the
// rename, so the target name does not come to point at unwritten contents; on failure the old
// target stays.
void TStream_Writer::Close() {
  if (File == nullptr) return;
  Flush();
  const bool Written = std::fflush(File) == 0 && ::fsync(::fileno(File)) == 0;
  // The file is closed even when flushing failed, so the handle is released before the error is
  // thrown.
  const bool Closed = std::fclose(File) == 0;
  File = nullptr;
  Closed_File = true;
  if (!Written || !Closed || std::rename(Temp_Name.c_str(), Target_Name.c_str()) != 0) {
    ::unlink(Temp_Name.c_str());
    throw EWriteError("Cannot write file \"" + Target_Name + "\"");
  }
}

// --- reader ----------------------------------------------------------------

TStream_Reader::TStream_Reader(const uint8_t* Data, size_t Size) : Data_(Data), Length(Size) {}

// The pointer is taken after the move, so it refers to the buffer the reader keeps; that buffer
// must not be resized afterwards. The other constructor only borrows its bytes, which must outlive
// the reader.
TStream_Reader::TStream_Reader(std::vector<uint8_t> Bytes) : Owned(std::move(Bytes)) {
  Data_ = Owned.data();
  Length = Owned.size();
}

TStream_Reader::~TStream_Reader() { Remove_User(Scramble); }

std::vector<uint8_t> TStream_Reader::Load_File(const std::string& File_Name) {
  std::ifstream In(Disk_Path(File_Name), std::ios::binary);
  if (!In) throw EReadError("Cannot open file \"" + Shown_Path(File_Name) + "\"");
  std::vector<uint8_t> Bytes;
  char Chunk[Flush_Size];
  while (In) {
    In.read(Chunk, sizeof(Chunk));
    const std::streamsize Got = In.gcount();
    if (Got > 0) Bytes.insert(Bytes.end(), Chunk, Chunk + Got);
  }
  if (!In.eof()) throw EReadError("Cannot read file \"" + Shown_Path(File_Name) + "\"");
  return Bytes;
}

// A request beyond the end throws before anything is copied and leaves the position unchanged.
void TStream_Reader::Read_Bytes(void* Data, size_t Count) {
  if (Count > Bytes_Left()) throw EReadError("Stream read error");
  // Data_ may be null for an empty block, and memcpy must not be given a null pointer even for
  // zero bytes.
  if (Count > 0) std::memcpy(Data, Data_ + Pos, Count);
  Pos += Count;
}

uint8_t TStream_Reader::Read_Byte_Raw() {
  if (Pos >= Length) throw EReadError("Stream read error");
  return Data_[Pos++];
}

// Stops at the start of the data instead of wrapping below zero.
void TStream_Reader::Step_Back(size_t Count) { Pos = Count > Pos ? 0 : Pos - Count; }

// Tells whether a stored count could fit in the bytes left, before a caller allocates or loops on
// it. Dividing avoids the overflow that Count * Item_Size could cause: with 10 bytes left and
// items of 4, a count of 2 passes and 3 throws.
void TStream_Reader::Check_Count(int64_t Count, int64_t Item_Size) const {
  if (Count < 0 || Item_Size < 0) throw EReadError("Invalid count in stream");
  if (Item_Size == 0) return;
  if (Count > static_cast<int64_t>(Bytes_Left()) / Item_Size) throw EReadError("Invalid count in stream");
}

// --- in-memory copies ----------------------------------------------------------

namespace {

// One table serves both memory writers and memory readers, so what one masks the other can unmask.
std::shared_ptr<const TEncryptionGrid> Memory_Stream_Table() {
  static const auto Grid = std::make_shared<const TEncryptionGrid>();
  return Grid;
}

}  // namespace

std::vector<uint8_t> Write_Memory_Stream(const std::function<void(TStream_Writer&)>& Write) {
  TStream_Writer Writer;
  // Set directly instead of through Add_User, so the copy is not counted as a user and its end
  // does not drop the shared table.
  Writer.Scramble.Table = Memory_Stream_Table();
  Write(Writer);
  return Writer.Bytes();
}

void Read_Memory_Stream(const std::vector<uint8_t>& Bytes, const std::function<void(TStream_Reader&)>& Read) {
  // Puts the global file version back when the function is left, even if Read throws. Kept takes
  // its copy when Back is built, so Back must come before the assignment below.
  struct TVersion_Back {
    std::string Kept = File_Version;
    ~TVersion_Back() { File_Version = Kept; }
  } Back;
  File_Version = Current_File_Version;
  TStream_Reader Reader(Bytes.data(), Bytes.size());
  Reader.Scramble.Table = Memory_Stream_Table();
  Read(Reader);
}

// --- tagged values -----------------------------------------------------------

void Write_Tagged_Integer(TStream_Writer& Writer, int32_t Value) {
  // Picks the shortest signed form that holds the value: 200 does not fit in -128 to 127, so it
  // goes out as the medium tag followed by C8 00.
  if (Value >= -128 && Value <= 127) {
    Put_Le(Writer, Tag_Small_Integer, 1);
    Put_Le(Writer, static_cast<uint8_t>(Value), 1);
  } else if (Value >= -32768 && Value <= 32767) {
    Put_Le(Writer, Tag_Medium_Integer, 1);
    Put_Le(Writer, static_cast<uint16_t>(Value), 2);
  } else {
    Put_Le(Writer, Tag_Integer, 1);
    Put_Le(Writer, static_cast<uint32_t>(Value), 4);
  }
}

int32_t Read_Tagged_Integer(TStream_Reader& Reader) {
  const uint8_t Tag = Reader.Read_Byte_Raw();
  switch (Tag) {
    case Tag_Small_Integer:
      // The signed cast restores the sign, so a stored FE comes back as -2 and not 254.
      return static_cast<int8_t>(Get_Le(Reader, 1));
    case Tag_Medium_Integer:
      return static_cast<int16_t>(Get_Le(Reader, 2));
    case Tag_Integer:
      return static_cast<int32_t>(static_cast<uint32_t>(Get_Le(Reader, 4)));
    default:
      throw EReadError("Invalid integer tag " + std::to_string(Tag));
  }
}

// Builds the 80-bit form: eight significand bytes, lowest first, then sign and exponent. The
// leading 1 that a double only implies is stored here as bit 63. So 1.0 gives exponent 16383 and
// bytes 00 seven times, then 80 FF 3F. Zero keeps only its sign bit.
void Double_To_Extended(double Value, uint8_t Bytes[10]) {
  uint64_t Bits;
  std::memcpy(&Bits, &Value, sizeof(Bits));
  const uint16_t Sign = static_cast<uint16_t>((Bits >> 63) << 15);
  const int Exponent = static_cast<int>((Bits >> 52) & 0x7FF);
  const uint64_t Fraction = Bits & ((uint64_t{1} << 52) - 1);
  uint64_t Significand = 0;
  int Biased = 0;
  if (Exponent == 0x7FF) {
    Biased = 0x7FFF;
    Significand = uint64_t{1} << 63;
    // A nonzero fraction marks a NaN; bit 62 makes it a quiet one, and the payload is kept.
    if (Fraction != 0) Significand |= (uint64_t{1} << 62) | (Fraction << 11);
  } else if (Exponent != 0) {
    Biased = Exponent - 1023 + 16383;
    Significand = (uint64_t{1} << 63) | (Fraction << 11);
  } else if (Fraction != 0) {
    // A subnormal double is a normal extended number.
    int Top = 51;
    while (((Fraction >> Top) & 1) == 0) --Top;
    // The value is Fraction * 2^-1074, so its top set bit stands for 2^(Top - 1074). The smallest
    // double has Top = 0 and gets the biased exponent 15309.
    Biased = Top - 1074 + 16383;
    Significand = Fraction << (63 - Top);
  }
  for (int I = 0; I < 8; ++I) Bytes[I] = static_cast<uint8_t>(Significand >> (8 * I));
  const uint16_t Head = static_cast<uint16_t>(Sign | Biased);
  Bytes[8] = static_cast<uint8_t>(Head);
  Bytes[9] = static_cast<uint8_t>(Head >> 8);
}

double Extended_To_Double(const uint8_t Bytes[10]) {
  uint64_t Significand = 0;
  for (int I = 0; I < 8; ++I) Significand |= static_cast<uint64_t>(Bytes[I]) << (8 * I);
  const uint16_t Head = static_cast<uint16_t>(Bytes[8] | (Bytes[9] << 8));
  const bool Negative = (Head & 0x8000) != 0;
  const int Biased = Head & 0x7FFF;
  double Result;
  if (Biased == 0x7FFF) {
    // The shift drops the explicit leading bit; if anything is left, the value is a NaN rather
    // than infinity.
    Result = (Significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::quiet_NaN();
  } else {
    // Rounds the significand to double once, then scales exactly (except in
    // the subnormal and overflow ranges, which ldexp rounds or saturates).
    const int Scale = (Biased == 0 ? 1 : Biased) - 16383 - 63;
    Result = std::ldexp(static_cast<double>(Significand), Scale);
  }
  return Negative ? -Result : Result;
}

// --- primitives --------------------------------------------------------------

void Write_Byte(TStream_Writer& Writer, uint8_t Value) {
  Put_Le(Writer, static_cast<uint8_t>(Value ^ Next_Key<EWriteError>(Writer.Scramble)), 1);
}

void Write_Word(TStream_Writer& Writer, uint16_t Value) {
  Put_Le(Writer, static_cast<uint16_t>(Value ^ Next_Key<EWriteError>(Writer.Scramble)), 2);
}

void Write_Integer(TStream_Writer& Writer, int32_t Value) { Write_Scrambled_32(Writer, static_cast<uint32_t>(Value)); }
void Write_Longint(TStream_Writer& Writer, int32_t Value) { Write_Scrambled_32(Writer, static_cast<uint32_t>(Value)); }
void Write_Cardinal(TStream_Writer& Writer, uint32_t Value) { Write_Scrambled_32(Writer, Value); }
void Write_Longword(TStream_Writer& Writer, uint32_t Value) { Write_Scrambled_32(Writer, Value); }

void Write_Boolean(TStream_Writer& Writer, bool Value) {
  // An even key flips the value and an odd key keeps it, so true under key 42 is stored as
  // Tag_False. Read_Boolean applies the same flip to undo it.
  if (Next_Key<EWriteError>(Writer.Scramble) % 2 == 0) Value = !Value;
  Put_Le(Writer, Value ? Tag_True : Tag_False, 1);
}

// Tag and length go out plain and only the characters are masked. Lengths up to 255 take one byte
// and longer ones four, so 300 is stored as 2C 01 00 00.
void Write_String(TStream_Writer& Writer, const std::string& Value) {
  if (Value.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw EWriteError("Text too long to save");
  std::string Masked = Value;
  // Masks a copy before anything is written, so a missing table throws without leaving a lone tag
  // in the stream.
  Scramble_Text<EWriteError>(Writer.Scramble, Masked);
  if (Value.size() < 256) {
    Put_Le(Writer, Tag_Short_Text, 1);
    Put_Le(Writer, Value.size(), 1);
  } else {
    Put_Le(Writer, Tag_Long_Text, 1);
    Put_Le(Writer, Value.size(), 4);
  }
  Writer.Write_Bytes(Masked.data(), Masked.size());
}

// Floats are not masked and take no key, so they leave the scramble position alone.
void Write_Float(TStream_Writer& Writer, double Value) {
  uint8_t Bytes[10];
  Double_To_Extended(Value, Bytes);
  Put_Le(Writer, Tag_Real, 1);
  Writer.Write_Bytes(Bytes, sizeof(Bytes));
}

// Writes exactly N plain bytes with no length: longer text is cut and shorter text padded with
// zero bytes. "AB" with N = 4 gives 41 42 00 00, and Read_Chars returns all four characters, so
// both sides must agree on N.
void Write_Chars(TStream_Writer& Writer, const std::string& Value, int32_t N) {
  if (N < 0 || N > Max_Chars) throw EWriteError("Cannot write " + std::to_string(N) + " characters");
  char Bytes[Max_Chars] = {};
  std::memcpy(Bytes, Value.data(), std::min(Value.size(), static_cast<size_t>(N)));
  Writer.Write_Bytes(Bytes, static_cast<size_t>(N));
}

void Write_Bit_List(TStream_Writer& Writer, const TBitList& List) {
  const int32_t Size = List.Get_Size();
  if (Size > Max_Bit_List_Size) throw EWriteError("Bit list too large to save");
  Write_Word(Writer, static_cast<uint16_t>(Size));
  if (Size > 0) {
    const int32_t Words = List.Word_Count();
    for (int32_t I = 0; I < Words; ++I) Write_Cardinal(Writer, List.Get_Word(I));
  }
}

uint8_t Read_Byte(TStream_Reader& Reader) {
  const uint8_t Raw = Reader.Read_Byte_Raw();
  return static_cast<uint8_t>(Raw ^ Next_Key<EReadError>(Reader.Scramble));
}

uint16_t Read_Word(TStream_Reader& Reader) {
  const uint16_t Raw = static_cast<uint16_t>(Get_Le(Reader, 2));
  return static_cast<uint16_t>(Raw ^ Next_Key<EReadError>(Reader.Scramble));
}

int32_t Read_Integer(TStream_Reader& Reader) { return static_cast<int32_t>(Read_Scrambled_32(Reader)); }
int32_t Read_Longint(TStream_Reader& Reader) { return static_cast<int32_t>(Read_Scrambled_32(Reader)); }
uint32_t Read_Cardinal(TStream_Reader& Reader) { return Read_Scrambled_32(Reader); }
uint32_t Read_Longword(TStream_Reader& Reader) { return Read_Scrambled_32(Reader); }

bool Read_Boolean(TStream_Reader& Reader) {
  // Any byte other than Tag_True counts as false before the flip; no error is raised for it.
  bool Value = Reader.Read_Byte_Raw() == Tag_True;
  if (Next_Key<EReadError>(Reader.Scramble) % 2 == 0) Value = !Value;
  return Value;
}

std::string Read_String(TStream_Reader& Reader) {
  const uint8_t Tag = Reader.Read_Byte_Raw();
  uint64_t Length;
  if (Tag == Tag_Short_Text) {
    Length = Get_Le(Reader, 1);
  } else if (Tag == Tag_Long_Text) {
    // Read as signed, so a length of 2^31 or more turns negative and Check_Count refuses it.
    const int32_t Stored = static_cast<int32_t>(static_cast<uint32_t>(Get_Le(Reader, 4)));
    Reader.Check_Count(Stored, 1);
    Length = static_cast<uint64_t>(Stored);
  } else {
    throw EReadError("Invalid text tag " + std::to_string(Tag));
  }
  // Checked before the string is allocated, so a bad length cannot ask for more memory than the
  // stream has bytes.
  if (Length > Reader.Bytes_Left()) throw EReadError("Stream read error");
  std::string Text(static_cast<size_t>(Length), '\0');
  Reader.Read_Bytes(Text.data(), Text.size());
  Scramble_Text<EReadError>(Reader.Scramble, Text);
  return Text;
}

double Read_Float(TStream_Reader& Reader) {
  const uint8_t Tag = Reader.Read_Byte_Raw();
  if (Tag != Tag_Real) {
    // Also accepts a tagged integer where a float is expected; the tag is put back because
    // Read_Tagged_Integer reads it itself.
    Reader.Step_Back(1);
    return static_cast<double>(Read_Tagged_Integer(Reader));
  }
  uint8_t Bytes[10];
  Reader.Read_Bytes(Bytes, sizeof(Bytes));
  return Extended_To_Double(Bytes);
}

std::string Read_Chars(TStream_Reader& Reader, int32_t N) {
  if (N < 0 || N > Max_Chars) throw EReadError("Cannot read " + std::to_string(N) + " characters");
  std::string Text(static_cast<size_t>(N), '\0');
  Reader.Read_Bytes(Text.data(), Text.size());
  return Text;
}

void Read_Bit_List(TStream_Reader& Reader, TBitList& List) {
  const uint16_t Size = Read_Word(Reader);
  // Rounds up to whole 32-bit words: 32 bits need 1 word, 33 need 2 and 0 need none. This must
  // match the Word_Count the writer used.
  const int32_t Words = (static_cast<int32_t>(Size) + 31) / 32;
  // Refused before the list changes when the words cannot all be there.
  Reader.Check_Count(Words, 4);
  List.Set_Size(Size);
  if (Size > 0)
    for (int32_t I = 0; I < Words; ++I) List.Set_Word(I, Read_Cardinal(Reader));
}

// --- file versions -------------------------------------------------------

int Compare_Version_Text(const std::string& Left, const std::string& Right) {
  // Compares byte by byte as text, not as numbers, so "1.10" comes before "1.9" because '1' is
  // below '9'. When one text begins with the other, the shorter comes first.
  const size_t Common = std::min(Left.size(), Right.size());
  for (size_t I = 0; I < Common; ++I) {
    const uint8_t L = static_cast<uint8_t>(Left[I]);
    const uint8_t R = static_cast<uint8_t>(Right[I]);
    if (L != R) return L < R ? -1 : 1;
  }
  if (Left.size() == Right.size()) return 0;
  return Left.size() < Right.size() ? -1 : 1;
}

// Depends on the global File_Version, which Read_Memory_Stream replaces with the current version
// while its callback runs.
bool File_Version_At_Least(const std::string& Version) { return Compare_Version_Text(File_Version, Version) >= 0; }
