/*
 * Turns a text of Name := Value records into calls of a subclass's Read_Record. Run builds a
 * parser, whose constructor skips the header, then has Next_Record fill Field_Names and Values for
 * one record at a time; the subclass fetches them through Get_Field and can convert them with the
 * Text_To_ routines. Both containers are refilled for the next record, so fields must be fetched
 * before Read_Record returns. Error_List also receives lines the parser writes through its
 * pointer, and Load_Data_File judges success by whether it is empty.
 */
#include "foundation/DataFileLoader.h"

#include <algorithm>
#include <limits>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "platform/Files.h"

namespace {

const char Ctrl_Z = '\x1A';

char Upper_Ascii(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

std::string Upper_Ascii(const std::string& Text) {
  std::string Result = Text;
  for (char& C : Result) C = Upper_Ascii(C);
  return Result;
}

}  // namespace

// --- field names ---------------------------------------------------------

std::string_view TField_Name_List::Upper(const std::string& Name) const {
  Upper_Name.assign(Name);
  for (char& C : Upper_Name) C = Upper_Ascii(C);
  return Upper_Name;
}

// Each map node is moved to Spare rather than freed, keeping its key's storage for Add to refill.
void TField_Name_List::Clear() {
  while (!Index_By_Name.empty()) Spare.push_back(Index_By_Name.extract(Index_By_Name.begin()));
}

void TField_Name_List::Add(const std::string& Name, int32_t Value_Index) {
  const std::string_view Key = Upper(Name);
  // lower_bound gives either the entry itself or the place where it belongs, so one search serves
  // both the duplicate test and the insertion hint. With Cost given at indexes 0 and 3, the second
  // call only changes 0 to 3.
  const TIndex::iterator Found = Index_By_Name.lower_bound(Key);
  if (Found != Index_By_Name.end() && Found->first == Key) {
    Found->second = Value_Index;
    return;
  }
  if (Spare.empty()) {
    Index_By_Name.emplace_hint(Found, Key, Value_Index);
    return;
  }
  TIndex::node_type Entry = std::move(Spare.back());
  Spare.pop_back();
  // A map key can be changed only while its node is outside the map, so it is set before the
  // insert.
  Entry.key().assign(Key);
  Entry.mapped() = Value_Index;
  Index_By_Name.insert(Found, std::move(Entry));
}

bool TField_Name_List::Find(const std::string& Name, int32_t& Value_Index) const {
  const TIndex::const_iterator It = Index_By_Name.find(Upper(Name));
  if (It == Index_By_Name.end()) return false;
  Value_Index = It->second;
  return true;
}

// --- parser ----------------------------------------------------------------

TData_File_Parser::TData_File_Parser(const std::string& File_Name, std::vector<std::string>* Error_List)
    : File_Name(File_Name), Error_List(Error_List) {
  if (!Read_Text_File(File_Name, Text)) throw Exception("Cannot open file \"" + Shown_Path(File_Name) + "\"");
  File_Open = true;
  Find_Begin();
}

TData_File_Parser::TData_File_Parser(const std::string& File_Name, const std::string& Content,
                                     std::vector<std::string>* Error_List)
    : Text(Content), File_Name(File_Name), File_Open(true), Error_List(Error_List) {
  Find_Begin();
}

bool TData_File_Parser::End_Of_Text() const { return Position >= Text.size() || Text[Position] == Ctrl_Z; }

void TData_File_Parser::Read_Line() {
  Line.clear();
  if (End_Of_Text()) return;
  size_t End = Position;
  while (End < Text.size() && Text[End] != '\n' && Text[End] != Ctrl_Z) ++End;
  size_t Length = End - Position;
  const bool Line_Feed = End < Text.size() && Text[End] == '\n';
  if (Line_Feed && Length > 0 && Text[End - 1] == '\r') --Length;
  Line.assign(Text, Position, Length);
  // The line feed is stepped over, but a Ctrl-Z is left in place, so End_Of_Text stays true from
  // then on.
  Position = Line_Feed ? End + 1 : End;
}

bool TData_File_Parser::Is_Begin_Line() const { return Line.find("*BEGIN*") != std::string::npos; }

// End_Of_Text looks at the position after the current line, so a line with nothing behind it
// already counts as the end.
bool TData_File_Parser::Is_End() const { return End_Of_Text() || Line.find("*END*") != std::string::npos; }

void TData_File_Parser::Find_Begin() {
  for (;;) {
    Read_Line();
    // Tested before Is_End, so a *BEGIN* on the last line is still found and adds no error line.
    if (Is_Begin_Line()) {
      Read_Line();
      Read_Line();
      return;
    }
    if (Is_End()) {
      if (Error_List) Error_List->push_back("Cannot find *BEGIN*");
      At_End = true;
      return;
    }
  }
}

void TData_File_Parser::Read_Field_Line() {
  Read_Line();
  // Name and Value keep their old contents here, which is why Next_Record tests At_End before
  // using them.
  if (Is_End()) {
    At_End = true;
    return;
  }
  // The first := splits the line, so "A := B := C" gives the name A and the value "B := C". A line
  // without the mark empties Name, which closes the record in Next_Record.
  const size_t Mark = Line.find(":=");
  if (Mark == std::string::npos) {
    Name.clear();
    Value.clear();
    return;
  }
  // Blanks and control characters at both ends go, as the editors that write
  // these files leave tabs and stray carriage returns behind. Every host
  // turn reads the scripts anew: the texts are copied into the storage the
  // last line left.
  const std::string_view Whole(Line);
  Name.assign(Trim_Blanks_View(Whole.substr(0, Mark)));
  Value.assign(Trim_Blanks_View(Whole.substr(Mark + 2)));
}

bool TData_File_Parser::Next_Record(TField_Name_List& Field_Names, std::vector<std::string>& Values) {
  Field_Names.Clear();
  Values.clear();
  // Find_Begin may already have set At_End; then nothing is read and the result is false, so Run
  // never calls Read_Record.
  if (!At_End) {
    do {
      Read_Field_Line();
      // A line that ends the data leaves the previous name standing; it is
      // not a field of its own.
      if (!At_End && !Name.empty()) {
        Values.push_back(Value);
        Field_Names.Add(Name, static_cast<int32_t>(Values.size() - 1));
      }
    } while (!Name.empty() && !At_End);
  }
  return !Values.empty();
}

// --- loader ---------------------------------------------------------------

TData_File_Loader::TData_File_Loader(const std::string& File_Name) : File_Name(File_Name) {}

TData_File_Loader::~TData_File_Loader() = default;

void TData_File_Loader::Load() { Run(nullptr); }

void TData_File_Loader::Load_From_Text(const std::string& Content) { Run(&Content); }

void TData_File_Loader::Run(const std::string* Content) {
  Error_List.clear();
  try {
    // Built inside the try because the constructor throws when the file cannot be read; that
    // leaves one error line, and neither Begin_Load nor End_Load runs.
    std::unique_ptr<TData_File_Parser> Parser =
        Content ? std::make_unique<TData_File_Parser>(File_Name, *Content, &Error_List)
                : std::make_unique<TData_File_Parser>(File_Name, &Error_List);
    Begin_Load();
    Record_Number = 0;
    bool Got_Record;
    do {
      ++Record_Number;
      Got_Record = Parser->Next_Record(Field_Names, Values);
      if (Got_Record) Read_Record(Record_Number);
    } while (Got_Record && !Parser->Get_At_End());
    End_Load();
  } catch (...) {
    // Whatever the subclass stored before stays stored; End_Load is skipped.
    Error_List.push_back("Unable to load data file: \"" + Shown_Path(File_Name) + "\".");
  }
}

void TData_File_Loader::Set_Record_Name(const std::string& Name) { Record_Name = Name; }

bool TData_File_Loader::Get_Optional_Field(const std::string& Name, std::string& Value) {
  int32_t Index;
  if (Field_Names.Find(Name, Index) && Index >= 0 && static_cast<size_t>(Index) < Values.size()) {
    Value = Values[static_cast<size_t>(Index)];
    return true;
  }
  // Callers tend to reuse one string for several fields, so it is emptied to keep the previous
  // field's value from passing for this one.
  Value.clear();
  return false;
}

bool TData_File_Loader::Get_Field(const std::string& Name, std::string& Value) {
  if (Get_Optional_Field(Name, Value)) return true;
  if (!Record_Name.empty())
    Error_List.push_back("Could not find field \"" + Name + "\" in record \"" + Record_Name + "\".");
  else
    Error_List.push_back("Could not find field \"" + Name + "\" in record " + std::to_string(Record_Number) + ".");
  return false;
}

std::string TData_File_Loader::Record_Label() const {
  return Record_Name.empty() ? std::to_string(Record_Number) : Record_Name;
}

void TData_File_Loader::Report_Unknown_Value(const std::string& Value, const std::string& Field_Name) {
  Error_List.push_back("Unknown value \"" + Value + "\" for " + Field_Name + " in record \"" + Record_Label() + "\".");
}

void TData_File_Loader::Add_Error(const std::string& Error_Line) { Error_List.push_back(Error_Line); }

// --- conversions ------------------------------------------------------------

bool Text_To_Boolean(const std::string& Text) {
  const std::string Upper = Upper_Ascii(Text);
  return Upper == "TRUE" || Upper == "YES";
}

int32_t Text_To_Integer(const std::string& Text) {
  size_t I = 0;
  bool Negative = false;
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) {
    Negative = Text[I] == '-';
    ++I;
  }
  // Catches an empty text and a lone sign, which the digit loop would otherwise turn into 0.
  if (I >= Text.size()) throw EConvert_Error("'" + Text + "' is not a valid integer value");
  int64_t Magnitude = 0;
  for (; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C < '0' || C > '9') throw EConvert_Error("'" + Text + "' is not a valid integer value");
    Magnitude = Magnitude * 10 + (C - '0');
    // Checked after each digit so that a long text cannot overflow the 64-bit magnitude. The bound
    // is 2147483648, one above the largest positive result, to let -2147483648 through; the test
    // after the loop rejects the same digits without a minus sign.
    if (Magnitude > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
      throw EConvert_Error("'" + Text + "' is not a valid integer value");
  }
  const int64_t Result = Negative ? -Magnitude : Magnitude;
  if (Result > std::numeric_limits<int32_t>::max()) throw EConvert_Error("'" + Text + "' is not a valid integer value");
  return static_cast<int32_t>(Result);
}

// --- running a loader ----------------------------------------------------

bool Load_Data_File(TData_File_Loader& Loader, const std::string& Title_Text) {
  Loader.Load();
  if (Loader.Get_Errors().empty()) return true;
  Show_Data_File_Errors(Loader.Get_Errors(), Title_Text + Shown_Path(Loader.Get_File_Name()));
  return false;
}
