#pragma once
// Stratagems: the named combat orders of an empire (how its pieces move,
// what they fire at, when they break formation, how they launch fighters
// and drones, how much damage they deal per target). Every empire owns a
// TEmpire_Stratagem_List that starts from the default strategies file;
// every design names one stratagem of its owner by number.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatStrategies.h"
#include "foundation/DataFileLoader.h"

class TStream_Writer;
class TStream_Reader;

class TStratagem {
public:
  TStratagem();
  TStratagem(const TStratagem&) = delete;
  TStratagem& operator=(const TStratagem&) = delete;

  // Everything of Other, the two strategies through their own Assign; the
  // number becomes Number.
  void Assign(const TStratagem& Other, uint16_t Number);

  // Fields introduced by later versions keep what they hold when an older
  // file is read (the defaults, for a fresh stratagem).
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  uint16_t Get_Number() const { return Number; }
  const std::string& Get_Name() const { return Name; }
  void Set_Name(const std::string& Value) { Name = Value; }

  TMovement_Strategy& Get_Movement() { return Movement; }
  const TMovement_Strategy& Get_Movement() const { return Movement; }
  TFiring_Strategy& Get_Firing() { return Firing; }
  const TFiring_Strategy& Get_Firing() const { return Firing; }

  // Whether a piece of target class 1..14 breaks formation; other classes
  // read false and are not stored.
  bool Get_Flag(int32_t Target_Class) const;
  void Set_Flag(int32_t Target_Class, bool Value);

  // Below 1 means launch all at once.
  uint16_t Get_Fighter_Group_Size() const { return Fighter_Group_Size; }
  void Set_Fighter_Group_Size(uint16_t Value) { Fighter_Group_Size = Value; }
  uint16_t Get_Drones_Per_Target() const { return Drones_Per_Target; }
  void Set_Drones_Per_Target(uint16_t Value) { Drones_Per_Target = Value; }

  uint8_t Get_Damage_Percent_Per_Ship() const { return Damage_Percent_Per_Ship; }
  void Set_Damage_Percent_Per_Ship(uint8_t Value) { Damage_Percent_Per_Ship = Value; }
  uint8_t Get_Damage_Percent_Per_Planet() const { return Damage_Percent_Per_Planet; }
  void Set_Damage_Percent_Per_Planet(uint8_t Value) { Damage_Percent_Per_Planet = Value; }
  uint8_t Get_Damage_Percent_Per_Fighter_Group() const { return Damage_Percent_Per_Fighter_Group; }
  void Set_Damage_Percent_Per_Fighter_Group(uint8_t Value) { Damage_Percent_Per_Fighter_Group = Value; }
  uint8_t Get_Damage_Percent_Per_Satellite_Group() const { return Damage_Percent_Per_Satellite_Group; }
  void Set_Damage_Percent_Per_Satellite_Group(uint8_t Value) { Damage_Percent_Per_Satellite_Group = Value; }
  bool Get_Damage_Until_All_Weapons_Gone() const { return Damage_Until_All_Weapons_Gone; }
  void Set_Damage_Until_All_Weapons_Gone(bool Value) { Damage_Until_All_Weapons_Gone = Value; }

private:
  friend class TEmpire_Stratagem_List;

  uint16_t Number = 0;
  std::string Name;
  TMovement_Strategy Movement;
  TFiring_Strategy Firing;
  uint16_t Fighter_Group_Size = 5;
  uint16_t Drones_Per_Target = 3;
  bool Break_Formation[Target_Class_Count] = {false, false, true,  true,  true, true,  false,
                                              true,  true,  false, false, true, true, false};
  uint8_t Damage_Percent_Per_Ship = 80;
  uint8_t Damage_Percent_Per_Planet = 100;
  uint8_t Damage_Percent_Per_Fighter_Group = 100;
  uint8_t Damage_Percent_Per_Satellite_Group = 100;
  bool Damage_Until_All_Weapons_Gone = false;
};

// Stratagems numbered 1..count: stratagem k always carries number k.
class TEmpire_Stratagem_List {
public:
  // The stream holds the count as a word.
  static constexpr int32_t Max_Count = 65535;

  TEmpire_Stratagem_List() = default;
  ~TEmpire_Stratagem_List();
  TEmpire_Stratagem_List(const TEmpire_Stratagem_List&) = delete;
  TEmpire_Stratagem_List& operator=(const TEmpire_Stratagem_List&) = delete;

  void Clear();
  void Reset() { Clear(); }
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The stratagem at 1-based Index; null outside 1..Count.
  TStratagem* Get(int32_t Index) const;

  // Appends a copy numbered Count + 1 and gives that number. Raises
  // Exception when the list already holds Max_Count stratagems.
  uint16_t Add_Copy(const TStratagem& Stratagem);
  uint16_t Add(const TStratagem& Stratagem) { return Add_Copy(Stratagem); }
  // Clear, then a copy of each of Other's stratagems in order.
  void Assign(const TEmpire_Stratagem_List& Other);

  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The count, then each stratagem, renumbered 1..count whatever the file
  // held. The list changes only when the whole list was read; a bad stream
  // raises EReadError.
  bool Read_From_Stream(TStream_Reader& Reader);

  // Index of the first stratagem whose primary movement is Primary and,
  // when Secondary is not 0, whose fallback is Secondary; 0 when none.
  uint16_t Find_By_Movement(uint8_t Primary, uint8_t Secondary) const;
  uint16_t Find_Dont_Get_Hurt() const { return Find_By_Movement(1, 0); }
  uint16_t Find_Drop_Troops() const { return Find_By_Movement(2, 0); }
  uint16_t Find_Board_Enemy() const { return Find_By_Movement(7, 0); }
  uint16_t Find_Optimal_Range() const { return Find_By_Movement(4, 0); }
  // Ram falling back to maximum range, else ram with any fallback.
  uint16_t Find_Ram() const;

  // Clear, then one stratagem per record of the strategies file. The error
  // lines are never shown; they come back for a caller that wants them.
  std::vector<std::string> Load_Strategies_File(const std::string& Path);
  // The default strategies file of the data folder, found like every other
  // data file (a mod without its own copy uses the program's).
  std::vector<std::string> Load_Default_Strategies();

private:
  std::vector<std::unique_ptr<TStratagem>> Items;
};

// Reads a strategies file into a list, appending one stratagem per record,
// complete or not: a missing key or a name that matches nothing leaves that
// field at its default.
class TStrategies_File_Loader : public TData_File_Loader {
public:
  TStrategies_File_Loader(const std::string& File_Name, TEmpire_Stratagem_List& List);

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  TEmpire_Stratagem_List& List;
};

// The stratagem a new design of this design type (1..39) takes from its
// owner's list: 0 when the list has none that fits.
uint16_t Default_Design_Stratagem(int32_t Design_Type, const TEmpire_Stratagem_List& List);

// --- what the stratagem rules need of empires and designs -------------------

// The stratagem list of empire Owner, null when there is no such empire.
TEmpire_Stratagem_List* Empire_Stratagems(uint8_t Owner);

// Gives the design the default stratagem of its owner for the design type;
// the design keeps its stratagem when the owner has none that fits.
// TDesign needs Get_Owner () (the owner's empire number) and
// Set_Stratagem (uint16_t).
template <class TDesign>
void Set_Default_Design_Strategy(int32_t Design_Type, TDesign& Design) {
  const TEmpire_Stratagem_List* List = Empire_Stratagems(Design.Get_Owner());
  const uint16_t Pick = List ? Default_Design_Stratagem(Design_Type, *List) : 0;
  if (Pick != 0) Design.Set_Stratagem(Pick);
}
