/*
 * Holds the rule numbers of the game, the pixel layout of the main screen and the state of a
 * network session, and fills the rule numbers from settings.txt. Load_Game_Settings needs the path
 * settings and Game_Settings to exist; it hands the live object to a TGame_Settings_Loader, whose
 * Begin_Load sets the optional values and empties the lists before Read_Record goes through the
 * keys. The query methods then answer from those tables: the population and mood lookups give
 * percentages where 100 means no change, and the text methods turn the same percentages into
 * report lines. The layout does not come from settings.txt: it follows from the screen size alone,
 * with the picture folders taken from the path settings.
 */
#include "foundation/GameSettings.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "platform/Screen.h"

// Null until other code creates it. Load_Game_Settings refuses to run without it, while
// Current_Game_Settings falls back to a default instance.
std::unique_ptr<TGame_Settings> Game_Settings;

namespace {

// Layout positions are unsigned 16-bit.
uint16_t Position(int32_t Value) { return static_cast<uint16_t>(static_cast<uint32_t>(Value)); }

// Both coordinates go through Position, which keeps only the low 16 bits: -1 would become 65535.
// Callers therefore have to pass offsets that are not negative.
TLayout_Point Point(int32_t X, int32_t Y) { return TLayout_Point{Position(X), Position(Y)}; }

// "+10" or " -5": the sign column of the modifier lines.
std::string Signed_Percent_Text(int32_t Percent) {
  // Widened to 64 bits before the subtraction, since a percentage read from the file can be any
  // 32-bit number and one near the lower end would overflow when 100 is taken off.
  const int64_t Change = static_cast<int64_t>(Percent) - 100;
  // A negative change brings its own minus sign from to_string, so it gets a blank in front where
  // a gain gets the plus: 95 gives " -5" and 110 gives "+10". Exactly 100 would give "+0", but the
  // callers leave out that case before they get here.
  std::string Text = Percent < 100 ? " " : "+";
  Text += std::to_string(Change);
  return Text;
}

}  // namespace

// --- TGame_Settings -----------------------------------------------------------

TGame_Settings::TGame_Settings() { Set_Screen_Layout(Screen_Width(), Screen_Height()); }

