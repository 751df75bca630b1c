/*
 * Resolves, applies and reports intelligence projects. Execute_Intel_Project settles the target
 * first, through Draw_Target and Check_Intel_Target when it is left open, then runs the effect,
 * and only afterwards builds the log texts, because their symbols are filled from the effect's
 * result. An unresolved target or a failed effect ends the run early with an entry for the acting
 * empire alone. Targets, wordings and suspicion all come from random draws, so adding, removing or
 * reordering a draw changes what later ones yield. The remaining message functions only write log
 * entries and leave projects untouched.
 */
#include "turns/IntelProjectExecution.h"

#include <algorithm>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/MessageSymbols.h"
#include "foundation/IntelProjects.h"
#include "foundation/Lists.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutor.h"
#include "turns/EffectExecutorEmpire.h"

namespace {

// Each draw either returns or removes a candidate, so this cap matters only for lists longer than
// 1001 entries.
constexpr int32_t Target_Draws = 1001;
const std::string Minister = "Intelligence Minister: ";

// A drawn target (by name, so the order is the one the player's lists show).
struct TCandidate {
  // An object id, a tech area number or an empire number, depending on the target kind the list
  // was built for.
  int32_t Value;
  std::string Name;
};

std::string Object_Name(int32_t Id) {
  const TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Id));
  return Object ? Object->Get_Name() : std::string();
}

// Acting matters only for the other-empire kind, where the candidates are the empires it knows. A
// kind without a case gives an empty list, which Draw_Target turns into 0.
std::vector<TCandidate> Target_Candidates(uint8_t Kind, uint8_t Acting, uint8_t Target) {
  std::vector<TCandidate> List;
  switch (Kind) {
    case Effect_Target_Ship:
      for (TSpace_Object* Object : Space_Object_List().Objects())
        if (Object->Get_Object_Type() == Object_Type_Ship && !Object->Is_Unused() && Object->Get_Owner() == Target)
          List.push_back({Object->Id, Object->Get_Name()});
      break;
    case Effect_Target_Planet: {
      TWordList Ids;
      System_List().Get_Empire_Colonies(Target, Ids);
      for (int32_t I = 1; I <= Ids.Count(); ++I) List.push_back({Ids.Get(I), Object_Name(Ids.Get(I))});
      break;
    }
    case Effect_Target_Tech_Area:
      for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) List.push_back({Area, Tech_Areas[Area].Name});
      break;
    case Effect_Target_Other_Empire: {
      const TEmpire* Empire = Empires().In_Play(Acting);
      if (!Empire) break;
      TbyteList Known;
      Empire->Politics->Get_Known_Empires(Known);
      for (int32_t I = 1; I <= Known.Count(); ++I) {
        const uint8_t Player = Known.Get(static_cast<uint16_t>(I));
        const TEmpire* Other = Empires().In_Play(Player);
        // The project's own target empire is left out, since the effect needs a third party
        // besides it.
        if (Player != Target && Other) List.push_back({Player, Other->Get_Name()});
      }
      break;
    }
    default:
      break;
  }
  // A random position is used as an index into this list, so the order decides which target a
  // given roll picks. Being stable, the sort keeps candidates of equal name in the order they were
  // collected.
  std::stable_sort(List.begin(), List.end(), [](const TCandidate& A, const TCandidate& B) { return A.Name < B.Name; });
  return List;
}

// Draws without putting back: with three candidates, a refused position 2 is erased and the next
// roll is 1 to 2. Gives 0 when the list is empty or every candidate drawn was refused.
int32_t Draw_Target(uint8_t Effect_Type, uint8_t Kind, uint8_t Acting, uint8_t Target) {
  std::vector<TCandidate> List = Target_Candidates(Kind, Acting, Target);
  for (int32_t Draw = 1; Draw <= Target_Draws && !List.empty(); ++Draw) {
    const int32_t Position = Random_Range(1, static_cast<int32_t>(List.size()));
    const int32_t Candidate = List[static_cast<size_t>(Position - 1)].Value;
    if (Check_Intel_Target(Effect_Type, Candidate, Acting, Kind, Target)) return Candidate;
    List.erase(List.begin() + (Position - 1));
  }
  return 0;
}

TSpace_Object* Object_In_Use(int32_t Id) {
  // The range is tested before the cast to 16 bits, which would otherwise turn an id such as 65537
  // into 1.
  if (Id < 1 || Id > Max_Space_Objects) return nullptr;
  TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Id));
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

// An empire not in play counts as level 0 and so can never be ahead of another in
// Check_Intel_Target.
uint16_t Tech_Level_Of(uint8_t Player, int32_t Area) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire ? Empire->Research->Get_Tech_Level(Area) : 0;
}

