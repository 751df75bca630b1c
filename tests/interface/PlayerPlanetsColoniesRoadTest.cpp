// A player settles a planet and manages his colonies in a quick-start game
// of the shipped rules that `orq` shows in its real main window offscreen:
// F4's planets list in its "Colonizable" view sends the nearest idle colony
// ship to a picked planet, F12 ends turns until it is a colony, F5's
// colonies list shows it and sets its colony type, which a save and load
// keep, and scraps a facility type on every colony at once.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DlgColonies.h"
#include "dialogs/DlgPlanets.h"
#include "dialogs/DlgScrapAllFacilities.h"
#include "dialogs/DlgSelectMount.h"
#include "empires/PlanetOwner.h"
#include "foundation/Abilities.h"
#include "foundation/GameSettings.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/OrqHeader.h"
#include "interface/PlayerRoadDriving.h"

namespace {

using namespace Player_Road;

constexpr uint8_t Player = 1;
constexpr int32_t Colonize_Rock = 97;

// The player's ships that can settle rock planets.
std::vector<TSpace_Object*> Colony_Ships() {
  TWordList Found;
  Space_Object_List().Get_Empire_Order_Takers_With_Ability(Player, Found, Colonize_Rock);
  std::vector<TSpace_Object*> Ships;
  for (int32_t N = 1; N <= Found.Count(); ++N) Ships.push_back(Space_Object_List().Get_Object(Found.Get(N)));
  return Ships;
}

// The free rock planets the player knows and may settle.
std::vector<TSpace_Object*> Free_Rocks() {
  TWordList Known;
  System_List().Get_Detected_Planets(Player, true, Known);
  const TEmpire& Mine = *Empires().Get(Player);
  std::vector<TSpace_Object*> Rocks;
  for (TSpace_Object* Planet : Space_Object_List().Objects(Known))
    if (!Planet->Is_Colonized() && Planet->Get_Surface() == 1 &&
        Mine.Can_Colonize(1, static_cast<uint8_t>(Planet->Get_Atmosphere())))
      Rocks.push_back(Planet);
  return Rocks;
}

// The player's ship still has its Colonize order for the planet.
bool Bound_For(uint16_t Ship_Id, uint16_t Planet_Id) {
  TSpace_Object* Ship = Space_Object_List().Get_Object(Ship_Id);
  if (!Ship || Ship->Is_Unused() || !Ship->Is_Ship() || Ship->Get_Owner() != Player || !Ship->Get_Orders()) return false;
  for (int32_t N = 1; N <= Ship->Get_Orders()->Count(); ++N) {
    const TOrder& Order = *Ship->Get_Orders()->Get_Order(static_cast<uint16_t>(N));
    if (Order.Op == Order_Colonize && Order.Param_Word == Planet_Id) return true;
  }
  return false;
}

uint16_t Travel(const TSpace_Object& From, const TSpace_Object& To) {
  return System_List().Get_Travel_Distance(To.System, To.Sector, From.System, From.Sector, true, Player);
}

std::vector<uint16_t> Ids_Of(const TWordList& List) {
  std::vector<uint16_t> Ids;
  for (int32_t N = 1; N <= List.Count(); ++N) Ids.push_back(List.Get(N));
  return Ids;
}

// A click on the object's row of a pick list, scrolled to it; the list is
// closed when the object is not offered, so that the test fails, not hangs.
void Pick_Object(TDlg_Base_Selection_List& Picker, uint16_t Id) {
  const int32_t Row = Picker.Get_Items().Index_Of(Id) - 1;
  TOrqList& List = Picker.Get_List();
  if (Row >= 0) {
    List.Set_Top_Row(std::max(0, Row - 1));
    for (int32_t Y = 0; Y < List.Grid()->height(); ++Y)
      if (List.Row_At(20, Y) == Row) {
        Picker.List_Mouse_Down(TMouse_Button::Left, 20, Y + 2);
        return;
      }
  }
  ADD_FAILURE() << "object " << Id << " is not offered";
  Picker.close();
}

class Player_Planets_Colonies : public TQuick_Start_Game {
protected:
  // When the game asks for a new colony's type (its orders may be carried
  // out at once or at the end of the turn), the first type is chosen.
  void Answer_Colony_Type_Questions() {
    QObject::connect(&Type_Answerer, &QTimer::timeout, [this] {
      if (!Answering) return;
      if (TDlg_Colony_Type_Select* Types = Ui_Test::Showing<TDlg_Colony_Type_Select>()) {
        Pick_Row(*Types, 0);
        Types_Asked.push_back(Types->Get_Selected_Name());
        if (Types->isVisible()) Types->close();
      }
    });
    Type_Answerer.start(5);
  }

