/*
 * Gives idle AI-controlled ships the orders that reshape the map: opening and closing warp points,
 * and making or removing planets, stars, storms, black holes and nebulae.
 * Run_Stellar_Manipulation_Minister walks the player's controlled vehicles, finds the job that
 * belongs to the ship's design type and calls its routine. A routine searches the systems the
 * player has explored, scores or draws a target, and replaces the ship's orders, as a rule with a
 * move followed by the job. When no target is found the orders stay as they were, except that a
 * ship meant to open a warp point is sent to supply.
 */
#include "ai/AIStellarMinister.h"

#include <array>
#include <vector>

#include "ai/AIEnemyLocations.h"
#include "ai/AIOrderHelpers.h"
#include "ai/AITables.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Abilities.h"
#include "galaxy/StarSystem.h"

using namespace AI_Orders;

namespace {

// A system with this many warp points is neither source nor destination of a new one.
constexpr int32_t Max_Warp_Points = 10;
constexpr int32_t Edge_Draws = 100;
// Sectors are numbered column + 13 * row from 0, so column 6, row 6 gives 6 + 78 = 84.
constexpr uint8_t Centre_Sector = 84;
constexpr uint8_t Approach_Sector = 36;  // column 10, row 2: off the centre where the hazard lies

const TAbilities_Base* Abilities_Of(TSpace_Object& Object) { return Object.Get_Abilities(); }

// Each explored system of the ship's owner, in system order.
template <class F>
void For_Explored(uint8_t Player, F Each) {
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    TSystem* System = System_List().Get_System(S);
    if (System && System->Is_Explored_By(Player)) Each(*System);
  }
}

// Each object of the system, in its list order.
template <class F>
void For_Objects(const TSystem& System, F Each) {
  TWordList Ids;
  // The ids are gathered first and each is looked up when its turn comes; an id for which Live
  // gives nothing is passed over.
  System.Get_Object_Ids(Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I)
    if (TSpace_Object* Object = Live(Ids.Get(I))) Each(*Object);
}

// Clears the ship's orders, moves it to the place and adds the job.
// The job itself names its target by id at most: it acts where the ship is.
void Go_And_Do(TSpace_Object& Ship, uint8_t System, uint8_t Sector, uint8_t Op, uint16_t Word) {
  // Old orders go first, so the move is order 1 and the job order 2. Order_Create_Planet counts on
  // this when it reads order 1 of other ships to learn where they are heading.
  Clear(Ship);
  Add(Ship, Order_Move_To, System, Sector);
  Add(Ship, Op, 0, 0, 0, Word);
}

// The highest scoring candidate, the earliest on a tie.
struct TBest {
  TSpace_Object* Object = nullptr;
  const TSystem* System = nullptr;
  int32_t Score = 0;
  void Offer(TSpace_Object* O, const TSystem* S, int32_t Value) {
    // Whether something is held is told by the pointers and not by the score, so a first candidate
    // with a negative score is still taken. Searches for a system alone offer a null object, which
    // is why System is tested too. Scores of 5, 9 and 9 leave the second candidate in place.
    if ((Object || System) && Value <= Score) return;
    Object = O;
    System = S;
    Score = Value;
  }
};

// Stars, not cloaked, of explored systems where an enemy holds a colony and
// the player none, scored by the path from home.
TSpace_Object* Star_In_Enemy_System(uint8_t Player) {
  TBest Best;
  For_Explored(Player, [&](TSystem& System) {
    if (Enemy_Present_Without_Us(Player, static_cast<uint8_t>(System.Index)) != 1) return;
    For_Objects(System, [&](TSpace_Object& O) {
      if (O.Get_Object_Type() == Object_Type_Star && !O.Is_Cloaked())
        Best.Offer(&O, &System, Location_Path_Score(Player, O.System, O.Sector));
    });
  });
  return Best.Object;
}

