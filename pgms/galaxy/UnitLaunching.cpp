/*
 * Moves units out of a launcher's cargo into fighter, satellite, mine and drone objects in space,
 * and takes fighters and satellites back into a carrier's cargo. Launch_All_Cargo_Units and
 * Recover_All_Group_Units walk a unit list and hand one entry at a time to Launch_Cargo_Units or
 * Recover_Group_Units, which check the entry, move the units and refresh the system. Outside
 * combat a launch is cut to the launcher's rate less what its launch record already holds, and
 * what went is then added to that record. Recovering does not touch the records, so a unit
 * recovered and launched again counts twice. The records are one static set shared by all these
 * functions, and launchers regain their rates only when it is cleared.
 */
#include "galaxy/UnitLaunching.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// --- the launch records: three parallel lists, entry i belonging together ---

struct TLaunch_Records {
  // Every add, clear and assign must treat the three lists alike, because a record is nothing but
  // the same index in each of them.
  TWordList Object_Ids;
  TbyteList Vehicle_Types;
  TWordList Launched;

  void Clear() {
    Object_Ids.Clear();
    Vehicle_Types.Clear();
    Launched.Clear();
  }
  // A linear search over 1-based entries, which leaves 0 free to mean "no record". The first match
  // wins; Add_Launched appends only when this gives 0, so it makes at most one record per pair of
  // object and vehicle type.
  int32_t Find(uint16_t Object_Id, uint8_t Vehicle_Type) const {
    for (int32_t I = 1; I <= Object_Ids.Count(); ++I)
      if (Object_Ids.Get(I) == Object_Id && Vehicle_Types.Get(static_cast<uint16_t>(I)) == Vehicle_Type) return I;
    return 0;
  }
};

// A static inside a function is built on the first call, so the slot is ready whichever caller
// comes first. It starts out null.
std::unique_ptr<TLaunch_Records>& Records_Slot() {
  static std::unique_ptr<TLaunch_Records> Records;
  return Records;
}

// The records, made on first use when the data files did not make them.
TLaunch_Records& Records() {
  // The reference stays good only until Create_Launch_Records or Free_Launch_Records replaces the
  // slot, so callers fetch it anew in each function instead of keeping it.
  std::unique_ptr<TLaunch_Records>& Slot = Records_Slot();
  if (!Slot) Slot = std::make_unique<TLaunch_Records>();
  return *Slot;
}

// Vehicle types that form groups in space.
enum : uint8_t { Fighter_Type = 3, Satellite_Type = 4, Mine_Type = 5, Drone_Type = 7 };

// A units amount meaning "as many as the other limits allow".
constexpr int32_t Unlimited_Amount = 100000;
// Largest tonnage of units one transfer moves.
constexpr int32_t Transfer_Space = 10000;

// Filter 0 lets every kind pass. Any other value is a cargo kind, not a vehicle type, and has to
// be converted before the two can be compared.
bool Passes_Filter(int32_t Cargo_Kind_Filter, uint8_t Vehicle_Type) {
  return Cargo_Kind_Filter == 0 || Cargo_Kind_To_Vehicle_Type(Cargo_Kind_Filter) == Vehicle_Type;
}

// Takes the ability question as a member pointer, so the null test for an object without abilities
// stands in one place: such an object simply lacks the ability.
bool Has_Ability(TSpace_Object& Object, bool (TAbilities_Base::*Test)() const) {
  const TAbilities_Base* Abilities = Object.Get_Abilities();
  return Abilities != nullptr && (Abilities->*Test)();
}

// The same for numbers: an object without abilities has a value of 0, which as a launch rate lets
// nothing go.
int32_t Ability_Value(TSpace_Object& Object, int32_t (TAbilities_Base::*Value)() const) {
  const TAbilities_Base* Abilities = Object.Get_Abilities();
  return Abilities != nullptr ? (Abilities->*Value)() : 0;
}