// Fills every layout field for one of two fixed designs, chosen by width alone. It can be called
// again after a change of screen size, as each branch sets the same fields and none keeps its
// value from the other design.
void TGame_Settings::Set_Screen_Layout(int32_t Screen_Width, int32_t Screen_Height) {
  // A width of 800 still takes the small layout; 801 and up take the large one, even where the
  // screen is narrower than the 1024 pixels that design is drawn for.
  Small_Screen = Screen_Width < 801;
  Large_Screen = !Small_Screen;
  if (Small_Screen) {
    // The constructor also comes through here, possibly before the path settings exist. The
    // folders are then empty, and only another call made once the path settings are there fills
    // them.
    Screens_Folder = Path_Settings ? Path_Settings->Get_Screens_800_Folder() : std::string();
    Systems_Folder = Path_Settings ? Path_Settings->Get_Systems_800_Folder() : std::string();
    System_View_Width = 484;
    System_View_Height = 484;
    System_View_Left = 8;
    System_View_Top = 113;
    Galaxy_View_Width = 285;
    Galaxy_View_Height = 190;
    Galaxy_View_Left = 503;
    Galaxy_View_Top = 404;
    Object_Panel_Width = 290;
    Object_Panel_Height = 361;
    Object_Panel_Left = 499;
    Object_Panel_Top = 34;
    Command_Bar_Width = 485;
    Command_Bar_Height = 72;
    Command_Bar_Left = 11;
    Command_Bar_Top = 34;
    Status_Line_Width = 778;
    Status_Line_Height = 24;
    Status_Line_Left = 11;
    Status_Line_Top = 5;
    Frame_Top = Point(0, 0);
    Frame_Left = Point(0, 0);
    Frame_Right = Point(788, 0);
    Frame_Bottom = Point(0, 594);
    Frame_Middle = Point(490, 29);
    Frame_Top_Gal = Point(494, 395);
    Frame_Top_Sys = Point(0, 106);
    Frame_Top_Title = Point(0, 29);
    Frame_Right_Filler = Point(0, 0);
    // Cell size, margin and view size belong together: 13 cells of 36 plus a margin of 8 on both
    // sides make the 484 of System_View_Width. Change one of them and the others have to follow.
    Sector_Cell_Width = 36;
    Sector_Cell_Height = 36;
    System_View_Margin_X = 8;
    System_View_Margin_Y = 8;
    Galaxy_Map_Width = 272;
    Galaxy_Map_Height = 190;
    Galaxy_Map_Offset_X = 7;
    Galaxy_Map_Offset_Y = 0;
    Combat_Header_Title_X = 17;
    Combat_Header_Location_Label_X = 180;
    Combat_Header_Location_X = 240;
    Combat_Header_Turn_Label_X = 370;
    Combat_Header_Turn_X = 410;
    Combat_Header_Empires_Label_X = 430;
    Combat_Header_Picture_X = 485;
    // The small design sits at fixed positions in the top left corner and is not centred, so the
    // offsets worked out below must not touch it.
    return;
  }
  // A wide screen lower than 768 would give a negative offset, which wraps
  // in the unsigned layout fields and throws the frame off the screen: the
  // layout then stays at the top (and at the left).
  int32_t Dx = 0;
  // Both offsets stay 0 for widths from 801 to 1024, whatever the height; such a screen gets the
  // large design at its top left corner.
  int32_t Dy = 0;
  if (Screen_Width >= 1025) {
    // Centres a 1024 by 768 design on a larger screen. At 1280 by 1024 both offsets are 128, so
    // System_View_Left becomes 136 and System_View_Top 241; at 1280 by 720 the height would give
    // -24, which is held at 0.
    Dx = std::max<int32_t>(0, (Screen_Width - 1024) / 2);
    Dy = std::max<int32_t>(0, (Screen_Height - 768) / 2);
  }
  // From here on positions on the screen carry Dx or Dy, while widths, heights, margins and the
  // Combat_Header columns do not. A new position added without its offset would be right only on
  // screens where the offset is 0.
  Screens_Folder = Path_Settings ? Path_Settings->Get_Screens_1024_Folder() : std::string();
  Systems_Folder = Path_Settings ? Path_Settings->Get_Systems_1024_Folder() : std::string();
  System_View_Width = 652;
  System_View_Height = 652;
  System_View_Left = Position(Dx + 8);
  System_View_Top = Position(Dy + 113);
  Galaxy_View_Width = 342;
  Galaxy_View_Height = 284;
  Galaxy_View_Left = Position(Dx + 671);
  Galaxy_View_Top = Position(Dy + 479);
  Object_Panel_Width = 290;
  Object_Panel_Height = 361;
  Object_Panel_Left = Position(Dx + 667);
  Object_Panel_Top = Position(Dy + 109);
  Command_Bar_Width = 1002;
  Command_Bar_Height = 72;
  Command_Bar_Left = Position(Dx + 11);
  Command_Bar_Top = Position(Dy + 34);
  Status_Line_Width = 1002;
  Status_Line_Height = 24;
  Status_Line_Left = Position(Dx + 11);
  Status_Line_Top = Position(Dy + 5);
  Frame_Top = Point(Dx, Dy);
  Frame_Left = Point(Dx, Dy);
  Frame_Right = Point(Dx + 957, Dy);
  Frame_Bottom = Point(Dx, Dy + 760);
  Frame_Middle = Point(Dx + 655, Dy + 106);
  Frame_Top_Gal = Point(Dx + 662, Dy + 470);
  Frame_Top_Sys = Point(Dx, Dy + 106);
  Frame_Top_Title = Point(Dx, Dy + 29);
  Frame_Right_Filler = Point(Dx + 958, Dy + 107);
  // The same sum as in the small design: 13 cells of 50 plus a margin of 1 on both sides make the
  // 652 of System_View_Width.
  Sector_Cell_Width = 50;
  Sector_Cell_Height = 50;
  System_View_Margin_X = 1;
  System_View_Margin_Y = 1;
  Galaxy_Map_Width = 342;
  Galaxy_Map_Height = 235;
  Galaxy_Map_Offset_X = 0;
  Galaxy_Map_Offset_Y = 20;
  Combat_Header_Title_X = 17;
  Combat_Header_Location_Label_X = 200;
  Combat_Header_Location_X = 260;
  Combat_Header_Turn_Label_X = 410;
  Combat_Header_Turn_X = 450;
  Combat_Header_Empires_Label_X = 500;
  Combat_Header_Picture_X = 555;
}

// Takes the first entry, counted from 1, whose amount is at least Population, so each amount is
// the upper end of its level. This picks the closest level only if the file lists the amounts in
// rising order; nothing here sorts or checks them. The pointer leads into the table and is no
// longer valid once Read_Record fills it again.
const TPopulation_Modifier* TGame_Settings::Find_Population_Modifier(int32_t Population, int32_t& Number) const {
  for (int32_t K = 1; K <= Number_Of_Population_Modifiers; ++K) {
    const TPopulation_Modifier& Modifier = Population_Modifiers[static_cast<size_t>(K)];
    // The amount itself still belongs to the level: with amounts of 100 and 200, a population of
    // 100 finds entry 1 and 101 finds entry 2.
    if (Modifier.Population_Amount >= Population) {
      Number = K;
      return &Modifier;
    }
  }
  // A population above every amount, or an empty table, has no entry. The callers read the null as
  // "no modifier", so such a planet works at 100 percent and not at the rate of the last level.
  Number = 0;
  return nullptr;
}

// Number is only there to satisfy the lookup; the percentage comes from the entry found, or is 100
// when there is none.
int32_t TGame_Settings::Population_Production_Percent(int32_t Population) const {
  int32_t Number;
  const TPopulation_Modifier* Modifier = Find_Population_Modifier(Population, Number);
  return Modifier ? Modifier->Production_Modifier_Percent : 100;
}