// Shared by the routines that destroy a star or make a black hole or nebula; they differ only in
// Op. Without a matching star the ship's orders are not touched.
void Order_At_Enemy_Star(TSpace_Object& Ship, uint8_t Op) {
  if (TSpace_Object* Star = Star_In_Enemy_System(Ship.Get_Owner()))
    Go_And_Do(Ship, Star->System, Star->Sector, Op, Star->Id);
}

// The explored system of that physical type nearest home; in it the
// hazard is undone, outside it the ship seeks sector 36 of it.
void Order_Undo_System_Type(TSpace_Object& Ship, uint8_t Physical_Type, uint8_t Op) {
  const uint8_t Player = Ship.Get_Owner();
  TBest Best;
  For_Explored(Player, [&](TSystem& System) {
    if (System.Physical_Type == Physical_Type)
      Best.Offer(nullptr, &System, System_Home_Distance_Score(Player, static_cast<uint8_t>(System.Index)));
  });
  if (!Best.System) return;
  const uint8_t Target = static_cast<uint8_t>(Best.System->Index);
  Clear(Ship);
  // A ship already in the system gets the job alone and acts from the sector it is in. A ship
  // elsewhere gets only the seek order; its job comes from a later run, once it is idle in the
  // chosen system.
  if (Ship.System == Target)
    Add(Ship, Op, 0, 0);
  else
    Add(Ship, Order_Minister_Seek_To, Target, Approach_Sector);
}

bool Unguarded(const TSystem& System, uint8_t Sector, uint8_t Player) {
  return !System.Count_Hostile_Objects_At(Sector, Player, true);
}

}  // namespace

