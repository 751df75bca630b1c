#pragma once
// Four small per-empire records carried in the empire's stream: the list of
// the empire's objects with a construction queue and the empire-wide queue
// operations built on it, the named queue templates, and the names of the
// empire's design types and colony types.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "empires/ConstructionQueue.h"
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
  // Refills the list with the empire's queue holders, system by system.
  // While a hold is on, it only notes that a refill is due.
  void Refresh();
  // A batch of removals refreshes once, when the last hold is released,
  // instead of once per removal: each refill walks every system.
  void Hold_Refresh() { ++Refresh_Holds; }
  void Release_Refresh();
  // Nothing is written or read: the list is rebuilt.
  bool Write_To_Stream(TStream_Writer&) const { return true; }
  bool Read_From_Stream(TStream_Reader&) { return true; }

  // Empties List, then adds every listed object whose queue sends new
  // vehicles to the waypoint.
  void Get_Objects_With_Waypoint(TWordList& List, uint8_t Waypoint) const;
  // The waypoint is deleted: no queue sends vehicles there any more.
  void Clear_Waypoint(uint8_t Waypoint);
  uint16_t Count_Queued_Bases() const;
  // Whether a listed queue holds a vehicle of the design.
  bool Has_Design_Queued(uint16_t Design_Id) const;
  // Vehicle items by design type 1..39 over every listed queue.
  void Count_By_Design_Type(TDesign_Type_Counts& Counts) const;
  // Queues the best upgrade of every facility while the spending stays
  // within the budget, and turns queued facilities into their upgrades.
  void Queue_Facility_Upgrades(const TResource_Amounts& Budget);
  // New design numbers after an orders file was merged: a vehicle item of
  // Old_Ids [c] takes New_Ids [c], or goes when that is 0.
  void Replace_Designs(const TWordList& Old_Ids, const TWordList& New_Ids);

private:
  // Each listed object that has a construction queue, with its queue.
  template <class Visit>
  void For_Each_Queue(Visit&& Visit_Queue) const;

  TEmpire* Empire;
  TWordList Queue_Objects;
  int32_t Refresh_Holds = 0;
  bool Refresh_Due = false;
};

// Holds the queue holders' refresh for a scope.
class TQueue_Refresh_Hold {
public:
  explicit TQueue_Refresh_Hold(TEmpire_Construction_Queues& Held) : Queues(Held) { Queues.Hold_Refresh(); }
  ~TQueue_Refresh_Hold() { Queues.Release_Refresh(); }
  TQueue_Refresh_Hold(const TQueue_Refresh_Hold&) = delete;
  TQueue_Refresh_Hold& operator=(const TQueue_Refresh_Hold&) = delete;

private:
  TEmpire_Construction_Queues& Queues;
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
  // Reads the default design-types file for the owning empire; a missing
  // file, or one that names nothing, gives the 39 built-in design types.
  void Load_Defaults();
};

class TEmpire_Colony_Types : public TEmpire_Type_Names {
public:
  // The stream counts the names in a byte.
  static constexpr int32_t Max_Names = 255;
  explicit TEmpire_Colony_Types(TEmpire* Owner) : TEmpire_Type_Names(Owner, Max_Names) {}
  // Reads the default colony-types file for the owning empire; a missing
  // file, or one that names nothing, gives the 9 built-in colony types.
  void Load_Defaults();
};

// The built-in colony type 1..9 ("Homeworld", "Mining Colony", ...); empty
// for other numbers.
std::string Built_In_Colony_Type_Name(int32_t Type);

// Named construction-queue templates.
class TEmpire_Queue_Types {
public:
  explicit TEmpire_Queue_Types(TEmpire* Owner) : Empire(Owner) {}
  TEmpire_Queue_Types(const TEmpire_Queue_Types&) = delete;
  TEmpire_Queue_Types& operator=(const TEmpire_Queue_Types&) = delete;

  // The stream counts the templates in a byte.
  static constexpr int32_t Max_Templates = 255;

  int32_t Get_Count() const { return static_cast<int32_t>(Names.size()); }
  // Both raise EListError outside 1..count.
  const std::string& Get_Name(int32_t Position) const;
  TConstruction_Queue& Get_Queue(int32_t Position) const;
  // Stores a copy of the queue under a name that is not empty, not yet
  // present (letter case ignored) and fits the count.
  void Add_Template(const std::string& Name, const TConstruction_Queue& Queue);
  void Delete_Template(int32_t Position);
  void Clear();
  void Assign(const TEmpire_Queue_Types& Other);
  // A byte count, then per template its name and its queue.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Takes the templates only when the whole record was read.
  bool Read_From_Stream(TStream_Reader& Reader);
  TEmpire* Get_Empire() const { return Empire; }

private:
  void Check_Position(int32_t Position) const;

  TEmpire* Empire;
  std::vector<std::string> Names;
  std::vector<std::unique_ptr<TConstruction_Queue>> Queues;  // parallel to Names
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
