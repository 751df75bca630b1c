#include "ai/AIMind.h"

#include <algorithm>
#include <vector>

#include "ai/AIEnemyLocations.h"
#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {

const char* const State_Names[] = {"Exploration",
                                   "Infrastructure",
                                   "Prepare for Attack",
                                   "Attack",
                                   "Secure Holdings After Attack",
                                   "Incursion",
                                   "Prepare for Defense",
                                   "Defend (Short Term)",
                                   "Defend (Long Term)",
                                   "Not Connected"};

std::string System_Name_Or_None(uint8_t System) {
  return System == 0 ? std::string("None") : System_List().Get_System_Name(System);
}

// Each name followed by ", "; "None" for an empty list.
std::string System_Names(const TbyteList& Systems) {
  if (Systems.Count() == 0) return "None";
  std::string Text;
  for (uint16_t I = 1; I <= Systems.Count(); ++I) Text += System_List().Get_System_Name(Systems.Get(I)) + ", ";
  return Text;
}

void Write_System_List(TStream_Writer& Writer, const TbyteList& Systems) {
  Write_Word(Writer, Systems.Count());
  for (uint16_t I = 1; I <= Systems.Count(); ++I) Write_Byte(Writer, Systems.Get(I));
}

void Read_System_List(TStream_Reader& Reader, TbyteList& Systems) {
  const uint16_t Count = Read_Word(Reader);
  Reader.Check_Count(Count, 1);
  if (Count > TbyteList::Max_Capacity) throw EReadError("Too many systems in a list");
  Systems.Clear();
  for (uint16_t I = 0; I < Count; ++I) Systems.Add(Read_Byte(Reader));
}

// The single system an old file kept in place of a list.
void Read_Single_System(TStream_Reader& Reader, TbyteList& Systems) {
  const uint8_t System = Read_Byte(Reader);
  Systems.Clear();
  if (System != 0) Systems.Add(System);
}

}  // namespace

std::string Get_AI_State_Name(int32_t Mode) {
  if (Mode < AI_Mode_Exploration || Mode > AI_Mode_Not_Connected) return "";
  return State_Names[Mode - 1];
}

TAI_Mind::TAI_Mind(TEmpire* Owner) : Owner(Owner) {}

uint8_t TAI_Mind::Get_Player_Number() const { return Owner ? Owner->Player : 0; }

void TAI_Mind::Assign(const TAI_Mind& Source) { Copy_Values(Source); }

void TAI_Mind::Copy_Values(const TAI_Mind& Source) {
  Mode = Source.Mode;
  Buildup_System = Source.Buildup_System;
  Secure_System = Source.Secure_System;
  Damage_System = Source.Damage_System;
  Turns_In_Mode = Source.Turns_In_Mode;
  Turns_Since_Attack = Source.Turns_Since_Attack;
  Attack_Systems.Assign(Source.Attack_Systems);
  Defend_Systems.Assign(Source.Defend_Systems);
}

bool TAI_Mind::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Mode);
  Write_Byte(Writer, Buildup_System);
  Write_Byte(Writer, Secure_System);
  Write_Byte(Writer, Damage_System);
  Write_Word(Writer, Turns_In_Mode);
  Write_Word(Writer, Turns_Since_Attack);
  Write_System_List(Writer, Defend_Systems);
  Write_System_List(Writer, Attack_Systems);
  return true;
}

bool TAI_Mind::Read_From_Stream(TStream_Reader& Reader) {
  // Read over a copy so that a stream that breaks off changes nothing.
  TAI_Mind R(Owner);
  R.Copy_Values(*this);
  R.Mode = Read_Byte(Reader);
  if (!File_Version_At_Least("0.65")) Read_Single_System(Reader, R.Attack_Systems);
  if (!File_Version_At_Least("0.58")) Read_Single_System(Reader, R.Defend_Systems);
  R.Buildup_System = Read_Byte(Reader);
  R.Secure_System = Read_Byte(Reader);
  R.Damage_System = Read_Byte(Reader);
  if (File_Version_At_Least("0.21")) {
    R.Turns_In_Mode = Read_Word(Reader);
    R.Turns_Since_Attack = Read_Word(Reader);
  }
  if (File_Version_At_Least("0.58")) Read_System_List(Reader, R.Defend_Systems);
  if (File_Version_At_Least("0.65")) Read_System_List(Reader, R.Attack_Systems);
  Copy_Values(R);
  return true;
}

