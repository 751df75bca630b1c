#pragma once
// A working list of space objects that move or act together: a fleet on the
// move, the members of a movement group, a selection. It refers to objects
// the registry owns and never frees them; its operations put one question or
// one action to all members, so that movement and order execution can treat
// a group as one.
//
// Members are kept as registry handles: a member whose cell the registry
// cleared or refilled since it was listed reads as none, so the list never
// reaches an object that was replaced. Operations skip members that are
// none; Remove_Gone_Objects drops them.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/LinkTable.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"

class TSpace_Object_Pointer_List {
public:
  // Members are objects of Registry (the game's registry unless given).
  TSpace_Object_Pointer_List();
  explicit TSpace_Object_Pointer_List(TSpace_Object_List& Registry);
  TSpace_Object_Pointer_List(const TSpace_Object_Pointer_List&) = delete;
  TSpace_Object_Pointer_List& operator=(const TSpace_Object_Pointer_List&) = delete;

  // --- storage --------------------------------------------------------------------------
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  void Clear() { Items.clear(); }
  void Clear_List() { Clear(); }
  // The member at a 1-based position; none for 0, beyond Count, or a member
  // whose cell was cleared or refilled since it was added.
  TSpace_Object* Get_Object(int32_t Position) const;
  // Appends a reference. An object that is not the registry's object under
  // its id is listed as none.
  void Add(TSpace_Object* Object);
  // Positions outside 1..Count are ignored.
  void Delete(int32_t Position);
  // The first member whose Id is Id; nothing when none.
  void Remove_Object_Id(uint16_t Id);
  // Drops every member that is none, has Id 0 or System 0, is unused or has
  // no owner.
  void Remove_Gone_Objects();

  // --- questions (members that are none are skipped) --------------------------------------
  // The first member is at the place.
  bool Is_At(uint8_t System, uint8_t Sector) const;
  bool All_Can_Move() const;          // true for an empty list
  bool All_Ships_Or_Drones() const;   // true for an empty list
  bool All_Cloaked() const;           // true for an empty list
  bool All_Drone_Groups() const;      // false for an empty list
  // Flag o - 1 set for each empire o (1..Empire_Count) owning a member.
  void Get_Owners(TEmpire_Flags& Flags) const;
  // Over the owned members from here on.
  double Get_Total_Combat_Strength() const;
  bool Has_Mine_Sweeper() const;
  // Cloaked sweepers do not sweep.
  int32_t Get_Total_Mine_Sweeping() const;
  bool Any_Low_On_Supply() const;
  bool Any_Has_Queued_Construction() const;
  bool Any_Under_Minister_Control() const;
  // A drone group whose first order seeks an object now at the place.
  bool Any_Drone_Seeking_At(uint8_t System, uint8_t Sector) const;

  // --- actions (list order; members that are none are skipped) ------------------------------
  // Each member uses a movement point, then its turn's supply.
  void Spend_Movement_Point();
  void Set_Location_All(uint8_t System, uint8_t Sector);
  void Set_Previous_Location_All(uint8_t System, uint8_t Sector);
  // The owned members' order lists.
  void Clear_Orders_All();
  void Set_Done_All(bool Done);
  // The ministers' automatic cloaking of each member.
  void Auto_Cloak_All();
  void Auto_Uncloak_All();
  void Decloak_All();
  void Decloak_Drone_Groups();
  // The system becomes explored by the owner of each owned member.
  void Mark_System_Explored(uint8_t System);
  // Removes from the registry every drone group member out of supply, with
  // its owner's log entry, then drops it from the list; true when any was.
  bool Destroy_Drones_Out_Of_Supply();

private:
  // A walk over the live members in list order (Owned_Only: those with an
  // owner), each looked up when the walk reaches it. Group operations run
  // on every step of every mover, so the walk gathers nothing.
  class TMember_Walk {
  public:
    class TIterator {
    public:
      TIterator(const TSpace_Object_Pointer_List& List, int32_t Position, bool Owned_Only)
          : List(&List), Position(Position), Owned_Only(Owned_Only) {
        Settle();
      }
      TSpace_Object* operator*() const { return Current; }
      TIterator& operator++() {
        ++Position;
        Settle();
        return *this;
      }
      bool operator!=(const TIterator& Other) const { return Position != Other.Position; }

    private:
      void Settle() {
        for (; Position <= List->Count(); ++Position) {
          Current = List->Get_Object(Position);
          if (Current != nullptr && (!Owned_Only || Current->Get_Owner() != 0)) return;
        }
        Current = nullptr;
      }
      const TSpace_Object_Pointer_List* List;
      int32_t Position;
      bool Owned_Only;
      TSpace_Object* Current = nullptr;
    };
    TMember_Walk(const TSpace_Object_Pointer_List& List, bool Owned_Only) : List(List), Owned_Only(Owned_Only) {}
    TIterator begin() const { return TIterator(List, 1, Owned_Only); }
    TIterator end() const { return TIterator(List, List.Count() + 1, Owned_Only); }

  private:
    const TSpace_Object_Pointer_List& List;
    bool Owned_Only;
  };
  TMember_Walk Live() const { return TMember_Walk(*this, false); }
  TMember_Walk Owned() const { return TMember_Walk(*this, true); }

  TSpace_Object_List* Registry;
  std::vector<TSpace_Object_Handle> Items;  // Items[p - 1] is position p
};