namespace AI_Stellar {

// The job routines clear a ship's orders, so this test keeps them away from ships that have
// orders, belong to a fleet or have a status other than 0.
bool Is_Idle_Stellar_Ship(uint8_t Player, TSpace_Object& Ship, uint16_t Type) {
  return Ship.Get_Owner() == Player && Ship.Get_Design_Type_Id() == Type && Ship.Get_Status() == 0 &&
         Ship.Get_Fleet_Id() == 0 && Order_Count(Ship) == 0;
}

// Chooses a source system, a destination for it and an empty sector on the source's edge, then
// sends the ship to that sector. Source, Destination and the two Best values change together, so
// the destination always belongs to the source kept.
void Order_Open_Warp_Point(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  const TAbilities_Base* Abilities = Abilities_Of(Ship);
  const TAI_Working_Lists* L = Lists_For(Player);
  int32_t Reach = Abilities ? Abilities->Get_Open_Warp_Point_Distance() : 0;
  // While the frontier still has warp points nobody was sent through, no
  // new one is opened.
  if (L && L->AI_Border_Systems.Count() > 0) Reach = 0;

  TSystem* Source = nullptr;
  uint8_t Destination = 0;
  if (Reach > 0) {
    const TEmpire* Empire = Empires().In_Play(Player);
    const uint8_t Home = Empire ? Empire->Home_System : 0;
    int32_t Best_Colonies = 0, Best_Jumps = 0;
    For_Explored(Player, [&](TSystem& S) {
      if (S.Get_Warp_Point_Count() >= Max_Warp_Points) return;
      const uint8_t Here = static_cast<uint8_t>(S.Index);
      std::vector<uint8_t> Candidates;
      // Destinations are taken from all systems, explored or not. One is kept when it is not the
      // source, has room for a warp point, has none leading back here, lies within Reach and
      // passes System_Lacks_Player.
      for (int32_t D = 1; D <= System_List().Count(); ++D) {
        const TSystem* To = System_List().Get_System(D);
        if (!To || D == Here || To->Get_Warp_Point_Count() >= Max_Warp_Points || To->Has_Warp_Point_To(Here)) continue;
        if (S.Get_Distance_To(static_cast<uint8_t>(D)) > Reach || !System_Lacks_Player(Player, static_cast<uint8_t>(D)))
          continue;
        Candidates.push_back(static_cast<uint8_t>(D));
      }
      if (Candidates.empty()) return;
      // Drawn before the source is compared with the best so far, so a source that then loses has
      // used a draw as well.
      const uint8_t Picked =
          Candidates[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Candidates.size())) - 1)];
      const int32_t Colonies = S.Count_Colonies_Of(Player);
      const int32_t Jumps = System_List().Get_Jump_Count(Here, Home);
      // Fewest own colonies wins, then fewest jumps to home, and on a full tie the earlier system
      // stays. One colony at 2 jumps loses to none at 5, which loses to none at 3.
      if (Source && (Colonies > Best_Colonies || (Colonies == Best_Colonies && Jumps >= Best_Jumps))) return;
      Source = &S;
      Destination = Picked;
      Best_Colonies = Colonies;
      Best_Jumps = Jumps;
    });
  }
  uint8_t Sector = No_Sector;
  // Stops at the first empty sector, and does not run at all without a source.
  for (int32_t Draw = 1; Source && Draw <= Edge_Draws && Sector == No_Sector; ++Draw) {
    // Edge picks the side of the 13 by 13 grid and Along the place on it. Edge 3 with Along 5 is
    // column 12, row 5, so sector 12 + 65 = 77.
    const int32_t Edge = Random_Range(0, 3);
    const int32_t Along = Random_Range(0, 12);
    int32_t Column = Along, Row = Along;
    if (Edge == 0)
      Row = 0;
    else if (Edge == 1)
      Column = 0;
    else if (Edge == 2)
      Row = 12;
    else
      Column = 12;
    const uint8_t Drawn = static_cast<uint8_t>(Column + 13 * Row);
    if (Source->Count_Objects_In_Sector(Drawn) == 0) Sector = Drawn;
  }
  // Also reached when Reach is 0, so a ship without the ability, or one held back by the border
  // list, goes to supply too.
  if (!Source || Sector == No_Sector) {
    Send_To_Nearest_Supply(Player, Ship.Id);
    return;
  }
  Clear(Ship);
  Add(Ship, Order_Move_To, static_cast<uint8_t>(Source->Index), Sector);
  // The leading :: picks the order code; inside this namespace the plain name means the function
  // itself. The same holds for the other routines that share a name with their order.
  Add(Ship, ::Order_Open_Warp_Point, Destination, 0, 0, Destination);
}

void Order_Close_Warp_Point(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  std::vector<TSpace_Object*> Candidates;
  For_Explored(Player, [&](TSystem& S) {
    if (!S.Has_Colony_Of(Player)) return;
    for (int32_t W = 1; W <= S.Get_Warp_Point_Count(); ++W) {
      const TSystem* To = System_List().Get_System(S.Get_Warp_Destination(W));
      // The far system must hold nothing of the player's own, so closing the point leaves none of
      // the player's objects behind it, and it must have a hostile presence.
      if (!To || To->Has_Empire_Object(Player, true) || !To->Has_Hostile_Presence(Player, true)) continue;
      if (TSpace_Object* Point = Live(S.Get_Warp_Point_Id(W))) Candidates.push_back(Point);
    }
  });
  if (Candidates.empty()) return;
  TSpace_Object* Point = Candidates[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Candidates.size())) - 1)];
  Go_And_Do(Ship, Point->System, Point->Sector, ::Order_Close_Warp_Point, Point->Id);
}