// Uses the same level as Population_Production_Percent but its own column, so one population can
// have a changed construction rate and normal production.
int32_t TGame_Settings::Population_SY_Rate_Percent(int32_t Population) const {
  int32_t Number;
  const TPopulation_Modifier* Modifier = Find_Population_Modifier(Population, Number);
  return Modifier ? Modifier->SY_Rate_Modifier_Percent : 100;
}

// Appends to Lines without clearing it and returns how many lines it added, from 0 to 2, so a
// caller can gather several modifiers in one list. A percentage of 100 has no effect and gets no
// line.
int32_t TGame_Settings::Population_Modifier_Text(int32_t Population, std::vector<std::string>& Lines) const {
  int32_t Number;
  const TPopulation_Modifier* Modifier = Find_Population_Modifier(Population, Number);
  if (!Modifier) return 0;
  int32_t Level = 0;
  // The first level has no entry before it and is shown as starting at 0.
  if (Number > 1) {
    // The level starts just above the previous modifier's amount.
    const uint32_t Previous =
        static_cast<uint32_t>(Population_Modifiers[static_cast<size_t>(Number - 1)].Population_Amount);
    // With amounts of 100 and 200, a population of 150 finds entry 2 and the text names 101 as its
    // level. The search has already passed over the previous entry, so its amount is below
    // Population and adding 1 stays in range.
    Level = static_cast<int32_t>(Previous + 1u);
  }
  int32_t Added = 0;
  if (Modifier->Production_Modifier_Percent != 100) {
    Lines.push_back(Signed_Percent_Text(Modifier->Production_Modifier_Percent) + "% to production " +
                    "for population level of " + Population_Text(Level) + ".");
    ++Added;
  }
  if (Modifier->SY_Rate_Modifier_Percent != 100) {
    Lines.push_back(Signed_Percent_Text(Modifier->SY_Rate_Modifier_Percent) + "% to construction " +
                    "rate for population level of " + Population_Text(Level) + ".");
    ++Added;
  }
  return Added;
}

// Appends one line at most and returns the number added, like Population_Modifier_Text.
int32_t TGame_Settings::Happiness_Modifier_Text(int32_t Mood, std::vector<std::string>& Lines) const {
  // Moods count from 1 (riot) to 6 (jubilant), in the order Read_Record fills them. Any other
  // number counts as 100 and gives no line, which also keeps the index inside the table.
  const int32_t Modifier = (Mood >= 1 && Mood <= 6) ? Mood_Modifiers[static_cast<size_t>(Mood)] : 100;
  if (Modifier == 100) return 0;
  Lines.push_back(Signed_Percent_Text(Modifier) + "% to production " + "from population happiness.");
  return 1;
}

// Level has the codes 1 low, 2 medium and 3 high, and Neutral picks between two separate sets of
// limits. The limits come from settings.txt and nothing here checks that a minimum is below its
// maximum.
int32_t TGame_Settings::Roll_Computer_Player_Value(int32_t Level, bool Neutral) const {
  switch (Level) {
    case 1:
      return Neutral ? Random_Range(Minimum_Neutral_Player_Low_Setting, Maximum_Neutral_Player_Low_Setting)
                     : Random_Range(Minimum_Computer_Player_Low_Setting, Maximum_Computer_Player_Low_Setting);
    case 2:
      return Neutral ? Random_Range(Minimum_Neutral_Player_Medium_Setting, Maximum_Neutral_Player_Medium_Setting)
                     : Random_Range(Minimum_Computer_Player_Medium_Setting, Maximum_Computer_Player_Medium_Setting);
    case 3:
      return Neutral ? Random_Range(Minimum_Neutral_Player_High_Setting, Maximum_Neutral_Player_High_Setting)
                     : Random_Range(Minimum_Computer_Player_High_Setting, Maximum_Computer_Player_High_Setting);
    default:
      // An unknown level gives 0 without drawing a random number.
      return 0;
  }
}

// Clears only the fields of the player's side. The host's side has its own reset, so a program in
// both roles can end one and keep the other.
void TGame_Settings::Reset_Player_Session() {
  Player_State = 0;
  Player_Number = 0;
  Player_Source_Address.clear();
  Player_Host_Address.clear();
  Player_Name.clear();
  Player_Seated_Name.clear();
  Player_Chat.clear();
  Player_In_Game = false;
}

// Empties the four session lists together, so that none keeps entries of an earlier session beside
// fresh ones in the others. The saved turn's date and ids go back to 0 along with the flag that
// says they are known.
void TGame_Settings::Reset_Host_Session() {
  Host_State = 0;
  Session_Empire_Names.clear();
  Session_Player_Names.clear();
  Session_Addresses.clear();
  Session_Statuses.clear();
  Session_Game_File.clear();
  Session_Turn_Known = false;
  Session_Turn_Date = 0;
  Session_Turn_Game_Id = 0;
  Session_Turn_Id = 0;
  Host_Chat.clear();
  Host_Receives_Orders = false;
  Host_Relays_Chat = false;
  Resume_Host_Session = false;
}