// The launched and max fields of the budget for a vehicle type.
void Budget_Fields(Launch_Budget& Budget, uint8_t Vehicle_Type, uint16_t*& Launched, uint16_t*& Max) {
  // The pointers lead into the caller's own budget, so a write through them is seen by the
  // caller's next launch. The default branch takes drones; Launch_Cargo_Units has turned away all
  // other kinds before it calls this.
  switch (Vehicle_Type) {
    case Fighter_Type: Launched = &Budget.Fighters_Launched; Max = &Budget.Fighters_Max; break;
    case Satellite_Type: Launched = &Budget.Satellites_Launched; Max = &Budget.Satellites_Max; break;
    case Mine_Type: Launched = &Budget.Mines_Launched; Max = &Budget.Mines_Max; break;
    default: Launched = &Budget.Drones_Launched; Max = &Budget.Drones_Max; break;
  }
}

// A refusal text is made only while the batch has none yet.
void Refuse(std::string& Warning, bool& Warned, const std::string& Text) {
  // Warned outlives the call while Warning belongs to one call. A second refusal in a batch
  // therefore leaves its Warning empty, and Report_Warning drops it.
  if (Warned) return;
  Warning = Text;
  Warned = true;
}

// In a message box with Show; else in the event log of a human owner of the
// reporting object (never in combat); else dropped.
void Report_Warning(const std::string& Warning, const std::string& Title, const TSpace_Object& Reporter, bool Show,
                    bool Combat) {
  if (Warning.empty()) return;
  if (Show) {
    Show_Ok_Message(Title, Warning);
    return;
  }
  const uint8_t Owner = Reporter.Get_Owner();
  // The range test must come before the owner is used as an index into the empires; owner 0 has no
  // log to write to.
  if (Owner < 1 || Owner > Empire_Count || Combat) return;
  TEmpire* Empire = Empires()[Owner];
  if (Empire == nullptr || Empire->Computer_Controlled || !Empire->Log) return;
  Empire->Log->Add_Entry(Owner, Reporter.System, Reporter.Sector, Title, Warning, 1, 0, false, 0, 58, 7, 0, 0);
}

void Refresh_System(uint8_t System, bool Object_List_Only) {
  // System 0 means no system, and a number past the list gives null as well; both leave nothing to
  // refresh.
  TSystem* Here = System == 0 ? nullptr : System_List().Get_System(System);
  if (Here == nullptr) return;
  if (Object_List_Only) {
    Here->Update_Object_List();
  } else {
    Here->Update();
  }
}

}  // namespace

// --- launch records ------------------------------------------------------------------------------

void Create_Launch_Records() { Records_Slot() = std::make_unique<TLaunch_Records>(); }

void Free_Launch_Records() { Records_Slot().reset(); }

// Goes to the slot directly instead of through Records, so clearing does not create a set that was
// never made.
void Clear_Launch_Records() {
  if (Records_Slot()) Records_Slot()->Clear();
}

// The order of the fields and their widths must match Read_Launch_Records exactly, since nothing
// in the stream marks where a record ends.
void Write_Launch_Records(TStream_Writer& Writer) {
  const TLaunch_Records& R = Records();
  Write_Word(Writer, static_cast<uint16_t>(R.Object_Ids.Count()));
  for (int32_t I = 1; I <= R.Object_Ids.Count(); ++I) {
    Write_Word(Writer, R.Object_Ids.Get(I));
    Write_Byte(Writer, R.Vehicle_Types.Get(static_cast<uint16_t>(I)));
    Write_Word(Writer, R.Launched.Get(I));
  }
}