void Log_Intel_Entry(uint8_t Player, const std::string& Title, const std::string& Text, uint16_t Project_Type) {
  TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  Empire->Log->Add_Entry(Player, 0, 0, Title, Text, 0, Project_Type, false, 0, Log_Category_Intel_Project,
                         Log_Group_Intelligence, 0, 0);
}

std::string One_Of(const std::string& A, const std::string& B, const std::string& C) {
  switch (Random_Range(1, 3)) {
    case 1: return A;
    case 2: return B;
    default: return C;
  }
}

// Entry Random (count) of a list kept 1-based in file order; empty when the
// list is.
std::string Drawn_Text(const std::vector<std::string>& Texts, int32_t Index) {
  // The index counts from 0. The bounds test also covers an empty list, and a text list shorter
  // than the title list that the index was drawn for.
  return Index >= 0 && Index < static_cast<int32_t>(Texts.size()) ? Texts[static_cast<size_t>(Index)] : "";
}

}  // namespace

bool Intel_Project_Needs_Target(uint16_t Project_Type) {
  const TIntel_Project* Type = Intel_Projects.Find(Project_Type);
  // An unknown project type counts as needing a target.
  return !Type || Type->Effect_Type != Effect_Intelligence_Defense;
}

bool Check_Intel_Target(uint8_t Effect_Type, int32_t Candidate, uint8_t Acting_Empire, uint8_t Target_Kind,
                        uint8_t Target_Empire) {
  // A tie is refused too: levels 5 against 5 offer nothing to steal, 6 against 5 does.
  if (Effect_Type == Effect_Research_Steal &&
      Tech_Level_Of(Target_Empire, Candidate) <= Tech_Level_Of(Acting_Empire, Candidate))
    return false;
  if (Target_Kind == Effect_Target_Ship || Target_Kind == Effect_Target_Planet) {
    const TSpace_Object* Object = Object_In_Use(Candidate);
    const TSystem* System = Object ? System_List().Get_System(Object->System) : nullptr;
    if (System) {
      const int32_t Chance = System->Inherent_Abilities.Get_System_Bad_Intel_Change();
      // The value works as a percentage: 30 refuses on rolls of 1 to 30, while 0 refuses nothing
      // because the lowest roll is 1.
      if (Chance != 100 && Chance >= Random_Range(1, 100)) return false;
    }
  }
  return true;
}

void Intel_No_Target_Text(uint8_t Effect_Type, std::string& Text) {
  Text = Effect_Type == Effect_Research_Steal ? "We were unable to find any worthwile technology."
                                              : "Our project failed.";
}