void TAI_Mind::Describe(std::string& Text) const {
  Text = Get_AI_State_Name(Mode);
  switch (Mode) {
    case AI_Mode_Prepare_For_Attack:
      Text += "(Atk: " + System_Names(Attack_Systems) + ", Bldup: " + System_Name_Or_None(Buildup_System) + ")";
      break;
    case AI_Mode_Attack: Text += "(Atk: " + System_Names(Attack_Systems) + ")"; break;
    case AI_Mode_Secure_Holdings: Text += "(Secure: " + System_Name_Or_None(Secure_System) + ")"; break;
    case AI_Mode_Incursion: Text += "(DmgSys: " + System_Name_Or_None(Damage_System) + ")"; break;
    case AI_Mode_Prepare_For_Defense:
    case AI_Mode_Defend_Short_Term:
    case AI_Mode_Defend_Long_Term: Text += "(DefSys: " + System_Names(Defend_Systems) + ")"; break;
    default: break;
  }
}

void TAI_Mind::Get_Reason(std::string& Text) const { Text = Reason.empty() ? std::string() : "Reason: " + Reason; }

namespace {

// Warp jumps between systems as the jump count gives them (2 within a
// system, 3 to a neighbour, 999 unreachable), for every system at once: one
// walk over the warp network in place of a search per pair.
std::vector<int32_t> Jump_Counts(uint8_t System, bool Towards) {
  const int32_t N = System_List().Count();
  std::vector<int32_t> Count(static_cast<size_t>(N) + 1, Unreached_Jump_Count);
  if (System < 1 || System > N) return Count;
  std::vector<std::vector<uint8_t>> Next(static_cast<size_t>(N) + 1);
  for (int32_t S = 1; S <= N; ++S) {
    const TSystem* From = System_List().Get_System(S);
    for (int32_t W = 1; From && W <= From->Get_Warp_Point_Count(); ++W) {
      const uint8_t To = From->Get_Warp_Destination(W);
      if (To < 1 || To > N) continue;
      if (Towards) Next[To].push_back(static_cast<uint8_t>(S));
      else Next[static_cast<size_t>(S)].push_back(To);
    }
  }
  std::vector<uint8_t> Wave{System};
  Count[System] = 2;
  while (!Wave.empty()) {
    std::vector<uint8_t> Following;
    for (uint8_t S : Wave)
      for (uint8_t To : Next[S])
        if (Count[To] == Unreached_Jump_Count) {
          Count[To] = Count[S] + 1;
          Following.push_back(To);
        }
    Wave.swap(Following);
  }
  return Count;
}

bool Contains(const TbyteList& List, uint8_t Value) { return List.Index_Of(Value) >= 1; }

// What one step reads: the working lists, the strength map and the empire.
class TMind_Measures {
public:
  explicit TMind_Measures(TAI_Mind& Mind)
      : M(Mind), Own(Mind.Get_Player_Number()), L(AI_Working_Lists()), Empire(Mind.Get_Owner()) {
    if (L && L->Player != Own) L = nullptr;  // lists of another empire say nothing of this one
    Ministers = Empire ? Empire->Ministers.get() : nullptr;
    Politics = Empire ? Empire->Politics.get() : nullptr;
  }

  double Strength(uint8_t System, uint8_t Player) const {
    if (!L || System < 1 || System > L->AI_Strength_Map.size() || Player < 1 || Player > Max_Empires) return 0.0;
    return L->AI_Strength_Map[System - 1u][Player];
  }
  double Own_Strength(uint8_t System) const { return Strength(System, Own); }
  double Enemy_Strength(uint8_t System) const {
    if (System == 0 || !Politics) return 0.0;
    double Sum = 0.0;
    for (int32_t P = 1; P <= Max_Empires; ++P)
      if (P != Own && Politics->Is_Known_Empire(P) && Politics->Is_Enemy(P)) Sum += Strength(System, static_cast<uint8_t>(P));
    return Sum;
  }
  bool Is_Enemy(uint8_t Player) const { return Player != 0 && Politics && Politics->Is_Enemy(Player); }