// --- settings.txt ---------------------------------------------------------------

TGame_Settings_Loader::TGame_Settings_Loader(const std::string& File_Name, TGame_Settings& Settings)
    : TData_File_Loader(File_Name), Settings(Settings) {}

// Serves integer and boolean fields alike, the type of Field choosing the conversion at compile
// time. The definition stands in this source file, so only code here can instantiate it for a new
// type.
template <class T>
void TGame_Settings_Loader::Read_Value(const std::string& Key, T& Field, bool Optional) {
  std::string Value;
  // A key that is not found leaves Field as it was; this is what lets a value set beforehand serve
  // as the default.
  if (!(Optional ? Get_Optional_Field(Key, Value) : Get_Field(Key, Value))) return;
  if constexpr (std::is_same_v<T, bool>)
    Field = Text_To_Boolean(Value);
  else
    Field = static_cast<T>(static_cast<uint32_t>(Text_To_Integer(Value)));
}

// Gives 0 when the key is not found, so the caller's loop over the entries simply does not run.
// Optional decides which of the two lookups is used for the key.
int32_t TGame_Settings_Loader::Read_Family_Count(const std::string& Key, bool Optional) {
  std::string Value;
  const bool Found = Optional ? Get_Optional_Field(Key, Value) : Get_Field(Key, Value);
  if (!Found) return 0;
  const int32_t Count = Text_To_Integer(Value);
  // The count sizes a table and a loop over the file's keys.
  if (Count < 0 || Count > Max_Settings_Family_Count) {
    // A count out of range is reported and the whole family dropped, not cut down to the limit. A
    // negative count must not get through either: cast to size_t it would ask for an enormous
    // table.
    Report_Unknown_Value(Value, Key);
    return 0;
  }
  return Count;
}

// Appends to List and does not clear it, so it relies on Begin_Load having emptied the list;
// otherwise a second load would double the entries.
void TGame_Settings_Loader::Read_Text_Family(const std::string& Count_Key, int32_t& Count, const std::string& Entry_Key,
                                             std::vector<std::string>& List) {
  Count = Read_Family_Count(Count_Key, false);
  for (int32_t N = 1; N <= Count; ++N) {
    std::string Value;
    Get_Field(Entry_Key + std::to_string(N), Value);
    // Pushed whether or not the key was found, so that List grows by exactly Count and entry N
    // lands at index N - 1. Code that goes by Count can then index the list without running past
    // its end.
    List.push_back(Value);
  }
}

// Unlike Read_Text_Family, this skips an entry that has neither key. The list can be shorter than
// the count in the file and a song's index need not match its number, so use the size of the list.
void TGame_Settings_Loader::Read_Song_Family(const std::string& Count_Key, const std::string& Entry_Key,
                                             std::vector<std::string>& List) {
  const int32_t Count = Read_Family_Count(Count_Key, true);
  for (int32_t N = 1; N <= Count; ++N) {
    const std::string Entry = Entry_Key + std::to_string(N);
    std::string Value;
    // The file name wins when an entry has both keys; the track number is looked at only when
    // there is no file name.
    if (Get_Optional_Field(Entry + " Filename", Value)) {
      List.push_back(Value);
    } else if (Get_Optional_Field(Entry + " Track", Value)) {
      // Track 3 is the file "... Track 02.mp3".
      const int64_t Track = static_cast<int64_t>(Text_To_Integer(Value)) - 1;
      // The precision of 2 pads to at least two digits and does not cut longer numbers: track 12
      // gives "11" and track 101 gives "100". The buffer has room for any 64-bit number.
      char Number[32];
      std::snprintf(Number, sizeof Number, "%.2lld", static_cast<long long>(Track));
      List.push_back(std::string("Korvane - Track ") + Number + ".mp3");
    }
  }
}

// Has to run before Read_Record. The plain values are those for the keys Read_Record treats as
// optional, so a file without them gives these and not what an earlier load left. The lists are
// emptied because the family readers only append.
void TGame_Settings_Loader::Begin_Load() {
  TGame_Settings& S = Settings;
  S.Maximum_Planet_Percent_Value = 250;
  S.Minimum_Planet_Percent_Value = 0;
  S.Maximum_Planet_Resource_Value = 999000000;
  S.Minimum_Planet_Resource_Value = 0;
  S.Bases_Can_Join_Fleets = false;
  S.No_Retrofit_Adding_Of_Spaceyards = true;
  S.No_Retrofit_Adding_Of_Colony_Module = true;
  S.Seeker_Combat_Defense_Modifier = 40;
  S.Planet_Combat_Offense_Modifier = 30;
  S.Planet_Combat_Defense_Modifier = -200;
  S.Quick_Start_Styles.clear();
  S.Intro_Songs.clear();
  S.Background_Songs.clear();
  S.Combat_Songs.clear();
  S.Finale_Lose_Pictures.clear();
  S.Finale_Human_Dead_Pictures.clear();
  S.Finale_Victory_Pictures.clear();
}