void Execute_Intel_Project(uint8_t Acting_Empire, const TIntel_Proj_Specific& Project) {
  const TIntel_Project* Type = Intel_Projects.Find(Project.Project);
  if (!Type) return;
  const uint8_t A = Acting_Empire;
  const uint8_t E = Type->Effect_Type;
  const uint8_t K = Effect_Target_Kind(E);
  const uint8_t T = Project.Target_Player;
  // Stays 0 unless the effect aims at another empire; both the effect and the message symbols
  // receive it.
  uint8_t O = 0;

  int32_t M = Project.Target;
  // Only a drawn target passes through Check_Intel_Target. One named by the project is merely
  // checked for existence below.
  if (M == Intel_Any_Target) M = Draw_Target(E, K, A, T);
  bool Object_Target = false;
  if (M > 0) {
    switch (K) {
      case Effect_Target_Ship:
      case Effect_Target_Planet:
        Object_Target = Object_In_Use(M) != nullptr;
        // Zero marks a target that no longer exists, so the project ends in the no-target report
        // below.
        if (!Object_Target) M = 0;
        break;
      case Effect_Target_Tech_Area:
        if (!Tech_Areas.Find(M)) M = 0;
        break;
      case Effect_Target_Other_Empire:
        if (M <= Empire_Count && Empires().In_Play(static_cast<uint8_t>(M)))
          O = static_cast<uint8_t>(M);
        else
          M = 0;
        break;
      default:
        break;
    }
  }
  // An effect on the empire itself needs nothing beyond Target_Player, so M may stay 0 for that
  // kind alone.
  if (K != Effect_Target_Empire && M <= 0) {
    std::string Text;
    Intel_No_Target_Text(E, Text);
    Log_Intel_Entry(A, Type->Name, Minister + Text, Project.Project);
    return;
  }

  TGeneral_Event_Result Result;
  Execute_Effect(E, A, T, Result, M, Type->Effect_Amount, O);
  if (Result.Failed) {
    Intel_Project_Failed_Message(A, Type->Name, Project.Project);
    return;
  }

  const uint8_t Victim_Category = E == Effect_Intelligence_Defense ? Intel_Defense_Victim_Category : Intel_Victim_Category;
  const uint8_t Victim = Result.Defended_Empire != 0 ? Result.Defended_Empire : T;

  std::string Source_Text = Drawn_Text(Type->Source_Messages, Random(static_cast<int32_t>(Type->Source_Messages.size())));
  // One index serves both lists, so that a title keeps its matching text. Without titles the
  // victim's title stays empty and the victim gets no entry.
  const int32_t Target_Index = Random(static_cast<int32_t>(Type->Target_Message_Titles.size()));
  std::string Victim_Title = Drawn_Text(Type->Target_Message_Titles, Target_Index);
  std::string Victim_Text = Drawn_Text(Type->Target_Messages, Target_Index);

  const auto Fill = [&](const std::string& Text) {
    return Replace_Message_Symbols(
        Text, Result.System, Result.Sector, A, T, O, Result.Design_Id, Result.Vehicle_Id, Result.Planet_Id,
        Result.Tech_Area, Result.Treaty, 0, Result.Facility_Id, 0, 0, Result.Amount_Text);
  };
  Source_Text = Minister + Fill(Source_Text);
  Victim_Title = Fill(Victim_Title);
  Victim_Text = Minister + Fill(Victim_Text);

  if (!Result.Report_Text.empty()) {
    // A rebellion report replaces the drawn text, while other reports are added after it.
    if (Result.Rebellion != 0)
      Source_Text = Minister + Result.Report_Text;
    else
      Source_Text += " " + Result.Report_Text;
  }
  // Replaces the text but not the title, so a type without titles still tells the victim nothing.
  if (!Result.Target_Text.empty()) Victim_Text = Minister + Result.Target_Text;

  uint8_t Suspect = 0;
  // One time in five the victim's text names the acting empire, and the entry carries its number;
  // otherwise Suspect stays 0.
  if (Random_Range(1, 5) == 1) {
    const TEmpire* Acting = Empires().In_Play(A);
    Victim_Text += " We suspect the " + (Acting ? Acting->Get_Name() : std::string()) + " of this " +
                   Random_Insult_Adjective() + " act.";
    Suspect = A;
  }

  // Settled from the target as it was before the effect ran, so an object the effect destroys
  // still gets a map link.
  const uint8_t Link_Kind = Object_Target ? Log_Link_Map : Log_Link_None;
  if (TEmpire* Acting = Empires().In_Play(A); Acting && !Source_Text.empty())
    Acting->Log->Add_Entry(A, Result.System, Result.Sector, Type->Name, Source_Text, Link_Kind, Project.Project, false,
                           0, Log_Category_Intel_Project, Log_Group_Intelligence, 0, 0);
  // A project aimed at no empire has no victim to tell.
  if (TEmpire* Suffered = Empires().In_Play(Victim); Suffered && !Victim_Title.empty())
    Suffered->Log->Add_Entry(T, Result.System, Result.Sector, Victim_Title, Victim_Text, Link_Kind, Project.Project,
                             true, Suspect, Victim_Category, Log_Group_Events, 0, 0);
}

// The wording is drawn before Log_Intel_Entry looks up the empire, so a random number is used even
// when nothing gets logged.
void Intel_Project_Failed_Message(uint8_t Empire, const std::string& Type_Name, uint16_t Project_Type) {
  Log_Intel_Entry(Empire, Type_Name,
                  Minister + One_Of("Unfortunately, our intelligence project has failed, sire.",
                                    "Our operatives came up lacking this time, sire.",
                                    "Our efforts have proved useless in this endeavor. We shall try harder, sire."),
                  Project_Type);
}

void Intel_Project_Defeated_Message(uint8_t Empire, const std::string& Type_Name, uint16_t Project_Type) {
  Log_Intel_Entry(
      Empire, Type_Name,
      Minister + One_Of("Our intelligence project has been defeated by enemy counter-measures, sire.",
                        "Our operatives could not breach their defenses, sire.",
                        "Our efforts have proved useless against their defenses. We shall try harder, sire."),
      Project_Type);
}

void Counter_Intelligence_Message(uint8_t Defending_Empire, uint8_t Attacking_Empire) {
  TEmpire* Defender = Empires().In_Play(Defending_Empire);
  // Leaves before One_Of, so no random number is used for a defender not in play. An attacker not
  // in play only leaves the name blank.
  if (!Defender) return;
  const TEmpire* Attacker = Empires().In_Play(Attacking_Empire);
  const std::string Name = Attacker ? Attacker->Get_Name() : std::string();
  const std::string Text =
      Minister + One_Of("Our counter-intelligence projects have defeated an attack by the " + Name + ", sire.",
                        "Our operatives were able to stop a sabotage attack by the " + Name + ", sire.",
                        "The intelligence efforts of the " + Name +
                            " have proved useless against our counter-intelligence projects, sire.");
  Defender->Log->Add_Entry(Defending_Empire, 0, 0, "Counter - Intelligence", Text, Log_Link_Intelligence, 950, false, 0,
                           Counter_Intelligence_Category, Log_Group_Intelligence, 0, 0);
}
