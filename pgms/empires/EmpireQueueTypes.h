#pragma once
// Four small per-empire records carried in the empire's stream: the list of
// the empire's objects with a construction queue, the named queue templates,
// and the names of the empire's design types and colony types.
//
// The construction queues themselves come with the colonies' queues; until
// then the object list is kept and copied but answers no queue questions,
// and the queue templates hold names only (a file with templates in it is
// refused rather than misread).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"

class TEmpire;
class TStream_Writer;
class TStream_Reader;

// Ids of the empire's space objects that have a construction queue; rebuilt,
// never saved.
class TEmpire_Construction_Queues {
public:
  explicit TEmpire_Construction_Queues(TEmpire* Owner) : Empire(Owner) {}
  TEmpire_Construction_Queues(const TEmpire_Construction_Queues&) = delete;
  TEmpire_Construction_Queues& operator=(const TEmpire_Construction_Queues&) = delete;

  uint8_t Get_Player() const;
  void Clear() { Queue_Objects.Clear(); }
  void Assign(const TEmpire_Construction_Queues& Other) { Queue_Objects.Assign(Other.Queue_Objects); }
  void Copy_To(TWordList& List) const { List.Assign(Queue_Objects); }
  const TWordList& Get_Queue_Objects() const { return Queue_Objects; }
  // Whether a listed queue holds a vehicle of the design (none can yet).
  bool Has_Design_Queued(uint16_t Design_Id) const;
  // Nothing is written or read: the list is rebuilt.
  bool Write_To_Stream(TStream_Writer&) const { return true; }
  bool Read_From_Stream(TStream_Reader&) { return true; }

private:
  TEmpire* Empire;
  TWordList Queue_Objects;
};

// A list of type names: never empty, never repeated (letter case ignored),
// positions 1-based.
class TEmpire_Type_Names {
public:
  TEmpire_Type_Names(TEmpire* Owner, int32_t Max_Names) : Empire(Owner), Max_Count(Max_Names) {}
  TEmpire_Type_Names(const TEmpire_Type_Names&) = delete;
  TEmpire_Type_Names& operator=(const TEmpire_Type_Names&) = delete;

  int32_t Get_Count() const { return static_cast<int32_t>(Names.size()); }
  // Raises EListError outside 1..count.
  const std::string& Get_Name(int32_t Position) const;
  void Delete_Name(int32_t Position);
  // Appends a name that is not empty, not yet present and fits the limit.
  void Add_Name(const std::string& Name);
  void Clear() { Names.clear(); }
  // Copies Other's names in order, unchecked.
  void Assign(const TEmpire_Type_Names& Other) { Names = Other.Names; }
  // A byte count, then each name.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);
  TEmpire* Get_Empire() const { return Empire; }

private:
  TEmpire* Empire;
  int32_t Max_Count;
  std::vector<std::string> Names;
};

class TEmpire_Design_Types : public TEmpire_Type_Names {
public:
  static constexpr int32_t Max_Names = 250;
  explicit TEmpire_Design_Types(TEmpire* Owner) : TEmpire_Type_Names(Owner, Max_Names) {}
  // Files before 1.51 lack the names of design types 37 and 38.
  bool Read_From_Stream(TStream_Reader& Reader);
  void Load_Defaults();
};

class TEmpire_Colony_Types : public TEmpire_Type_Names {
public:
  // The stream counts the names in a byte.
  static constexpr int32_t Max_Names = 255;
  explicit TEmpire_Colony_Types(TEmpire* Owner) : TEmpire_Type_Names(Owner, Max_Names) {}
  void Load_Defaults();
};

// Named construction-queue templates.
class TEmpire_Queue_Types {
public:
  explicit TEmpire_Queue_Types(TEmpire* Owner) : Empire(Owner) {}
  TEmpire_Queue_Types(const TEmpire_Queue_Types&) = delete;
  TEmpire_Queue_Types& operator=(const TEmpire_Queue_Types&) = delete;

  int32_t Get_Count() const { return static_cast<int32_t>(Names.size()); }
  const std::string& Get_Name(int32_t Position) const;
  void Clear() { Names.clear(); }
  void Assign(const TEmpire_Queue_Types& Other) { Names = Other.Names; }
  // A byte count, then per template its name and its queue. Templates need
  // construction queues: a stream that holds any fails with EReadError.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);
  TEmpire* Get_Empire() const { return Empire; }

private:
  TEmpire* Empire;
  std::vector<std::string> Names;
};

// The design type 1..39 whose name equals Name exactly (the last match);
// 0 when none.
int32_t Find_Design_Type(const std::string& Name);

// Loaders of the default design-type and colony-type names: the optional key
// "Name" of each record names one type of empire Player.
class TEmpire_Design_Types_Data_File_Loader : public TData_File_Loader {
public:
  TEmpire_Design_Types_Data_File_Loader(const std::string& File_Name, uint8_t Receiver);
  uint8_t Player;

protected:
  void Read_Record(int32_t Record_Number) override;
};

class TEmpire_Colony_Types_Data_File_Loader : public TData_File_Loader {
public:
  TEmpire_Colony_Types_Data_File_Loader(const std::string& File_Name, uint8_t Receiver);
  uint8_t Player;

protected:
  void Read_Record(int32_t Record_Number) override;
};
