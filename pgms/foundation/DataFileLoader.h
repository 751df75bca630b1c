#pragma once
// The text data-file format shared by all rule data, settings and scripts,
// and the base class of every data-file loader.
//
// A file is a free header, a line containing "*BEGIN*" followed by two
// ignored lines, then records of "Name := Value" lines separated by exactly
// one line that is not a field line. A second such line in a row, a line
// containing "*END*", a Ctrl-Z or the end of the file ends the data, and the
// line that ends it is never parsed (so the last line of a file is never
// a field).
//
// A loader subclass implements Read_Record and reads its keys there:
//
//   void TMy_Loader::Read_Record(int32_t Record_Number) {
//     std::string Value;
//     if (Get_Field("Name", Value)) Set_Record_Name(Value);
//     if (Get_Field("Cost", Value)) Cost = Text_To_Integer(Value);
//     if (Get_Optional_Field("Extra", Value)) ...
//     if (Value != "A" && Value != "B") Report_Unknown_Value(Value, "Kind");
//   }
//
// Problems never throw out of Load: each becomes one line of Get_Errors ();
// an exception raised by the subclass (a bad number for instance) ends the
// load with the line "Unable to load data file: "<file name>".".
// Load_Data_File runs a loader and shows its error lines. The Load_ routine
// of a data file reads:
//
//   bool Load_Components() {
//     std::string Path = Path_Settings->Get_Components_File();
//     Path_Settings->Resolve_File(Path);  // lower-cased, mod fallback
//     TComponents_Loader Loader(Path);
//     return Load_Data_File(Loader, "Components Data File Errors: ");
//   }
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Exception.h"

// A text that is not a number where the format wants one.
class EConvert_Error : public Exception {
public:
  using Exception::Exception;
};

// Field names of one record, compared without regard to case. Each name
// carries the index of its value; a name given twice keeps the later index.
class TField_Name_List {
public:
  void Clear();
  void Add(const std::string& Name, int32_t Value_Index);
  bool Find(const std::string& Name, int32_t& Value_Index) const;
  bool Empty() const { return Index_By_Name.empty(); }

private:
  // Upper-cases Name into Upper_Name, whose storage lasts from name to name.
  std::string_view Upper(const std::string& Name) const;

  // Keyed by the upper-cased name: a name looked up is upper-cased once into
  // Upper_Name, and the tree then compares plain bytes.
  using TIndex = std::map<std::string, int32_t, std::less<>>;
  TIndex Index_By_Name;
  mutable std::string Upper_Name;
  // The entries of the records read before, for the next ones: the host
  // reads the scripts every turn, and the records of a file share names.
  std::vector<TIndex::node_type> Spare;
};

class TData_File_Parser {
public:
  // Opens the file and runs Find_Begin. A file that cannot be read raises
  // Exception. Error_List is the loader's list; the parser does not own it.
  TData_File_Parser(const std::string& File_Name, std::vector<std::string>* Error_List);
  // The same over a text already in memory, as if it were the file's content.
  TData_File_Parser(const std::string& File_Name, const std::string& Content,
                    std::vector<std::string>* Error_List);
  TData_File_Parser(const TData_File_Parser&) = delete;
  TData_File_Parser& operator=(const TData_File_Parser&) = delete;

  void Find_Begin();
  void Read_Field_Line();
  bool Is_Begin_Line() const;
  bool Is_End() const;
  // Clears both lists and reads the next record into them; true when the
  // record has at least one field.
  bool Next_Record(TField_Name_List& Field_Names, std::vector<std::string>& Values);

  const std::string& Get_File_Name() const { return File_Name; }
  bool Get_At_End() const { return At_End; }
  bool Get_File_Open() const { return File_Open; }
  const std::string& Get_Line() const { return Line; }
  const std::string& Get_Name() const { return Name; }
  const std::string& Get_Value() const { return Value; }

private:
  bool End_Of_Text() const;  // the end of the file, or a Ctrl-Z
  void Read_Line();

  std::string Text;  // the open file's content
  size_t Position = 0;
  std::string File_Name;
  bool At_End = false;
  bool File_Open = false;
  std::string Line;
  std::string Name;
  std::string Value;
  std::vector<std::string>* Error_List;
};

class TData_File_Loader {
public:
  explicit TData_File_Loader(const std::string& File_Name);
  virtual ~TData_File_Loader();
  TData_File_Loader(const TData_File_Loader&) = delete;
  TData_File_Loader& operator=(const TData_File_Loader&) = delete;

  // Clears the error list and reads the whole file, record by record.
  void Load();
  // The same, reading Content in place of the file (tests and fuzzing).
  void Load_From_Text(const std::string& Content);

  const std::vector<std::string>& Get_Errors() const { return Error_List; }
  const std::string& Get_File_Name() const { return File_Name; }
  int32_t Get_Record_Number() const { return Record_Number; }
  const std::string& Get_Record_Name() const { return Record_Name; }

  // The name used in later error lines; kept until the next call.
  void Set_Record_Name(const std::string& Name);
  // Required field of the current record: false, an empty value and an
  // error line when the record lacks it.
  bool Get_Field(const std::string& Name, std::string& Value);
  bool Get_Optional_Field(const std::string& Name, std::string& Value);
  // Error line for a value the subclass cannot use.
  void Report_Unknown_Value(const std::string& Value, const std::string& Field_Name);
  // Any other error line a subclass needs, in the order found.
  void Add_Error(const std::string& Error_Line);

protected:
  virtual void Begin_Load() {}
  virtual void Read_Record(int32_t Record_Number) = 0;
  virtual void End_Load() {}

private:
  void Run(const std::string* Content);
  std::string Record_Label() const;  // the record name, else its number

  std::string File_Name;
  std::vector<std::string> Error_List;
  TField_Name_List Field_Names;
  std::vector<std::string> Values;
  std::string Record_Name;
  int32_t Record_Number = 0;
};

// "TRUE" or "YES" in any case.
bool Text_To_Boolean(const std::string& Text);
// Strict decimal: an optional sign and digits, within 32 bits; anything else
// raises EConvert_Error (which ends a load).
int32_t Text_To_Integer(const std::string& Text);

// Runs a loader and, when it collected error lines, shows them with
// Show_Data_File_Errors titled Title_Text followed by the loader's path.
// True when the file loaded without an error line.
bool Load_Data_File(TData_File_Loader& Loader, const std::string& Title_Text);