  // F12 until Done holds, at most Turns times.
  static void End_Turns_Until(TFrm_Tactical& Main, const std::function<bool()>& Done, int32_t Turns) {
    for (int32_t Turn = 0; Turn < Turns && !Done(); ++Turn) {
      const uint16_t Date = Game_Date;
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Game_Date, Date + 1) << "the turn did not end";
      ASSERT_EQ(Current_Player, Player);
    }
  }

  QTimer Type_Answerer;
  bool Answering = true;
  std::vector<std::string> Types_Asked;
  // A ship of the player met by a monster or a rival on its way fights
  // without him.
  TCombat_Answerer Combats;
};

TEST_F(Player_Planets_Colonies, APlanetIsSettledFromThePlanetsListAndItsColonyManagedFromTheColoniesList) {
  const std::string Game_File = Folder.Path() + "savegame/colonies.gam";
  File_Dialog_Test::TFile_Dialog_Answers Answers(Game_File);
  TMessage_Closer Messages;
  bool Finished = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_EQ(Current_Player, Player);
    TEmpire& Mine = *Empires().Get(Player);
    Mine.Options->Confirm_End_Turn = false;
    Answer_Colony_Type_Questions();
    TSpace_Object* Home = Homeworld(Player);
    ASSERT_NE(Home, nullptr);

    // The empire starts without colony ships: its own colony design is
    // built first at the homeworld.
    if (Colony_Ships().empty()) {
      const TVehicle_Design* Design = nullptr;
      for (int32_t N = 1; N <= Vehicle_Designs.Get_Count() && !Design; ++N) {
        const TVehicle_Design* D = Vehicle_Designs.Get_Design(N);
        if (D && D->Get_Owner() == Player && D->Is_Buildable() && D->Get_Abilities().Has_Ability(Colonize_Rock)) Design = D;
      }
      ASSERT_NE(Design, nullptr) << "the empire has no colony ship design";
      TConstruction_Queue& Queue = *Home->Get_Construction_Queue();
      Queue.Clear();
      std::string Refusal;
      Queue.Add_Item(Queue_Item_Vehicle, Design->Get_Id(), 1, Refusal);
      ASSERT_EQ(Queue.Get_Count(), 1) << Refusal;
      End_Turns_Until(Main, [] { return !Colony_Ships().empty(); }, 40);
      ASSERT_FALSE(Colony_Ships().empty()) << "no colony ship was built by " << Game_Date;
    }
    // The generated galaxy may hold no free rock in the home system: then
    // the galaxy is shown explored (scouting is not this road).
    if (Free_Rocks().empty())
      for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Set_Explored_By(Player, true);
    const std::vector<TSpace_Object*> Ships = Colony_Ships();
    const std::vector<TSpace_Object*> Rocks = Free_Rocks();
    ASSERT_FALSE(Rocks.empty());
    TSpace_Object* Target = Rocks.front();
    for (TSpace_Object* Rock : Rocks)
      if (Travel(*Ships.front(), *Rock) < Travel(*Ships.front(), *Target)) Target = Rock;
    const uint16_t Target_Id = Target->Id;
    uint16_t Nearest = 0;
    for (TSpace_Object* Ship : Ships)
      if (Nearest == 0 || Travel(*Ship, *Target) < Travel(*Space_Object_List().Get_Object(Nearest), *Target))
        Nearest = Ship->Id;

    // F4, "Colonizable", "Send Colony Ship", the planet picked.
    std::vector<uint16_t> Colonizable;
    uint16_t Sent = 0;
    Ui_Test::When_Showing<TDlg_Planets>([&](TDlg_Planets* Planets) {
      Press_Column_Row(*Planets, TDlg_Planets::Colonizable_View);
      Colonizable = Ids_Of(Planets->Get_Item_Ids());
      Ui_Test::When_Showing<TDlg_Select_Specific_Objects>(
          [Target_Id](TDlg_Select_Specific_Objects* Picker) { Pick_Object(*Picker, Target_Id); });
      Press_Column_Row(*Planets, TDlg_Planets::Send_Ship_Id);
      Sent = Planets->Get_Colonize_Target();
      if (Planets->isVisible()) Planets->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 3, 0);
    EXPECT_NE(std::find(Colonizable.begin(), Colonizable.end(), Target_Id), Colonizable.end());
    EXPECT_NE(std::find(Colonizable.begin(), Colonizable.end(), Home->Id), Colonizable.end());
    ASSERT_EQ(Sent, Nearest) << "the nearest idle colony ship goes";
    EXPECT_TRUE(Bound_For(Sent, Target_Id) || Target->Is_Colonized()) << "the ship has its Colonize order";

    // F12 until the planet is the player's colony (or the ship has lost
    // its way: then the road fails at once, and says so).
    End_Turns_Until(Main, [&] { return Target->Is_Colonized() || !Bound_For(Sent, Target_Id); }, 40);
    EXPECT_TRUE(Target->Is_Colonized() || Bound_For(Sent, Target_Id))
        << "the colony ship was lost or lost its orders by " << Game_Date;
    ASSERT_TRUE(Target->Is_Colonized()) << "not settled by " << Game_Date;
    EXPECT_EQ(Target->Get_Owner(), Player);

    // F5 lists it; "Set Colony Type" on it, the first type picked; the
    // "Value" view has the type column.
    std::vector<uint16_t> Colonies;
    std::string Picked_Type;
    int32_t View = 0;
    std::string Type_Caption;
    Answering = false;
    Ui_Test::When_Showing<TDlg_Colonies>([&](TDlg_Colonies* List) {
      Colonies = Ids_Of(List->Get_Item_Ids());
      Ui_Test::When_Showing<TDlg_Select_Specific_Objects>(
          [Target_Id](TDlg_Select_Specific_Objects* Picker) { Pick_Object(*Picker, Target_Id); });
      // the second type offered, another than the one given when it was founded
      Ui_Test::When_Showing<TDlg_Colony_Type_Select>([&Picked_Type](TDlg_Colony_Type_Select* Types) {
        Pick_Row(*Types, 1);
        Picked_Type = Types->Get_Selected_Name();
      });
      Press_Column_Row(*List, TDlg_Colonies::Set_Type_Id);
      Press_Column_Row(*List, TDlg_Colonies::Value_View);
      View = List->Get_View();
      Type_Caption = List->Get_Header().Get_Column_Caption(3);
      List->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 4, 0);
    Answering = true;
    EXPECT_NE(std::find(Colonies.begin(), Colonies.end(), Target_Id), Colonies.end());
    EXPECT_NE(std::find(Colonies.begin(), Colonies.end(), Home->Id), Colonies.end());
    ASSERT_FALSE(Picked_Type.empty());
    EXPECT_EQ(Types_Asked.size(), 1u) << "the new colony's type is asked for once";
    EXPECT_NE(Picked_Type, Types_Asked.empty() ? std::string() : Types_Asked.front());
    EXPECT_EQ(Target->Get_Planet_Owner()->Colony_Type, Picked_Type);
    EXPECT_EQ(View, TDlg_Colonies::Value_View);
    EXPECT_EQ(Type_Caption, "Type");

    // Saved and loaded: the type is kept.
    Main.Do_Command(Cmd_Save_Game, false);
    ASSERT_TRUE(File_Exists(Game_File));
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    Main.Do_Command(Cmd_Load_Game, false);
    TSpace_Object* Loaded = Space_Object_List().Get_Object(Target_Id);
    ASSERT_NE(Loaded, nullptr);
    ASSERT_NE(Loaded->Get_Planet_Owner(), nullptr);
    EXPECT_EQ(Loaded->Get_Planet_Owner()->Colony_Type, Picked_Type);

    // F5, "Scrap Facil Types": the first type that is no space yard goes
    // from every colony, its return added to the stored resources.
    TEmpire& Reloaded = *Empires().Get(Player);
    const int32_t Percent = Current_Game_Settings().Scrap_Facility_Percent_Returned;
    uint16_t Scrapped = 0;
    TResource_Amounts Return{0, 0, 0};
    TResource_Amounts Stored_Before{0, 0, 0};
    Ui_Test::When_Showing<TDlg_Colonies>([&](TDlg_Colonies* List) {
      Ui_Test::When_Showing<TDlg_Scrap_All_Facilities>([&](TDlg_Scrap_All_Facilities* Types) {
        for (int32_t Row = 1; Row <= Types->Get_Item_Ids().Count() && Scrapped == 0; ++Row) {
          const TFacility* Kind = Facility_Types.Find(Types->Get_Item_Ids().Get(Row));
          if (Kind && !Kind->Abilities.Has_Space_Yard()) {
            Scrapped = Kind->Id;
            Dialog_Test::Click_List_Row(Types->Get_Check_List(), Row - 1);
          }
        }
        Ui_Test::Press(&Types->Get_Buttons(), 20, 15);  // "OK"
        Ui_Test::Release(&Types->Get_Buttons(), 20, 15);
      });
      for (size_t Kind = 0; Kind < 3; ++Kind) Stored_Before[Kind] = Reloaded.Stored_Amounts[Kind + 1];
      Press_Column_Row(*List, TDlg_Colonies::Scrap_Types_Id);
      List->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    // What the colonies hold of each type, and what scrapping one returns.
    int32_t Held_Before = 0;
    std::vector<std::pair<uint16_t, int32_t>> Held;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (!X->Is_Unused() && X->Get_Owner() == Player && X->Get_Planet_Owner() && X->Get_Facilities())
        for (int32_t P = 1; P <= X->Get_Facilities()->Get_Count(); ++P)
          Held.push_back({X->Get_Facilities()->Get_Item(P)->Get_Facility_Id(), X->Get_Facilities()->Get_Item(P)->Get_Count()});
    Main.Key_To_Hotkey(VK_F1 + 4, 0);
    ASSERT_NE(Scrapped, 0) << "no facility type to scrap";
    const TFacility& Kind = *Facility_Types.Find(Scrapped);
    for (const auto& [Id, Count] : Held)
      if (Id == Scrapped) {
        Held_Before += Count;
        for (int32_t R = 1; R <= 3; ++R)
          Return[static_cast<size_t>(R - 1)] += Count * static_cast<int32_t>(std::lround(Kind.Cost.Get_Amount(R) * Percent / 100.0));
      }
    EXPECT_GT(Held_Before, 0);
    for (TSpace_Object* X : Space_Object_List().Objects()) {
      if (X->Is_Unused() || X->Get_Owner() != Player || !X->Get_Facilities()) continue;
      for (int32_t P = 1; P <= X->Get_Facilities()->Get_Count(); ++P)
        EXPECT_NE(X->Get_Facilities()->Get_Item(P)->Get_Facility_Id(), Scrapped) << X->Get_Name();
    }
    for (int32_t R = 1; R <= 3; ++R)
      EXPECT_EQ(Reloaded.Stored_Amounts[R], Stored_Before[static_cast<size_t>(R - 1)] + Return[static_cast<size_t>(R - 1)])
          << "resource " << R;
    Finished = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Finished);
}

}  // namespace