  // Also refills the systems to defend, nearest and strongest sightings first.
  bool Enemy_In_Territory() {
    if (!L || L->AI_Enemy_Sightings.Count() == 0) return false;
    M.Defend_Systems.Clear();
    TWordList Order;
    for (int32_t I = 1; I <= L->AI_Enemy_Sightings.Count(); ++I) Order.Add(static_cast<uint16_t>(I));
    if (Order.Count() >= 2) Sort_Enemy_Locations_By(Own, L->AI_Enemy_Sightings, Order, true);
    const TAI_Settings* Settings = AI_Settings();
    const int32_t Most = Settings ? Settings->Maximum_Systems_To_Defend : TAI_Settings().Maximum_Systems_To_Defend;
    for (int32_t I = 1; I <= Order.Count(); ++I) {
      const uint8_t System = L->AI_Enemy_Sightings.Get_Entry(Order.Get(I))->System;
      if (System != 0 && !Contains(M.Defend_Systems, System) && M.Defend_Systems.Count() < Most)
        M.Defend_Systems.Add(System);
    }
    return true;
  }
  bool Enemy_Nearby() const { return L && L->AI_Enemy_Minefields.Count() > 0; }
  bool Unexplored_Systems_Remain() const { return L && L->AI_Claimed_Frontier.Count() > 0; }
  bool Disconnected() const {
    if (!Ministers || Ministers->AI_Colonisable_Count >= 11) return false;
    if (L && L->AI_Border_Systems.Count() > 0) return false;
    const uint8_t Home = Empire ? Empire->Home_System : 0;
    const std::vector<int32_t> Jumps = Jump_Counts(Home, false);
    int32_t Reached = 0;
    for (size_t S = 1; S < Jumps.size(); ++S)
      if (S != Home && Jumps[S] <= 998) ++Reached;
    return !(Reached > 0.6 * System_List().Count());
  }
  bool Met_Anyone() const { return Politics && Politics->Count_Known_Empires() > 0; }
  bool Attack_Wait_Over() const {
    if (M.Turns_Since_Attack == 0) return true;
    const TAI_Settings* Settings = AI_Settings();
    return M.Turns_Since_Attack > (Settings ? Settings->Get_Attack_Wait_Turns() : 0);
  }
  bool Choose_Attack_Targets() {
    if (M.Attack_Systems.Count() == 0 && L)
      for (int32_t I = 1; I <= L->AI_Enemy_Colony_Order.Count() && M.Attack_Systems.Count() < 3; ++I) {
        const TAI_Enemy_Location_Entry* E = L->AI_Enemy_Colonies.Get_Entry(L->AI_Enemy_Colony_Order.Get(I));
        if (E && Is_Enemy(E->Owner)) M.Attack_Systems.Add(E->System);
      }
    if (M.Attack_Systems.Count() == 0 || M.Buildup_System != 0) return false;
    const uint8_t Target = M.Attack_Systems.Get(1);
    const std::vector<int32_t> Jumps = Jump_Counts(Target, true);
    int32_t Best = Unreached_Jump_Count;
    for (int32_t S = 1; S <= System_List().Count(); ++S) {
      TSystem* System = System_List().Get_System(S);
      if (S == Target || !System || !System->Is_Claimed_By(Own)) continue;
      if (Jumps[static_cast<size_t>(S)] < Best) {
        Best = Jumps[static_cast<size_t>(S)];
        M.Buildup_System = static_cast<uint8_t>(S);
      }
    }
    return true;
  }
  bool Prune_Leaves_Nothing() {
    const double Limit = 5 * Own_Strength(M.Buildup_System);
    for (uint16_t I = M.Attack_Systems.Count(); I >= 1; --I)
      if (Enemy_Strength(M.Attack_Systems.Get(I)) > Limit) M.Attack_Systems.Delete(I);
    return M.Attack_Systems.Count() == 0;
  }
  bool Forces_Sufficient() const {
    if (M.Turns_In_Mode < 5) return true;
    double Enemy = 0.0, Ours = 0.0;
    for (uint16_t I = 1; I <= M.Attack_Systems.Count(); ++I) {
      const uint8_t Target = M.Attack_Systems.Get(I);
      Enemy += Enemy_Strength(Target);
      const std::vector<int32_t> Jumps = Jump_Counts(Target, false);
      for (size_t S = 1; S < Jumps.size(); ++S)
        if (Jumps[S] <= 4) Ours += Own_Strength(static_cast<uint8_t>(S));
    }
    return Enemy * 3 < Ours;
  }
  bool Target_Still_Enemy() const {
    if (!L) return false;
    for (int32_t I = 1; I <= L->AI_Enemy_Colony_Order.Count(); ++I) {
      const TAI_Enemy_Location_Entry* E = L->AI_Enemy_Colonies.Get_Entry(L->AI_Enemy_Colony_Order.Get(I));
      if (E && E->Owner != 0 && Contains(M.Attack_Systems, E->System) && Is_Enemy(E->Owner)) return true;
    }
    return false;
  }
  bool Forces_Ready() const {
    return M.Buildup_System != 0 && M.Attack_Systems.Count() > 0 &&
           Own_Strength(M.Buildup_System) > Enemy_Strength(M.Attack_Systems.Get(1));
  }
  bool All_Targets_Cleared() const {
    for (uint16_t I = 1; I <= M.Attack_Systems.Count(); ++I)
      if (Enemy_Strength(M.Attack_Systems.Get(I)) > 0) return false;
    return true;
  }
  bool System_Secured(uint8_t System) const {
    double Threat = 10;
    if (const TSystem* S = System_List().Get_System(System))
      for (int32_t W = 1; W <= S->Get_Warp_Point_Count(); ++W)
        Threat = std::max(Threat, Enemy_Strength(S->Get_Warp_Destination(W)));
    return Own_Strength(System) > Threat;
  }
  bool Damage_System_Too_Defended() const {
    double Largest = 0.0;
    for (int32_t S = 1; S <= System_List().Count(); ++S)
      Largest = std::max(Largest, Own_Strength(static_cast<uint8_t>(S)));
    return Enemy_Strength(M.Damage_System) > Largest / 2;
  }
  bool Enemy_Forces_Destroyed() const { return Enemy_Strength(M.Damage_System) < Own_Strength(M.Damage_System) / 2; }
  bool Too_Long() const { return M.Turns_In_Mode > 20; }

private:
  TAI_Mind& M;
  const uint8_t Own;
  const TAI_Working_Lists* L;
  const TEmpire* Empire;
  const TMinisters* Ministers = nullptr;
  const TEmpire_Politics* Politics = nullptr;
};

}  // namespace