// Collects the possible fields, strikes those other ships are heading for, and draws one from
// those sharing the highest home distance score.
void Order_Create_Planet(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  std::vector<TSpace_Object*> Fields;
  For_Explored(Player, [&](TSystem& S) {
    if (!S.Has_Star()) return;
    For_Objects(S, [&](TSpace_Object& O) {
      if (O.Is_Uncolonized() && !O.Is_Solid_Planet() && !O.Is_Cloaked()) Fields.push_back(&O);
    });
  });
  // A field another ship is still on its way to is taken already.
  TWordList Makers;
  Space_Object_List().Find_Objects_With_Order(Makers, Player, ::Order_Create_Planet, 0, 0, 0);
  // A ship listed twice must strike only one field, or a second field in the same sector would be
  // lost as well.
  TWordList Seen;
  for (int32_t I = 1; I <= Makers.Count(); ++I) {
    const uint16_t Id = Makers.Get(I);
    if (Seen.Index_Of(Id) >= 1) continue;
    Seen.Add(Id);
    TSpace_Object* Maker = Live(Id);
    // A ship with a single order has no move ahead of its job, so its order 1 would not give a
    // destination.
    if (!Maker || Order_Count(*Maker) <= 1) continue;
    const TOrder* First = Order_At(*Maker, 1);
    // Counts down with the test before the decrement takes effect, since size_t cannot go below 0.
    // Each ship strikes one field at most, so two fields in one sector can serve two ships.
    for (size_t K = Fields.size(); K-- > 0;)
      if (Fields[K]->Is_At(First->Target_System, First->Target_Sector)) {
        Fields.erase(Fields.begin() + static_cast<std::ptrdiff_t>(K));
        break;
      }
  }
  if (Fields.empty()) return;
  int32_t Top = 0;
  std::vector<int32_t> Scores;
  for (TSpace_Object* F : Fields) {
    Scores.push_back(Object_Home_Distance_Score(Player, F->Id));
    // The first score sets Top whatever its value, so scores below 0 work too.
    if (Scores.size() == 1 || Scores.back() > Top) Top = Scores.back();
  }
  // Ties are drawn at random here, unlike in TBest, where the earliest stays.
  std::vector<TSpace_Object*> Best;
  for (size_t K = 0; K < Fields.size(); ++K)
    if (Scores[K] == Top) Best.push_back(Fields[K]);
  TSpace_Object* Field = Best[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Best.size())) - 1)];
  Go_And_Do(Ship, Field->System, Field->Sector, ::Order_Create_Planet, 0);
}

void Order_Destroy_Planet(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAbilities_Base* Abilities = Abilities_Of(Ship);
  // Serves as ability check and upper bound: 0 ends the routine, and planets larger than Size are
  // passed over.
  const int32_t Size = Abilities ? Abilities->Get_Destroy_Planet_Size() : 0;
  if (!Empire || !Empire->Politics || Size <= 0) return;
  const TEmpire_Politics& Politics = *Empire->Politics;
  TBest Best;
  For_Explored(Player, [&](TSystem& S) {
    // One slot for each of the 13 * 13 = 169 sectors. The sums must be complete before the second
    // pass judges a planet by them.
    std::array<double, 169> Enemy{};
    For_Objects(S, [&](TSpace_Object& O) {
      const uint8_t Owner = O.Get_Owner();
      if (Owner != 0 && O.Sector < Enemy.size() && Politics.Is_Enemy(Owner)) Enemy[O.Sector] += O.Get_Combat_Strength();
    });
    For_Objects(S, [&](TSpace_Object& O) {
      if (!O.Is_Solid_Planet() || O.Is_Cloaked() || O.Get_Planet_Size() > Size || !O.Is_Colonized()) return;
      // The planet must be at least as strong as all enemy strength summed for its sector. A
      // planet of strength 40 passes while that sum is 40 and fails once another enemy object
      // raises it to 50.
      if (O.Sector >= Enemy.size() || O.Get_Combat_Strength() < Enemy[O.Sector]) return;
      TPlanet_Owner* Colony = O.Get_Planet_Owner();
      if (!Colony || !Politics.Is_Enemy(Colony->Owner)) return;
      if (Colony->Abilities && Colony->Abilities->Stops_Planet_Destroyer()) return;
      Best.Offer(&O, &S, Object_Path_Score(Player, O.Id));
    });
  });
  if (TSpace_Object* Planet = Best.Object)
    Go_And_Do(Ship, Planet->System, Planet->Sector, ::Order_Destroy_Planet, Planet->Id);
}