// Reads straight into the live settings, key by key. Values are stored as the file gives them
// except where a limit is applied below, so code that uses them has to cope with zero or negative
// numbers.
void TGame_Settings_Loader::Read_Record(int32_t) {
  TGame_Settings& S = Settings;
  Read_Integer("Maximum Number Of Systems", S.Maximum_Number_Of_Systems);
  Read_Integer("Minimum Empire Minerals Generation", S.Minimum_Empire_Minerals_Generation);
  Read_Integer("Minimum Empire Organics Generation", S.Minimum_Empire_Organics_Generation);
  Read_Integer("Minimum Empire Radioactives Generation", S.Minimum_Empire_Radioactives_Generation);
  Read_Integer("Minimum Empire Point Storage", S.Minimum_Empire_Point_Storage);
  Read_Integer("Scrap Facility Percent Returned", S.Scrap_Facility_Percent_Returned);
  Read_Integer("Scrap Unit Percent Returned", S.Scrap_Unit_Percent_Returned);
  Read_Integer("Scrap Ship Percent Returned", S.Scrap_Ship_Percent_Returned);
  Read_Integer("UnMothball Ship Percent Cost", S.UnMothball_Ship_Percent_Cost);
  Read_Integer("Maximum Trade Percentage", S.Maximum_Trade_Percentage);
  Read_Integer("Treaty Subjugated Resource Percentage", S.Treaty_Subjugated_Resource_Percentage);
  Read_Integer("Treaty Protectorate Resource Percentage", S.Treaty_Protectorate_Resource_Percentage);
  Read_Integer("Planet Value Low Percent", S.Planet_Value_Low_Percent);
  Read_Integer("Planet Value High Percent", S.Planet_Value_High_Percent);
  Read_Integer("Planet Value Low Resources", S.Planet_Value_Low_Resources);
  Read_Integer("Planet Value High Resources", S.Planet_Value_High_Resources);
  Read_Integer("Asteroids Value Low Percent", S.Asteroids_Value_Low_Percent);
  Read_Integer("Asteroids Value High Percent", S.Asteroids_Value_High_Percent);
  Read_Integer("Asteroids Value Low Resources", S.Asteroids_Value_Low_Resources);
  Read_Integer("Asteroids Value High Resources", S.Asteroids_Value_High_Resources);
  Read_Integer("Plr Planet Value Low Percent", S.Plr_Planet_Value_Low_Percent);
  Read_Integer("Plr Planet Value Medium Percent", S.Plr_Planet_Value_Medium_Percent);
  Read_Integer("Plr Planet Value High Percent", S.Plr_Planet_Value_High_Percent);
  Read_Integer("Plr Planet Value Low Resources", S.Plr_Planet_Value_Low_Resources);
  Read_Integer("Plr Planet Value Medium Resources", S.Plr_Planet_Value_Medium_Resources);
  Read_Integer("Plr Planet Value High Resources", S.Plr_Planet_Value_High_Resources);
  Read_Integer("Upgrade Facility Cost Percent", S.Upgrade_Facility_Cost_Percent);
  Read_Integer("Event Percent Chance Low", S.Event_Percent_Chance_Low);
  Read_Integer("Event Percent Chance Medium", S.Event_Percent_Chance_Medium);
  Read_Integer("Event Percent Chance High", S.Event_Percent_Chance_High);
  Read_Integer("Maintenance Cost Amt Per Dead", S.Maintenance_Cost_Amt_Per_Dead);
  Read_Integer("Empire Starting Percent Maint Cost", S.Empire_Starting_Percent_Maint_Cost);
  Read_Integer("Empire Starting Percent Reproduction", S.Empire_Starting_Percent_Reproduction);
  Read_Integer("Combat Fighter Group Amount", S.Combat_Fighter_Group_Amount);
  Read_Integer("Combat Mine Group Amount", S.Combat_Mine_Group_Amount);
  Read_Integer("Combat Satellite Group Amount", S.Combat_Satellite_Group_Amount);
  Read_Integer("Empire Base Planet Mineral Usage Rate", S.Empire_Base_Planet_Mineral_Usage_Rate);
  Read_Integer("Empire Base Planet Organic Usage Rate", S.Empire_Base_Planet_Organic_Usage_Rate);
  Read_Integer("Empire Base Planet Radioactive Usage Rate", S.Empire_Base_Planet_Radioactive_Usage_Rate);
  Read_Integer("Defending Units Per Population", S.Defending_Units_Per_Population);
  Read_Integer("Population Defender Attack Strength", S.Population_Defender_Attack_Strength);
  Read_Integer("Population Defender Hit Points", S.Population_Defender_Hit_Points);
  Read_Integer("Automatic Colonization Population", S.Automatic_Colonization_Population);
  Read_Integer("Planet Value Percent Loss After Owner Death", S.Planet_Value_Percent_Loss_After_Owner_Death);
  Read_Integer("Retrofit Cost Percent For Comps", S.Retrofit_Cost_Percent_For_Comps);
  Read_Integer("Retrofit Cost Percent For Comp Removal", S.Retrofit_Cost_Percent_For_Comp_Removal);
  Read_Integer("Retrofit Max Percent Difference in Cost", S.Retrofit_Max_Percent_Difference_In_Cost);
  Read_Integer("Maximum Emergency Build Turns", S.Maximum_Emergency_Build_Turns);
  // Caps the value at 200 right after reading it; there is no lower limit.
  if (S.Maximum_Emergency_Build_Turns > 200) S.Maximum_Emergency_Build_Turns = 200;
  Read_Integer("Construction Queue Emergency Build Rate Percent", S.Construction_Queue_Emergency_Build_Rate_Percent);
  Read_Integer("Construction Queue Slow Build Rate Percent", S.Construction_Queue_Slow_Build_Rate_Percent);
  Read_Integer("Damage Points To Kill One Population", S.Damage_Points_To_Kill_One_Population);
  Read_Integer("Population Required to Operate One Facility", S.Population_Required_To_Operate_One_Facility);

  S.Number_Of_Population_Modifiers = Read_Family_Count("Number Of Population Modifiers", false);
  // One element more than the count, because entries are numbered from 1 and element 0 stays
  // unused: 3 modifiers make a table of 4. Assigning fresh elements also keeps an entry with a
  // missing key from showing numbers of an earlier load. Table and count have to change together,
  // as Find_Population_Modifier runs up to the count.
  S.Population_Modifiers.assign(static_cast<size_t>(S.Number_Of_Population_Modifiers) + 1, TPopulation_Modifier());
  for (int32_t N = 1; N <= S.Number_Of_Population_Modifiers; ++N) {
    TPopulation_Modifier& Modifier = S.Population_Modifiers[static_cast<size_t>(N)];
    const std::string Entry = "Pop Modifier " + std::to_string(N);
    Read_Integer(Entry + " Population Amount", Modifier.Population_Amount);
    Read_Integer(Entry + " Production Modifier Percent", Modifier.Production_Modifier_Percent);
    Read_Integer(Entry + " SY Rate Modifier Percent", Modifier.SY_Rate_Modifier_Percent);
  }

  for (int32_t C = 1; C <= 15; ++C) {
    TCharacteristic_Limits& Limits = S.Characteristic_Limits[static_cast<size_t>(C)];
    // The characteristic's name is part of the key in the file, so renaming a characteristic in
    // the program also changes the key looked for here.
    const std::string Entry = "Characteristic " + Racial_Characteristic_Name(C);
    Read_Integer(Entry + " Max Pct", Limits.Max_Pct);
    Read_Integer(Entry + " Min Pct", Limits.Min_Pct);
    Read_Integer(Entry + " Pct Cost", Limits.Pct_Cost);
    Read_Integer(Entry + " Threshold", Limits.Threshold);
    // The double h belongs to the key in the file, as in the next line, while the plain threshold
    // above is spelled with one. Making the spellings agree would stop the keys from being found.
    Read_Integer(Entry + " Threshhold Pct Cost Pos", Limits.Threshold_Pct_Cost_Pos);
    Read_Integer(Entry + " Threshhold Pct Cost Neg", Limits.Threshold_Pct_Cost_Neg);
  }

  // The index is the mood number that Happiness_Modifier_Text takes; element 0 is not filled.
  // Reordering these would attach the percentages to the wrong moods.
  Read_Integer("Mood Riot Modifier", S.Mood_Modifiers[1]);
  Read_Integer("Mood Angry Modifier", S.Mood_Modifiers[2]);
  Read_Integer("Mood Unhappy Modifier", S.Mood_Modifiers[3]);
  Read_Integer("Mood Indifferent Modifier", S.Mood_Modifiers[4]);
  Read_Integer("Mood Happy Modifier", S.Mood_Modifiers[5]);
  Read_Integer("Mood Jubilant Modifier", S.Mood_Modifiers[6]);

  Read_Text_Family("Number Of Quick Start Styles", S.Number_Of_Quick_Start_Styles, "Quick Start Style ",
                   S.Quick_Start_Styles);
  Read_Integer("Supply Amount for Low Supply Warning", S.Supply_Amount_For_Low_Supply_Warning);
  Read_Integer("Combat Base To Hit Value", S.Combat_Base_To_Hit_Value);
  Read_Integer("Combat To Hit Modifier Per Square Distance", S.Combat_To_Hit_Modifier_Per_Square_Distance);
  Read_Text_Family("Num Finale Lose Pictures", S.Num_Finale_Lose_Pictures, "Finale Lose Picture ",
                   S.Finale_Lose_Pictures);
  Read_Text_Family("Num Finale Human Dead Pictures", S.Num_Finale_Human_Dead_Pictures, "Finale Human Dead Picture ",
                   S.Finale_Human_Dead_Pictures);
  Read_Text_Family("Num Finale Victory Pictures", S.Num_Finale_Victory_Pictures, "Finale Victory Picture ",
                   S.Finale_Victory_Pictures);
  Read_Integer("Intelligence Defense Modifier Percent", S.Intelligence_Defense_Modifier_Percent);
  Read_Integer("Ground Combat Damage Modifier Percent", S.Ground_Combat_Damage_Modifier_Percent);
  Read_Integer("Number Of Space Combat Turns", S.Number_Of_Space_Combat_Turns);
  Read_Integer("Number Of Ground Combat Turns", S.Number_Of_Ground_Combat_Turns);
  Read_Integer("Ram Ship Source Modifier Percent", S.Ram_Ship_Source_Modifier_Percent);
  Read_Integer("Ram Ship Target Modifier Percent", S.Ram_Ship_Target_Modifier_Percent);
  Read_Integer("AI Mega Evil Empire Threshold Score Thousands", S.AI_Mega_Evil_Empire_Threshold_Score_Thousands);
  Read_Integer("AI Human Mega Evil Empire Score Percent", S.AI_Human_Mega_Evil_Empire_Score_Percent);
  Read_Integer("AI Computer Mega Evil Empire Score Percent", S.AI_Computer_Mega_Evil_Empire_Score_Percent);
  Read_Integer("Home System Percentage Value With No Spaceport", S.Home_System_Percentage_Value_With_No_Spaceport);

  // Ten groups at most; a larger count reads only the first ten.
  {
    std::string Value;
    // Set to 0 first, so that a missing or negative count leaves no groups and the loop below does
    // not run on the count of an earlier load.
    S.Random_Player_Personality_Groups = 0;
    if (Get_Field("Random Player Personality Groups", Value)) {
      // A count of 12 is stored as 10 without a report, while -1 is reported and leaves 0. This is
      // milder than Read_Family_Count, which drops a family whose count is too large.
      const int32_t Count = Text_To_Integer(Value);
      if (Count < 0)
        Report_Unknown_Value(Value, "Random Player Personality Groups");
      else
        S.Random_Player_Personality_Groups = Count > 10 ? 10 : Count;
    }
    // Groups count from 1, so with ten of them the last percentage goes to index 10 of the table.
    for (int32_t N = 1; N <= S.Random_Player_Personality_Groups; ++N)
      Read_Integer("Random Player Personality Group " + std::to_string(N) + " Percent",
                   S.Random_Player_Personality_Group_Percent[static_cast<size_t>(N)]);
  }

  Read_Integer("Captured Ship Additional Reload Combat Turns", S.Captured_Ship_Additional_Reload_Combat_Turns);
  Read_Integer("Created Storm Maximum Obscuration Level", S.Created_Storm_Maximum_Obscuration_Level);
  Read_Integer("Created Storm Maximum Turbulence Damage", S.Created_Storm_Maximum_Turbulence_Damage);
  Read_Integer("Created Storm Maximum Shield Disruption", S.Created_Storm_Maximum_Shield_Disruption);
  Read_Integer("Maximum Mines Per Player Per Sector", S.Maximum_Mines_Per_Player_Per_Sector);
  Read_Integer("Maximum Satellites Per Player Per Sector", S.Maximum_Satellites_Per_Player_Per_Sector);
  Read_Integer("Default Number Of Units Per Player", S.Default_Number_Of_Units_Per_Player);
  Read_Integer("Default Number Of Ships Per Player", S.Default_Number_Of_Ships_Per_Player);
  Read_Integer("Maximum Population For Abandon Planet Order", S.Maximum_Population_For_Abandon_Planet_Order);
  Read_Integer("System Ship Movement Delay Milliseconds", S.System_Ship_Movement_Delay_Milliseconds);
  Read_Integer("Drone Supply Usage Per Turn", S.Drone_Supply_Usage_Per_Turn);
  Read_Integer("Population Mass", S.Population_Mass);
  Read_Integer("Reproduction Check Frequency", S.Reproduction_Check_Frequency);
  Read_Integer("Fighter Supply Usage Per Turn", S.Fighter_Supply_Usage_Per_Turn);
  Read_Integer("Minimum Computer Player Low Setting", S.Minimum_Computer_Player_Low_Setting);
  Read_Integer("Maximum Computer Player Low Setting", S.Maximum_Computer_Player_Low_Setting);
  Read_Integer("Minimum Computer Player Medium Setting", S.Minimum_Computer_Player_Medium_Setting);
  Read_Integer("Maximum Computer Player Medium Setting", S.Maximum_Computer_Player_Medium_Setting);
  Read_Integer("Minimum Computer Player High Setting", S.Minimum_Computer_Player_High_Setting);
  Read_Integer("Maximum Computer Player High Setting", S.Maximum_Computer_Player_High_Setting);
  Read_Integer("Minimum Neutral Player Low Setting", S.Minimum_Neutral_Player_Low_Setting);
  Read_Integer("Maximum Neutral Player Low Setting", S.Maximum_Neutral_Player_Low_Setting);
  Read_Integer("Minimum Neutral Player Medium Setting", S.Minimum_Neutral_Player_Medium_Setting);
  Read_Integer("Maximum Neutral Player Medium Setting", S.Maximum_Neutral_Player_Medium_Setting);
  Read_Integer("Minimum Neutral Player High Setting", S.Minimum_Neutral_Player_High_Setting);
  Read_Integer("Maximum Neutral Player High Setting", S.Maximum_Neutral_Player_High_Setting);

  Read_Flag("Allow CD Music", S.Allow_CD_Music);
  Read_Flag("Use Old Log Political Message Display", S.Use_Old_Log_Political_Message_Display);
  Read_Flag("Remote Mining Decreases Asteroid Value", S.Remote_Mining_Decreases_Asteroid_Value);
  Read_Flag("Simultaneous Games Show Strategic Combat", S.Simultaneous_Games_Show_Strategic_Combat);
  Read_Flag("Allow Export of Weapon And Component Data", S.Allow_Export_Of_Weapon_And_Component_Data);
  Read_Flag("Create Log Text Files for Players", S.Create_Log_Text_Files_For_Players);
  Read_Flag("Create Log Text File for Game", S.Create_Log_Text_File_For_Game);
  Read_Flag("AI Uses Mega Evil Empire", S.AI_Uses_Mega_Evil_Empire);
  Read_Flag("Create Combat Replay", S.Create_Combat_Replay);
  Read_Flag("Drones Can Be Hit By Mines", S.Drones_Can_Be_Hit_By_Mines);
  Read_Flag("Fighters Can Be Hit By Mines", S.Fighters_Can_Be_Hit_By_Mines);

  // These go through the optional readers; their defaults are set in Begin_Load. A new optional
  // key needs its default there as well, or a second load could keep a value from the first.
  Read_Optional_Integer("Maximum Planet Percent Value", S.Maximum_Planet_Percent_Value);
  Read_Optional_Integer("Minimum Planet Percent Value", S.Minimum_Planet_Percent_Value);
  Read_Optional_Integer("Maximum Planet Resource Value", S.Maximum_Planet_Resource_Value);
  Read_Optional_Integer("Minimum Planet Resource Value", S.Minimum_Planet_Resource_Value);
  Read_Optional_Flag("Bases Can Join Fleets", S.Bases_Can_Join_Fleets);
  Read_Optional_Flag("No Retrofit Adding Of Spaceyards", S.No_Retrofit_Adding_Of_Spaceyards);
  Read_Optional_Flag("No Retrofit Adding Of Colony Module", S.No_Retrofit_Adding_Of_Colony_Module);
  Read_Optional_Integer("Seeker Combat Defense Modifier", S.Seeker_Combat_Defense_Modifier);
  Read_Optional_Integer("Planet Combat Offense Modifier", S.Planet_Combat_Offense_Modifier);
  Read_Optional_Integer("Planet Combat Defense Modifier", S.Planet_Combat_Defense_Modifier);

  // The three song lists may be missing from the file altogether, which leaves them empty.
  Read_Song_Family("Num Intro Songs", "Intro Song ", S.Intro_Songs);
  Read_Song_Family("Num Background Songs", "Background Song ", S.Background_Songs);
  Read_Song_Family("Num Combat Songs", "Combat Song ", S.Combat_Songs);
  // The master password new games start with lives here, not in the program.
  std::string Master;
  // Set on every load, also when the key is missing, so a file without it brings back the built-in
  // text and does not keep the one from an earlier load. Game options take the default as it is
  // when they are made, so the settings have to be loaded before them for the file's value to
  // count.
  Set_Default_Master_Password(Get_Optional_Field("Default Master Password", Master) ? Master
                                                                                   : std::string(Default_Master_Password_Text));
}

// Raises Exception when either object is missing, as that is a wrong order at start-up and not an
// error in the data file. Otherwise the result is that of Load_Data_File.
bool Load_Game_Settings() {
  if (!Path_Settings || !Game_Settings) throw Exception("Load_Game_Settings: path settings or game settings missing");
  std::string Path = Path_Settings->Get_Settings_File();
  Path_Settings->Resolve_File(Path);
  // The loader keeps a reference and writes into the live object as it reads, with no copy to fall
  // back on: after a load that fails, some fields may already hold new values.
  TGame_Settings_Loader Loader(Path, *Game_Settings);
  return Load_Data_File(Loader, "Game Settings Data File Errors: ");
}

// Lets code read settings before Game_Settings exists, or without it, as the result always refers
// to an object. Fetch it anew when needed: a reference taken early goes on pointing at the
// defaults after the real settings are created.
const TGame_Settings& Current_Game_Settings() {
  if (Game_Settings) return *Game_Settings;
  // Built once, on the first call without Game_Settings, and never loaded from settings.txt. Its
  // layout and folders stay as the screen and the path settings were at that moment.
  static const TGame_Settings Defaults;
  return Defaults;
}