void TAI_Mind::Step() {
  TMind_Measures Is(*this);
  uint8_t New_Mode = Mode;
  Reason.clear();
  auto Go = [&](uint8_t To, const char* Why) {
    New_Mode = To;
    Reason = Why;
  };
  auto Clear_All = [this] {
    Attack_Systems.Clear();
    Defend_Systems.Clear();
    Buildup_System = 0;
  };
  auto Clear_Targets = [this] {
    Secure_System = 0;
    Damage_System = 0;
    Turns_Since_Attack = 0;
  };
  // The resets of the three defensive modes and of Not Connected.
  auto Clear_For_Defense = [&] {
    Attack_Systems.Clear();
    Buildup_System = 0;
    Clear_Targets();
  };
  switch (Mode) {
    case AI_Mode_Exploration:
      Clear_All();
      Clear_Targets();
      if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      else if (Is.Disconnected()) Go(AI_Mode_Not_Connected, "Disconnected");
      else if (Is.Met_Anyone()) {
        if (Is.Enemy_Nearby()) Go(AI_Mode_Infrastructure, "Enemy Nearby");
        else if (!Is.Unexplored_Systems_Remain()) Go(AI_Mode_Infrastructure, "No Unexplored Systems");
      }
      break;
    case AI_Mode_Infrastructure:
      Clear_All();
      Secure_System = 0;
      Damage_System = 0;
      if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      else if (Is.Attack_Wait_Over() && Is.Choose_Attack_Targets()) Go(AI_Mode_Prepare_For_Attack, "System to Attack");
      else if (Is.Disconnected()) Go(AI_Mode_Not_Connected, "Disconnected");
      break;
    case AI_Mode_Prepare_For_Attack:
      Defend_Systems.Clear();
      Clear_Targets();
      if (Attack_Systems.Count() == 0) Go(AI_Mode_Infrastructure, "Attack System = 0");
      else if (Buildup_System == 0) Go(AI_Mode_Infrastructure, "Buildup System = 0");
      else if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      else if (Is.Prune_Leaves_Nothing()) Go(AI_Mode_Infrastructure, "Target System Cannot Be Conquered");
      else if (!Is.Forces_Sufficient()) Go(AI_Mode_Infrastructure, "No Ships to Continue Attack");
      else if (!Is.Target_Still_Enemy()) Go(AI_Mode_Infrastructure, "System not good to Attack");
      else if (Is.Forces_Ready()) Go(AI_Mode_Attack, "Forces Ready to Attack");
      else if (Is.Too_Long()) Go(AI_Mode_Infrastructure, "Preparing Too Long");
      break;
    case AI_Mode_Attack:
      Defend_Systems.Clear();
      Clear_Targets();
      if (Attack_Systems.Count() == 0) Go(AI_Mode_Infrastructure, "Attack System = 0");
      else if (Buildup_System == 0) Go(AI_Mode_Infrastructure, "Buildup System = 0");
      else if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      else if (Is.Prune_Leaves_Nothing()) {
        Turns_Since_Attack = 1;
        Go(AI_Mode_Infrastructure, "Target System Cannot Be Conquered");
      } else if (!Is.Forces_Sufficient()) Go(AI_Mode_Infrastructure, "No Ships to Continue Attack");
      else if (Is.All_Targets_Cleared()) {
        Secure_System = Attack_Systems.Get(1);
        Go(AI_Mode_Secure_Holdings, "Attack Systems Conquered");
      } else if (Is.Target_Still_Enemy()) {
        if (Is.Too_Long()) {
          Turns_Since_Attack = 1;
          Go(AI_Mode_Infrastructure, "Attacking Too Long");
        }
      } else Go(AI_Mode_Infrastructure, "System not good to Attack");
      break;
    case AI_Mode_Secure_Holdings:
      Clear_All();
      Damage_System = 0;
      Turns_Since_Attack = 0;
      if (Secure_System == 0) Go(AI_Mode_Infrastructure, "Secure System = 0");
      else if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      else if (Is.Enemy_Strength(Secure_System) != 0) {
        Attack_Systems.Add(Secure_System);
        Buildup_System = Secure_System;
        Go(AI_Mode_Attack, "Secure System Not Conquered");
      } else if (Is.System_Secured(Secure_System)) {
        Turns_Since_Attack = 1;
        Go(AI_Mode_Infrastructure, "System Secured");
      }
      break;
    case AI_Mode_Incursion:
      Clear_All();
      Secure_System = 0;
      Turns_Since_Attack = 0;
      if (Damage_System == 0) Go(AI_Mode_Infrastructure, "Damage System = 0");
      else if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      else if (Is.Damage_System_Too_Defended()) {
        Turns_Since_Attack = 1;
        Go(AI_Mode_Infrastructure, "Damage System To Well Defended");
      } else if (Is.Enemy_Forces_Destroyed()) {
        Turns_Since_Attack = 1;
        Go(AI_Mode_Infrastructure, "Enemy Forces Destroyed");
      }
      break;
    case AI_Mode_Prepare_For_Defense:
      Attack_Systems.Clear();
      Clear_Targets();
      if (Defend_Systems.Count() == 0) Go(AI_Mode_Infrastructure, "Defend System = 0");
      else if (Is.Enemy_In_Territory()) Go(AI_Mode_Defend_Short_Term, "Enemy in Territory");
      break;
    case AI_Mode_Defend_Short_Term:
      Clear_For_Defense();
      if (Is.Enemy_In_Territory()) break;
      if (Is.Enemy_Nearby()) Go(AI_Mode_Infrastructure, "No Enemy in Territory & Enemy Nearby");
      else if (Is.Unexplored_Systems_Remain()) Go(AI_Mode_Exploration, "No Enemy in Territory");
      else Go(AI_Mode_Infrastructure, "No Enemy in Territory & No Explored Systems");
      break;
    case AI_Mode_Defend_Long_Term:
      Clear_For_Defense();
      if (!Is.Enemy_In_Territory()) Go(AI_Mode_Infrastructure, "No Enemy in Territory");
      break;
    case AI_Mode_Not_Connected:
      Clear_For_Defense();
      if (!Is.Disconnected()) Go(AI_Mode_Infrastructure, "No longer Disconnected");
      break;
    default: break;
  }
  if (Turns_Since_Attack != 0) {
    ++Turns_Since_Attack;
    if (Turns_Since_Attack > 60000) Turns_Since_Attack = 1000;
  }
  ++Turns_In_Mode;
  if (Turns_In_Mode > 60000) Turns_In_Mode = 1000;
  if (New_Mode != Mode) Turns_In_Mode = 0;
  Mode = New_Mode;
}