void Order_Create_Star(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  TBest Best;
  For_Explored(Player, [&](TSystem& S) {
    // The star is made in the centre sector, so a starless system with hostile objects counted
    // there is passed over.
    if (!S.Has_Star() && Unguarded(S, Centre_Sector, Player))
      Best.Offer(nullptr, &S, Location_Path_Score(Player, static_cast<uint8_t>(S.Index), Centre_Sector));
  });
  if (!Best.System) return;
  const uint8_t Target = static_cast<uint8_t>(Best.System->Index);
  Go_And_Do(Ship, Target, Centre_Sector, Order_Create_Sun, 0);
}

void Order_Destroy_Star(TSpace_Object& Ship) { Order_At_Enemy_Star(Ship, Order_Destroy_Sun); }

void Order_Create_Storm(TSpace_Object&) {}

void Order_Destroy_Storm(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  TBest Best;
  For_Explored(Player, [&](TSystem& S) {
    For_Objects(S, [&](TSpace_Object& O) {
      // Only the storm's own sector has to be free of hostile objects; others in the system do not
      // matter.
      if (O.Get_Object_Type() == Object_Type_Storm && !O.Is_Cloaked() && Unguarded(S, O.Sector, Player))
        Best.Offer(&O, &S, Object_Path_Score(Player, O.Id));
    });
  });
  if (TSpace_Object* Storm = Best.Object)
    Go_And_Do(Ship, Storm->System, Storm->Sector, ::Order_Destroy_Storm, Storm->Id);
}

void Order_Create_Black_Hole(TSpace_Object& Ship) { Order_At_Enemy_Star(Ship, ::Order_Create_Black_Hole); }

// The undo jobs go by distance from home and need no enemy in the system, unlike the jobs that
// make a black hole or nebula.
void Order_Destroy_Black_Hole(TSpace_Object& Ship) { Order_Undo_System_Type(Ship, 3, ::Order_Destroy_Black_Hole); }

void Order_Create_Nebulae(TSpace_Object& Ship) { Order_At_Enemy_Star(Ship, ::Order_Create_Nebulae); }

void Order_Destroy_Nebulae(TSpace_Object& Ship) { Order_Undo_System_Type(Ship, 2, ::Order_Destroy_Nebulae); }

}  // namespace AI_Stellar

// Without working lists for the player nothing is ordered. Each table row pairs a design type id
// with its routine, and the ids are distinct, so a ship matches one row at most and the search
// ends there.
void Run_Stellar_Manipulation_Minister(uint8_t Player) {
  struct TJob {
    uint16_t Type;
    void (*Routine)(TSpace_Object&);
  };
  static constexpr TJob Jobs[] = {
      {15, AI_Stellar::Order_Open_Warp_Point},   {16, AI_Stellar::Order_Close_Warp_Point},
      {17, AI_Stellar::Order_Create_Planet},     {18, AI_Stellar::Order_Destroy_Planet},
      {19, AI_Stellar::Order_Create_Star},       {20, AI_Stellar::Order_Destroy_Star},
      {21, AI_Stellar::Order_Create_Storm},      {22, AI_Stellar::Order_Destroy_Storm},
      {29, AI_Stellar::Order_Create_Black_Hole}, {30, AI_Stellar::Order_Destroy_Black_Hole},
      {31, AI_Stellar::Order_Create_Nebulae},    {32, AI_Stellar::Order_Destroy_Nebulae},
  };
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L) return;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* V = Live(L->AI_Controlled_Vehicles.Get(I));
    if (!V) continue;
    for (const TJob& Job : Jobs)
      if (AI_Stellar::Is_Idle_Stellar_Ship(Player, *V, Job.Type)) {
        Job.Routine(*V);
        break;
      }
  }
}