bool Read_Launch_Records(TStream_Reader& Reader) {
  TLaunch_Records& R = Records();
  R.Clear();
  // An older file is a success with no records, and nothing is taken from the reader, so whatever
  // follows is read from the right place.
  if (!File_Version_At_Least("1.17")) return true;
  try {
    // Records are gathered aside first. If a read raises an Exception halfway, the shared lists
    // stay empty as cleared above, not partly filled or of unequal length.
    TLaunch_Records Fresh;
    const uint16_t Count = Read_Word(Reader);
    // With a Count of 65535 the 16-bit index can never exceed it: after 65535 it wraps to 0, and
    // the test against 0 ends the loop.
    for (uint16_t I = 1; I <= Count && I != 0; ++I) {
      const uint16_t Object_Id = Read_Word(Reader);
      const uint8_t Vehicle_Type = Read_Byte(Reader);
      const uint16_t Launched = Read_Word(Reader);
      Fresh.Object_Ids.Add(Object_Id);
      Fresh.Vehicle_Types.Add(Vehicle_Type);
      Fresh.Launched.Add(Launched);
    }
    R.Object_Ids.Assign(Fresh.Object_Ids);
    R.Vehicle_Types.Assign(Fresh.Vehicle_Types);
    R.Launched.Assign(Fresh.Launched);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// An N of 0 still makes a record, which Get_Launched cannot tell from a missing one but
// Count_Launch_Records does count.
void Add_Launched(uint16_t Object_Id, uint8_t Vehicle_Type, int32_t N) {
  TLaunch_Records& R = Records();
  const int32_t At = R.Find(Object_Id, Vehicle_Type);
  if (At == 0) {
    R.Object_Ids.Add(Object_Id);
    R.Vehicle_Types.Add(Vehicle_Type);
    R.Launched.Add(static_cast<uint16_t>(std::clamp(N, 0, 65535)));
    return;
  }
  // The sum is formed in 32 bits and clamped before it is narrowed: 65530 + 10 is kept as 65535
  // instead of wrapping to 4, which would hand the launcher its rate back.
  R.Launched.Put(At, static_cast<uint16_t>(std::clamp(R.Launched.Get(At) + N, 0, 65535)));
}

int32_t Get_Launched(uint16_t Object_Id, uint8_t Vehicle_Type) {
  const TLaunch_Records& R = Records();
  const int32_t At = R.Find(Object_Id, Vehicle_Type);
  return At == 0 ? 0 : R.Launched.Get(At);
}

int32_t Count_Launch_Records() { return Records().Object_Ids.Count(); }

// --- launching -----------------------------------------------------------------------------------------

int32_t Launch_Cargo_Units(uint16_t Object_Id, int32_t Position, int32_t Amount, TSpace_Object_List& Registry,
                           TWordList* Id_List, uint8_t System, uint8_t Sector, int32_t Cargo_Kind_Filter, bool Show,
                           Launch_Budget& Budget, bool No_Refresh, bool Combat, bool& Warned,
                           int32_t Units_In_Space) {
  // A missing object, cargo, unit list or entry each ends in a null Entry, so the one test below
  // covers the whole chain.
  TSpace_Object* Launcher = Registry.Get_Object(Object_Id);
  TCargo* Cargo = Launcher ? Launcher->Get_Cargo() : nullptr;
  TUnit_List* Cargo_Units = Cargo ? Cargo->Get_Units() : nullptr;
  const TUnit* Entry = Cargo_Units ? Cargo_Units->Get_Unit(Position) : nullptr;
  if (Entry == nullptr) return 0;
  TSpace_Object& L = *Launcher;
  L.Changed = true;
  // Type, design and remaining count are copied now because an entry whose last unit is
  // transferred leaves the cargo list. Entry must not be read after the transfer.
  const uint8_t Vehicle_Type = Entry->Get_Vehicle_Type();
  const uint16_t Design_Id = Entry->Get_Design_Id();
  const int32_t Remaining = Entry->Get_Remaining();
  if (!Passes_Filter(Cargo_Kind_Filter, Vehicle_Type)) return 0;

  const uint8_t Owner = L.Get_Owner();
  const uint8_t Group_Type = Get_Object_Type_For_Vehicle_Type(Vehicle_Type);
  const bool Has_Group_Class = Vehicle_Type == Fighter_Type || Vehicle_Type == Satellite_Type ||
                               Vehicle_Type == Mine_Type || Vehicle_Type == Drone_Type;
  const int32_t At_Location =
      Has_Group_Class && Vehicle_Type != Fighter_Type ? Registry.Count_Units_At(Owner, System, Sector, Group_Type) : 0;
  // A colony may launch all four kinds without the matching ability, and further down gets a fixed
  // rate in place of its own.
  const bool Colony = L.Is_Colonized();
  const TGame_Settings& Settings = Current_Game_Settings();
  const int32_t Mines_Limit = Settings.Maximum_Mines_Per_Player_Per_Sector;
  const int32_t Satellites_Limit = Settings.Maximum_Satellites_Per_Player_Per_Sector;
  const int32_t Units_Limit = Game_Options().Max_Units_Per_Player;
  const std::string Name = L.Get_Name();
  const std::string Cannot = Name + " could not launch its units. ";

  std::string Warning;
  // Refused is kept apart from the text because a refusal may have none, when the batch has
  // already warned. Only the last branch clears it, so a new check added to the chain refuses by
  // default.
  bool Refused = true;
  if (!Has_Group_Class) {
    Refuse(Warning, Warned, Cannot + "Only Fighters, Satellites, Drones, and Mines may be launched into space.");
  } else if (Vehicle_Type == Fighter_Type && !Has_Ability(L, &TAbilities_Base::Can_Launch_Fighters) && !Colony) {
    Refuse(Warning, Warned, Name + " cannot launch fighters into space.");
  } else if (Vehicle_Type == Drone_Type && !Has_Ability(L, &TAbilities_Base::Can_Launch_Drones) && !Colony) {
    Refuse(Warning, Warned, Name + " cannot launch drones into space.");
  } else if (Vehicle_Type == Satellite_Type && !Has_Ability(L, &TAbilities_Base::Can_Launch_Satellites) && !Colony) {
    Refuse(Warning, Warned, Name + " cannot launch satellites into space.");
  } else if (Vehicle_Type == Mine_Type && !Has_Ability(L, &TAbilities_Base::Can_Lay_Mines) && !Colony) {
    Refuse(Warning, Warned, Name + " cannot lay mines in space.");
  } else if (!Combat && Units_In_Space >= Units_Limit) {
    Refuse(Warning, Warned,
           Cannot + "There is a limit of " + std::to_string(Units_Limit) + " units (in space) per player in this game.");
  } else if (Vehicle_Type == Mine_Type && At_Location >= Mines_Limit) {
    Refuse(Warning, Warned,
           Cannot + "There is a limit of " + std::to_string(Mines_Limit) + " mines per location per player in this game.");
  } else if (Vehicle_Type == Satellite_Type && At_Location >= Satellites_Limit) {
    Refuse(Warning, Warned,
           Cannot + "There is a limit of " + std::to_string(Satellites_Limit) +
               " satellites per location per player in this game.");
  } else {
    Refused = false;
  }
  if (Refused) {
    Report_Warning(Warning, "Launch Warning", L, Show, Combat);
    return 0;
  }

  // The group to join: the last of the kind and owner among the candidates.
  TSpace_Object* Join = nullptr;
  // Drones never join a group, and with No_Refresh no group is looked for, so such a call always
  // makes new ones. Without an Id_List the candidates come from the system's own sector list.
  if (Vehicle_Type != Drone_Type && !No_Refresh) {
    TWordList Sector_Ids;
    const TWordList* Candidates = Id_List;
    if (Candidates == nullptr) {
      if (TSystem* Here = System == 0 ? nullptr : System_List().Get_System(System))
        Here->Get_Objects_In_Sector(Sector, Sector_Ids);
      Candidates = &Sector_Ids;
    }
    for (int32_t I = Candidates->Count(); I >= 1 && Join == nullptr; --I) {
      TSpace_Object* Candidate = Registry.Get_Object(Candidates->Get(I));
      if (Candidate != nullptr && Candidate->Get_Object_Type() == Group_Type && Candidate->Get_Owner() == Owner)
        Join = Candidate;
    }
  }

  // How many may go.
  int32_t A = Amount;
  // Ok remembers that a limit left nothing. A alone cannot, since an A of 0 also stands for "no
  // amount given" and the block after the budget would turn it into Unlimited_Amount.
  bool Ok = true;
  uint16_t* Budget_Launched = nullptr;
  uint16_t* Budget_Max = nullptr;
  Budget_Fields(Budget, Vehicle_Type, Budget_Launched, Budget_Max);
  if (Budget.In_Use) {
    // With Amount 0, a max of 10 and 7 already launched, A becomes 100000 and is then cut to 3. A
    // budget that is used up gives 0 and clears Ok.
    if (A == 0) A = Unlimited_Amount;
    A = std::min(A, int32_t{*Budget_Max} - int32_t{*Budget_Launched});
    Ok = A > 0;
  }
  if (!Combat) {
    if (A == 0) A = Unlimited_Amount;
    int32_t Rate = 0;
    switch (Vehicle_Type) {
      case Fighter_Type: Rate = Ability_Value(L, &TAbilities_Base::Get_Fighter_Launch_Rate); break;
      case Satellite_Type: Rate = Ability_Value(L, &TAbilities_Base::Get_Satellite_Launch_Rate); break;
      case Mine_Type: Rate = Ability_Value(L, &TAbilities_Base::Get_Mine_Launch_Rate); break;
      default: Rate = Ability_Value(L, &TAbilities_Base::Get_Drone_Launch_Rate); break;
    }
    if (Colony) Rate = 1000;
    const int32_t Done = Get_Launched(Object_Id, Vehicle_Type);
    // Raising the rate to at least Done keeps the difference from going negative. A rate of 5 with
    // 3 on record leaves 2; with 8 on record it leaves 0 and the launch stops.
    Rate = std::max(Rate, Done);
    A = std::min(A, Rate - Done);
    Ok = Ok && A > 0;
  }
  // -1 marks the kinds without a limit per location, fighters and drones.
  const int32_t Location_Limit =
      Vehicle_Type == Satellite_Type ? Satellites_Limit : Vehicle_Type == Mine_Type ? Mines_Limit : -1;
  if (Location_Limit >= 0) {
    if (At_Location >= Location_Limit) {
      A = 0;
    } else if (int64_t{At_Location} + A > Location_Limit) {
      A = Location_Limit - At_Location;
    }
  }

  int32_t Count = 0;
  const int32_t Kind = Vehicle_Type_To_Cargo_Kind(Vehicle_Type);
  if (Ok && A > 0) {
    // A is an upper bound; Count takes what Transfer_Units really moved. The joined group is
    // resupplied and its derived values are updated because its units have changed.
    if (Join != nullptr) {
      Count = Join->Get_Units()->Transfer_Units(*Cargo_Units, Kind, Design_Id, A, Transfer_Space);
      Join->Resupply();
      Join->Update_Derived();
    } else {
      // Each drone becomes an object of its own: 6 remaining and an A of 4 make 4 groups of one
      // unit. The other kinds put everything into a single group.
      const int32_t Groups = Vehicle_Type == Drone_Type ? std::min(Remaining, A) : 1;
      const TEmpire* Empire = Look_Up_Owner_Empire(Owner);
      const bool Auto_Ministers = Empire != nullptr && Empire->Ministers && Empire->Ministers->Auto_Minister_New_Vehicles;
      for (int32_t G = 1; G <= Groups; ++G) {
        std::unique_ptr<TSpace_Object> Group = Create_Space_Object(Group_Type);
        if (!Group) break;
        Group->Set_Location(System, Sector);
        switch (Vehicle_Type) {
          case Fighter_Type: Group->Init_Fighter_Group(Owner); break;
          case Satellite_Type: Group->Init_Satellite_Group(Owner); break;
          case Mine_Type: Group->Init_Mine_Field(Owner); break;
          default: Group->Init_Drone_Group(Owner); break;
        }
        const int32_t Moved = Group->Get_Units()->Transfer_Units(*Cargo_Units, Kind, Design_Id,
                                                                 Vehicle_Type == Drone_Type ? 1 : A, Transfer_Space);
        Group->Resupply();
        if (Game_Options().Turn_Based_Movement) Group->Restore_Movement();
        Group->Changed = true;
        if (Auto_Ministers) Group->Set_Minister_Control(true);
        const uint16_t New_Id = Registry.Add_Object(*Group, No_Refresh);
        // Groups registered in earlier passes stay and remain counted. If the third drone gets no
        // id, it goes back aboard and Count is 2.
        if (New_Id == 0) {
          // Every id is taken: the units stay aboard instead of vanishing.
          if (Moved > 0) Cargo_Units->Add_Units(Design_Id, static_cast<uint16_t>(Moved));
          break;
        }
        Count += Moved;
        // Appending the id lets later launches of the same batch find this group among their
        // candidates and join it.
        if (Id_List != nullptr) Id_List->Add(New_Id);
      }
    }
  }

  // The budget and the record grow by what really moved, not by what was asked for. Combat
  // launches leave the record alone; they are held by the budget instead.
  if (Budget.In_Use)
    *Budget_Launched = static_cast<uint16_t>(std::clamp(int32_t{*Budget_Launched} + Count, 0, int32_t{*Budget_Max}));
  if (!Combat) Add_Launched(Object_Id, Vehicle_Type, Count);
  if (!No_Refresh) Refresh_System(System, Combat);
  return Count;
}

int32_t Launch_All_Cargo_Units(uint16_t Object_Id, TSpace_Object_List& Registry, TWordList* Id_List, uint8_t System,
                               uint8_t Sector, int32_t Cargo_Kind_Filter, bool Show, Launch_Budget& Budget,
                               bool Combat) {
  TSpace_Object* Launcher = Registry.Get_Object(Object_Id);
  TCargo* Cargo = Launcher ? Launcher->Get_Cargo() : nullptr;
  TUnit_List* Cargo_Units = Cargo ? Cargo->Get_Units() : nullptr;
  if (Cargo_Units == nullptr) return 0;
  // Counted once for the batch and then raised by each launch. With a limit of 100 and 98 in
  // space, an entry that launches 2 makes the next one refused.
  int32_t In_Space = Registry.Count_Empire_Units_In_Space(Launcher->Get_Owner());
  bool Warned = false;
  int32_t Total = 0;
  int32_t Position = 1;
  while (Position <= Cargo_Units->Count()) {
    const TUnit& Entry = *Cargo_Units->Get_Unit(Position);
    // Must be read before the launch, which may remove the entry that this reference points to.
    const int32_t Remaining = Entry.Get_Remaining();
    int32_t Launched = 0;
    // Kinds with no object type in space are passed over here, so they do not use up the batch's
    // one refusal text.
    if (Remaining > 0 && Get_Object_Type_For_Vehicle_Type(Entry.Get_Vehicle_Type()) != 0) {
      Launched = Launch_Cargo_Units(Object_Id, Position, 0, Registry, Id_List, System, Sector, Cargo_Kind_Filter, Show,
                                    Budget, false, Combat, Warned, In_Space);
      Total += Launched;
      In_Space += Launched;
    }
    // An entry launched whole has left the list; the next one moved up.
    if (!(Launched > 0 && Launched >= Remaining)) ++Position;
  }
  return Total;
}

// --- recovering ------------------------------------------------------------------------------------------

int32_t Recover_Group_Units(uint16_t Group_Id, int32_t Position, uint16_t Carrier_Id, int32_t Limit,
                            TSpace_Object_List& Registry, TWordList* Id_List, uint8_t System, uint8_t,
                            int32_t Cargo_Kind_Filter, bool Show, bool Combat, bool& Warned) {
  TSpace_Object* Carrier = Registry.Get_Object(Carrier_Id);
  TSpace_Object* Group = Registry.Get_Object(Group_Id);
  if (Carrier == nullptr || Group == nullptr) return 0;
  Carrier->Changed = true;
  Group->Changed = true;
  TUnit_List* Group_Units = Group->Get_Units();
  const TUnit* Entry = Group_Units ? Group_Units->Get_Unit(Position) : nullptr;
  if (Entry == nullptr) return 0;
  const uint8_t Vehicle_Type = Entry->Get_Vehicle_Type();
  const uint16_t Design_Id = Entry->Get_Design_Id();
  if (!Passes_Filter(Cargo_Kind_Filter, Vehicle_Type)) return 0;

  // As with launching, a colony needs no ability. Other carriers are asked for the ability to
  // launch the kind, which also serves for taking it back.
  const bool Colony = Carrier->Is_Colonized();
  const std::string Name = Carrier->Get_Name();
  std::string Warning;
  bool Refused = true;
  if (Vehicle_Type != Fighter_Type && Vehicle_Type != Satellite_Type) {
    Refuse(Warning, Warned, Name + " could not recover units. " + " Only Fighters and Satellites may be recovered from space.");
  } else if (Vehicle_Type == Fighter_Type && !Has_Ability(*Carrier, &TAbilities_Base::Can_Launch_Fighters) &&
             !Colony) {
    Refuse(Warning, Warned, Name + " cannot recover fighters from space.");
  } else if (Vehicle_Type == Satellite_Type && !Has_Ability(*Carrier, &TAbilities_Base::Can_Launch_Satellites) &&
             !Colony) {
    Refuse(Warning, Warned, Name + " cannot recover satellites from space.");
  } else if (Vehicle_Type == Fighter_Type && !Combat && Game_Options().Turn_Based_Movement &&
             Group->Get_Movement_Left() < Group->Get_Speed()) {
    // Made whatever the batch said before.
    Warning = "Fighters can only be recovered if they have their full movement points (in a Turn Based Game).";
  } else {
    Refused = false;
  }
  if (Refused) {
    // The group is the reporter, so a log entry goes to the group's owner and carries the group's
    // place, not the carrier's.
    Report_Warning(Warning, "Recover Warning", *Group, Show, Combat);
    return 0;
  }

  TCargo* Cargo = Carrier->Get_Cargo();
  if (Cargo == nullptr) return 0;
  // Both Limit and the carrier's free cargo space bound the move, so part of an entry may stay in
  // space and Count may be 0.
  const int32_t Count = Cargo->Get_Units_Created().Transfer_Units(*Group_Units, Vehicle_Type_To_Cargo_Kind(Vehicle_Type),
                                                                  Design_Id, Limit, Carrier->Get_Free_Cargo_Space());
  // An empty group must not stay in the registry. Its id leaves the caller's list too, so a caller
  // walking Id_List by index must expect it to shrink.
  if (Group_Units->Count() == 0) {
    Registry.Remove_Object(Group_Id);
    if (Id_List != nullptr) {
      const int32_t At = Id_List->Index_Of(Group_Id);
      if (At > 0) Id_List->Delete(At);
    }
  }
  Refresh_System(System, true);
  return Count;
}

int32_t Recover_All_Group_Units(uint16_t Group_Id, uint16_t Carrier_Id, TSpace_Object_List& Registry,
                                TWordList* Id_List, uint8_t System, uint8_t Sector, int32_t Cargo_Kind_Filter,
                                bool Show, bool Combat) {
  TSpace_Object* Group = Registry.Get_Object(Group_Id);
  // The loop test reads this list again after the last unit has left and the group was removed, so
  // Remove_Object has to leave it readable with a Count of 0.
  TUnit_List* Group_Units = Group ? Group->Get_Units() : nullptr;
  if (Group_Units == nullptr) return 0;
  bool Warned = false;
  int32_t Total = 0;
  int32_t Position = 1;
  // The group's cell is cleared when its last unit leaves: the list empties.
  while (Position <= Group_Units->Count()) {
    const TUnit& Entry = *Group_Units->Get_Unit(Position);
    const int32_t Remaining = Entry.Get_Remaining();
    const uint8_t Vehicle_Type = Entry.Get_Vehicle_Type();
    int32_t Recovered = 0;
    // Mines and drones in the list are skipped silently; handing them on would only bring a
    // refusal.
    if (Remaining > 0 && (Vehicle_Type == Fighter_Type || Vehicle_Type == Satellite_Type)) {
      Recovered = Recover_Group_Units(Group_Id, Position, Carrier_Id, 0, Registry, Id_List, System, Sector,
                                      Cargo_Kind_Filter, Show, Combat, Warned);
      Total += Recovered;
    }
    // Stays in place only when the whole entry went, as the next one has then moved up. Anything
    // less, a refusal included, must advance or the loop would not end.
    if (!(Recovered > 0 && Recovered >= Remaining)) ++Position;
  }
  return Total;
}
