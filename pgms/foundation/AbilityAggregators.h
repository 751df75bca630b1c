#pragma once
// The ability aggregators over a ship and over a star system. Like the
// design, facility-list, colony and unit-list aggregators (kept beside
// their owners' classes), they own no abilities: each call reads the rule
// items and objects behind the owner as they are at that moment, so nothing
// goes stale when a component is destroyed or an object moves.
#include <cstdint>

#include "foundation/Abilities.h"

class TShip;
class TSystem;

// The components of a ship that still work: each component position whose
// destroyed bit is clear and whose number names a component of the table,
// in position order. Shield generation (27) and phased shield generation
// (28) report the component's shield points for its mount in value 1.
class TShip_Component_Abilities : public TAbilities_Base {
public:
  explicit TShip_Component_Abilities(const TShip* Ship);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  // Each working component's abilities with its family as stacking group.
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TShip* Ship;
};

// Everything a ship has: its hull's abilities, its design's own list, its
// own list, then its working components. A mothballed ship has none.
class TShip_Abilities : public TAbilities_Base {
public:
  explicit TShip_Abilities(const TShip* Ship);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TShip* Ship;
};

// The first Components components of the ship all work: its damage bits
// reach that far (one past them counts as destroyed) and none is set.
bool First_Components_Work(const TShip& Ship, int32_t Components);

class TSpace_Object;

// Exactly a ship (no kind derived from it) whose abilities are its design's
// alone: a design, not mothballed, no abilities of its own and every
// component working. Every such ship of a design reads the same abilities.
bool Has_Design_Abilities(const TSpace_Object& Object);

// While one lives, a ship that is not mothballed and has every component
// working builds its list from its design's, flattened once per design: its
// hull's and design's abilities, its own list, then its design's components.
// Designs, hulls and components must not change while one lives: keep it
// around a pass over the objects that reads them. Scopes nest: an inner one
// keeps using the outer one's lists.
// A figure of a ship kept per design while a TShip_Ability_Memo lives.
struct TDesign_Figure {
  bool Taken = false;
  int32_t Value = 0;
};
// Figures kept per design.
enum : int32_t { Design_Figure_Movement_Supply = 0, Design_Figure_Count = 1 };
// While a memo lives and every component of the ship's design works, the
// design's slot for figure Slot, for a figure that depends only on the
// design and its working components (the caller fills a slot not yet
// Taken); otherwise null.
TDesign_Figure* Design_Figure(const TShip& Ship, int32_t Slot);

class TShip_Ability_Memo {
public:
  TShip_Ability_Memo();
  ~TShip_Ability_Memo();
  TShip_Ability_Memo(const TShip_Ability_Memo&) = delete;
  TShip_Ability_Memo& operator=(const TShip_Ability_Memo&) = delete;

private:
  bool Opened = false;
};

// What one empire has in a system: the objects of the system owned by
// Empire_Number in list order, a colonised planet through its colony's
// abilities and any other object through its own. Empire 0 (until
// Set_Empire) gathers the objects that belong to nobody.
class TSystem_Abilities : public TAbilities_Base {
public:
  explicit TSystem_Abilities(const TSystem* System);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;
  void Set_Empire(uint8_t Empire) { Empire_Number = Empire; }

private:
  const TSystem* System;
  uint8_t Empire_Number = 0;
};
