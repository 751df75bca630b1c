/*
 * Keeps the state of one empire and the table that owns the empires by player number. A TEmpire
 * holds its plain fields itself and hands research, politics, log, fleets and the like to part
 * objects it creates in its constructor, most of which get a pointer back to it. Saving, loading
 * and copying walk the fields and then the parts; the read and write sequences must stay in step,
 * as the stream carries no field names. TEmpire_Array gives an empire its number only after
 * construction, and code that deals with rivals reaches them through Empires(), testing each slot
 * for null.
 */
#include "empires/Empire.h"

#include <sodium.h>

#include <algorithm>

#include "ai/Ministers.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/Fleets.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"

namespace {

// Lines of a generated password: lower-case letters and digits.
constexpr int32_t Generated_Password_Length = 10;
// Read_Body skips exactly this many bytes in files older than 0.26. A different number would shift
// every later field of the record.
constexpr int32_t Repair_Priority_Bytes_Before_0_26 = 9;

// The caller adds in 64 bits, so the sum cannot overflow before it is cut to Max_Race_Points.
int32_t Capped_Race_Points(int64_t Sum) { return static_cast<int32_t>(std::min<int64_t>(Sum, Max_Race_Points)); }

std::string Generate_Password() {
  static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // sodium_init returns 0 the first time and 1 when the library is already set up, so it can be
  // called for every password; only a negative result is a failure.
  if (sodium_init() < 0) throw Exception("Unable to generate a password");
  std::string Text;
  // The array holds 36 characters and the closing zero. Taking 1 off sizeof gives the bound 36, so
  // the index runs from 0 to 35 and the zero is never picked. randombytes_uniform draws each index
  // with equal chance, which a plain remainder would not.
  for (int32_t I = 0; I < Generated_Password_Length; ++I)
    Text += Alphabet[randombytes_uniform(static_cast<uint32_t>(sizeof(Alphabet) - 1))];
  return Text;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------

TEmpire::TEmpire() {
  // The parts receive this while later members are still null, so a part's constructor may keep
  // the pointer but must not reach through it for a part created further down. Player has no real
  // number yet either; TEmpire_Array::Set assigns it afterwards.
  Log = std::make_unique<TEmpire_Log_Entry_List>(this);
  Research = std::make_unique<TEmpire_Research>(this);
  Intelligence = std::make_unique<TEmpire_Intelligence>(this);
  Politics = std::make_unique<TEmpire_Politics>(this);
  Race_Traits = std::make_unique<TEmpire_Race_Traits>(this);
  Design_Types = std::make_unique<TEmpire_Design_Types>(this);
  Colony_Types = std::make_unique<TEmpire_Colony_Types>(this);
  Queue_Types = std::make_unique<TEmpire_Queue_Types>(this);
  Construction_Queues = std::make_unique<TEmpire_Construction_Queues>(this);
  Fleets = std::make_unique<TEmpire_Fleet_List>(this);
  Stratagems = std::make_unique<TEmpire_Stratagem_List>();
  Happiness = std::make_unique<TEmpire_Happiness>(this);
  Ministers = std::make_unique<TMinisters>(this);
  Options = std::make_unique<TEmpire_Options>(this);
  const TGame_Settings& Settings = Current_Game_Settings();
  Maintenance_Percent = Settings.Empire_Starting_Percent_Maint_Cost;
  Reproduction_Percent = Settings.Empire_Starting_Percent_Reproduction;
  Load_Repair_Priorities();
}

TEmpire::~TEmpire() {
  // The explicit resets fix the order of destruction whatever the order of declaration in the
  // class. The empire's plain fields still exist while the parts go.
  Log.reset();
  Fleets.reset();
  Stratagems.reset();
  Ministers.reset();
  Research.reset();
  Intelligence.reset();
  Politics.reset();
  Options.reset();
  Race_Traits.reset();
  Design_Types.reset();
  Colony_Types.reset();
  Queue_Types.reset();
  Construction_Queues.reset();
  Happiness.reset();
}

void TEmpire::Load_Repair_Priorities() {
  Repair_Priorities.clear();
  const std::string File = Rule_Data_File_Path(&TPath_Settings::Get_Repair_Priorities_File, "RepairPriorities.txt");
  std::vector<std::string> Lines;
  // The result is kept and reported only after the lines are taken over. A failed read shows a
  // message and does not stop the empire from being created. Blank lines are dropped, but the
  // others are stored untrimmed.
  const bool Read = Read_Text_Lines(File, Lines);
  for (const std::string& Line : Lines)
    if (!Trim_Blanks(Line).empty()) Repair_Priorities.push_back(Line);
  if (!Read) Show_Ok_Message("Load Error", "Unable to open Repair Prioirities file \"" + Shown_Path(File) + "\".");
}

// --- names and text -------------------------------------------------------------------------

std::string TEmpire::Get_Name() const { return Trim_Blanks(Empire_Name + " " + Empire_Type); }

// The title comes first here, while Get_Name puts the type last. Trimming removes the blank that
// an empty title or name would leave at the edge.
std::string TEmpire::Get_Emperor_Name() const { return Trim_Blanks(Emperor_Title + " " + Emperor_Name); }

void TEmpire::Set_Empire_Name(const std::string& Name, const std::string& Type) {
  Empire_Name = Name;
  Empire_Type = Type;
}

void TEmpire::Set_Emperor_Name(const std::string& Name, const std::string& Title) {
  Emperor_Name = Name;
  Emperor_Title = Title;
}

// The picture set follows the race name at this point, but the two are stored and copied
// separately, so one can later differ from the other.
void TEmpire::Set_Race(const std::string& Name) {
  Race_Name = Name;
  Race_Picture_Set = Name;
}

// Takes the password as typed and stores its hash. Text that is already a hash belongs in
// Set_Email_And_Password_Hash; hashing it again would make Check_Password refuse the right
// password.
void TEmpire::Set_Email_And_Password(const std::string& New_Email, const std::string& New_Password) {
  Email = New_Email;
  Password = Hash_Password(New_Password);
}

void TEmpire::Set_Email_And_Password_Hash(const std::string& New_Email, const std::string& Password_Hash) {
  Email = New_Email;
  Password = Password_Hash;
}

bool TEmpire::Check_Password(const std::string& Text) const { return Verify_Password(Password, Text); }

void TEmpire::Set_Descriptions(const std::string& Biological, const std::string& Society, const std::string& History,
                               const std::string& Demeanor_Text, const std::string& Happiness) {
  Biological_Description = Biological;
  Society_Description = Society;
  General_History = History;
  Demeanor = Demeanor_Text;
  Happiness_Type = Happiness;
}

void TEmpire::Set_Home_System(uint8_t System) {
  Home_System = System;
  // The claim is entered under Player, so the empire needs its number before this call. When the
  // number names no system, Home_System is still set and only the claim is left out.
  if (TSystem* Home = System_List().Get_System(System)) Home->Set_Claimed_By(Player, true);
}

void TEmpire::Set_Atmosphere(uint8_t Value) {
  Atmosphere = Value;
  // Writes every entry from 1 on, so one atmosphere at most is breathable afterwards: a Value of 3
  // sets entry 3 and clears the others, and a value outside the range clears them all.
  for (int32_t I = 1; I <= Atmosphere_Kind_Count; ++I) Breathable_Atmospheres[static_cast<size_t>(I)] = I == Value;
}

void TEmpire::Set_Planet_Surface(uint8_t Value) {
  Surface = Value;
  // This also withdraws surfaces granted earlier by Allow_Surface, so extra surfaces have to be
  // allowed after the home surface is set.
  for (int32_t I = 1; I <= Surface_Kind_Count; ++I) Colonizable_Surfaces[static_cast<size_t>(I)] = I == Value;
}

void TEmpire::Allow_Surface(uint8_t Surface_Kind) {
  if (Surface_Kind >= 1 && Surface_Kind <= Surface_Kind_Count) Colonizable_Surfaces[Surface_Kind] = true;
}

bool TEmpire::Can_Colonize(uint8_t Surface_Kind, uint8_t Atmosphere_Kind) const {
  // The range test has to come first because the surface number is the array index. The two game
  // options below can only narrow the answer; without Breathable_Only the atmosphere plays no
  // part.
  if (Surface_Kind < 1 || Surface_Kind > Surface_Kind_Count || !Colonizable_Surfaces[Surface_Kind]) return false;
  const TGame_Options& Game = Game_Options();
  if (Game.Home_Type_Only && Surface_Kind != Surface) return false;
  if (Game.Breathable_Only && Atmosphere_Kind != Atmosphere) return false;
  return true;
}

bool TEmpire::Can_Breathe(uint8_t Atmosphere_Kind) const {
  if (Atmosphere_Kind < 1 || Atmosphere_Kind > Atmosphere_Kind_Count || !Breathable_Atmospheres[Atmosphere_Kind])
    return false;
  // Under Breathable_Only even an atmosphere marked in the table is refused unless it is the
  // empire's own.
  return !(Game_Options().Breathable_Only && Atmosphere_Kind != Atmosphere);
}

// --- computed figures --------------------------------------------------------------------------

int32_t TEmpire::Get_Maintenance_Percent() const {
  // The trait figure is centred on 100, and only its distance from 100 is added to the game's
  // starting percentage. A trait of 110 with a start of 25 gives 35; a trait of 60 gives -15,
  // which the floor raises to 5. This is worked out afresh on each call and does not read the
  // Maintenance_Percent field.
  const int32_t Percent =
      Race_Traits->Get_Maintenance_Percent() - 100 + Current_Game_Settings().Empire_Starting_Percent_Maint_Cost;
  return std::max(Percent, 5);
}

int32_t TEmpire::Get_Reproduction_Percent() const {
  // The same sum as for maintenance, but the floor is 0: a trait of 90 with a start of 5 gives -5
  // and so returns 0.
  const int32_t Percent =
      Race_Traits->Get_Reproduction_Percent() - 100 + Current_Game_Settings().Empire_Starting_Percent_Reproduction;
  return std::max(Percent, 0);
}

void TEmpire::Get_Base_Usage_Rates(int32_t& Minerals, int32_t& Organics, int32_t& Radioactives) const {
  const TGame_Settings& Settings = Current_Game_Settings();
  Minerals = Settings.Empire_Base_Planet_Mineral_Usage_Rate;
  Organics = Settings.Empire_Base_Planet_Organic_Usage_Rate;
  Radioactives = Settings.Empire_Base_Planet_Radioactive_Usage_Rate;
}

int32_t TEmpire::Get_Statistic(int32_t Kind) const {
  // Kind indexes the production table, so a number outside it gets 0. The totals are gathered anew
  // from the system list on each call; a caller that wants several kinds pays for that each time.
  if (Kind < 1 || Kind > Point_Kind_Count) return 0;
  TColony_Statistics Totals;
  Get_Empire_Statistics(System_List(), Player, false, Totals);
  return Totals.Production[Kind];
}

TStratagem* TEmpire::Get_Default_Stratagem() const {
  // Number 0 stands for no default, so callers must be ready for null.
  if (Default_Stratagem == 0) return nullptr;
  return Stratagems->Get(Default_Stratagem);
}

void TEmpire::Draw_Flag(TCanvas* Canvas, int32_t X, int32_t Y, bool Large) const {
  Draw_Empire_Flag(Canvas, X, Y, Player, Large);
}

// --- race age ---------------------------------------------------------------------------------------

void TEmpire::Add_Race_Points(int32_t N) { Race_Points = Capped_Race_Points(int64_t{Race_Points} + N); }

// Whole-number division drops the remainder: 19 adds 1 point and 9 adds none.
void TEmpire::Add_Race_Points_Tenth(int32_t N) { Add_Race_Points(N / 10); }

std::string TEmpire::Get_Race_Age_Text() const {
  // The steps go from the highest limit down and the first match wins, so a new step must be put
  // in its place by size. The limits are exclusive: 5000 points is still "Newborn" and 5001 is
  // "Infantile".
  if (Race_Points > 400000000) return "First Ones";
  if (Race_Points > 100000000) return "Stellar Ancients";
  if (Race_Points > 10000000) return "God-like";
  if (Race_Points > 1000000) return "Ancient";
  if (Race_Points > 200000) return "Old";
  if (Race_Points > 50000) return "Moderate";
  if (Race_Points > 10000) return "Young";
  if (Race_Points > 5000) return "Infantile";
  return "Newborn";
}

// --- waypoints -----------------------------------------------------------------------------------------

void TEmpire::Check_Waypoint_Index(int32_t Index) const {
  // Waypoints count from 1. The callers index the array straight after this check, so it must stay
  // ahead of each access.
  if (Index < 1 || Index > Waypoint_Count) TbyteList().Error();
}

void TEmpire::Set_Waypoint(int32_t Index, const std::string& Name, uint8_t System, uint8_t Sector) {
  Check_Waypoint_Index(Index);
  Waypoints[static_cast<size_t>(Index)] = TWaypoint{Name, System, Sector};
}

void TEmpire::Get_Waypoint(int32_t Index, std::string& Name, uint8_t& System, uint8_t& Sector) const {
  Check_Waypoint_Index(Index);
  const TWaypoint& Point = Waypoints[static_cast<size_t>(Index)];
  Name = Point.Name;
  System = Point.System;
  Sector = Point.Sector;
}

void TEmpire::Clear_Waypoint(int32_t Index) { Set_Waypoint(Index, std::string(), 0, 0); }

bool TEmpire::Has_Waypoint(int32_t Index) const {
  Check_Waypoint_Index(Index);
  // System 0 marks an empty slot, which is what Clear_Waypoint writes. A name alone does not make
  // a waypoint.
  return Waypoints[static_cast<size_t>(Index)].System != 0;
}

bool TEmpire::Has_Any_Waypoint() const {
  for (int32_t I = 1; I <= Waypoint_Count; ++I)
    if (Has_Waypoint(I)) return true;
  return false;
}

// --- tagged minefields and systems to avoid ---------------------------------------------------------

bool TEmpire::Is_Minefield_Tagged(uint8_t System, uint8_t Sector) const {
  for (int32_t I = 1; I <= Tagged_Minefield_Systems.Count(); ++I)
    if (Tagged_Minefield_Systems.Get(static_cast<uint16_t>(I)) == System &&
        Tagged_Minefield_Sectors.Get(static_cast<uint16_t>(I)) == Sector)
      return true;
  return false;
}

void TEmpire::Add_Tagged_Minefield(uint8_t System, uint8_t Sector) {
  // Refusing a repeated pair lets Remove_Tagged_Minefield stop at its first match.
  if (Is_Minefield_Tagged(System, Sector)) return;
  Tagged_Minefield_Systems.Add(System);
  Tagged_Minefield_Sectors.Add(Sector);
}

bool TEmpire::Remove_Tagged_Minefield(uint8_t System, uint8_t Sector) {
  for (int32_t I = Tagged_Minefield_Systems.Count(); I >= 1; --I) {
    const auto At = static_cast<uint16_t>(I);
    if (Tagged_Minefield_Systems.Get(At) == System && Tagged_Minefield_Sectors.Get(At) == Sector) {
      // Both entries go at the same position; removing only one would pair every later system with
      // the wrong sector. Returning at once means the shifted positions are not used again.
      Tagged_Minefield_Systems.Delete(At);
      Tagged_Minefield_Sectors.Delete(At);
      return true;
    }
  }
  return false;
}

void TEmpire::Add_System_To_Avoid(uint8_t System) {
  if (!Is_System_To_Avoid(System)) Avoid_Systems.Add(System);
}

void TEmpire::Remove_System_To_Avoid(uint8_t System) {
  // Index_Of gives a position from 1, and a result above 0 means found, so removing a system that
  // is not listed does nothing.
  const int32_t At = Avoid_Systems.Index_Of(System);
  if (At > 0) Avoid_Systems.Delete(static_cast<uint16_t>(At));
}

bool TEmpire::Is_System_To_Avoid(uint8_t System) const { return Avoid_Systems.Index_Of(System) > 0; }

// --- empire-wide routines -------------------------------------------------------------------------------

void TEmpire::Eliminate() {
  const std::string Name = Get_Name();
  for (int32_t I = 1; I <= Empire_Count; ++I) {
    // The news must go out before the second loop, which sets the treaties to Treaty_Unknown. That
    // value is the test here for who hears of it, so with the loops exchanged the surviving
    // empires would get no message.
    TEmpire* Other = Empires()[I];
    if (I == Player || !Other || Other->Politics->Get_Treaty(Player) == Treaty_Unknown) continue;
    Other->Log->Add_Entry(static_cast<uint8_t>(I), 0, 0, Name + " destroyed",
                          "Military Minister: The " + Name + " empire has been " +
                              "completely destroyed. They are no more, sire.",
                          0, 11, false, Player, 21, 4, 0, 0);
  }
  for (int32_t I = 1; I <= Empire_Count; ++I) {
    TEmpire* Other = Empires()[I];
    if (I == Player || !Other || Other->Eliminated) continue;
    // Clears what the survivors hold about this player: treaty, anger and running intelligence
    // projects. The player number stays in use as an index, so old values would otherwise remain
    // under it.
    Other->Politics->Set_Treaty(Player, Treaty_Unknown, false);
    Other->Ministers->Anger[Player] = 0;
    Other->Intelligence->Remove_Projects_Against(Player);
  }
  Space_Object_List().Remove_Empire_Objects(Player);
  Eliminated = true;
}

bool TEmpire::Is_Defeated() const {
  // Both conditions are needed: an empire without a populated colony lives on while it has an
  // object that can take orders. This only answers the question; Eliminate does the work and sets
  // the flag.
  if (System_List().Has_Populated_Colony(Player)) return false;
  return !Space_Object_List().Empire_Has_Order_Taker(Player);
}

bool TEmpire::Can_Purge_Design(uint16_t Design_Id) const {
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  // Only an obsolete design can go, and the tests that follow look for anything that still refers
  // to it: rivals' recent knowledge, build queues, vehicles and units.
  if (!Design || !Design->Get_Obsolete()) return false;
  for (int32_t I = 1; I <= Empire_Count; ++I) {
    const TEmpire* Other = Empires()[I];
    if (I == Player || !Other || Other->Eliminated) continue;
    // A rival's knowledge blocks the purge until it is old enough. With 10 turns to forget, a date
    // step of 1 and a date of 100, the limit is 90: known since 95 refuses, known since 90 passes.
    // The 64-bit arithmetic keeps the product and difference from overflowing.
    if (int64_t{Game_Date} - int64_t{Design_Forget_Turns} * Game_Date_Step < Design->Get_Known_Since(I)) return false;
  }
  if (Construction_Queues->Has_Design_Queued(Design_Id)) return false;
  if (Design->Count_Vehicles() != 0) return false;
  return !Space_Object_List().Is_Design_In_Use_By_Units(Design_Id);
}

void TEmpire::Reset_For_Empire_File() {
  // Removes what belongs to a game in progress and leaves what describes the empire itself, such
  // as names, race traits, design types, options, ministers and stratagems. A new field tied to
  // one game needs its own line here.
  Research->Reset();
  Intelligence->Clear_Queue();
  Politics->Reset();
  Construction_Queues->Clear();
  Log->Clear();
  Fleets->Reset();
  Happiness->Clear();
  Avoid_Systems.Clear();
  for (int32_t I = 1; I <= Waypoint_Count; ++I) Clear_Waypoint(I);
  Computer_Controlled = false;
  Neutral = false;
  Eliminated = false;
  Stored_Amounts.fill(0);
  Tagged_Minefield_Systems.Clear();
  Tagged_Minefield_Sectors.Clear();
}

void TEmpire::Reset_Password(const std::string& New_Password, std::string& Generated) {
  Generated.clear();
  // An empty password only produces a suggestion: Generated is filled, while the stored hash and
  // the log stay untouched. The text takes effect when it is passed back as New_Password, and in
  // that case Generated returns empty.
  if (New_Password.empty()) {
    Generated = Generate_Password();
    return;
  }
  Password = Hash_Password(New_Password);
  // The new password goes to the host only, never into the log.
  Log->Add_Entry(Player, 0, 0, "Password Reset", "Host: Your password has been reset.", 0, 10, false, Player, 59, 4,
                 0, 0);
}

int32_t Count_Human_Players() {
  int32_t Count = 0;
  for (int32_t I = 1; I <= Empire_Count; ++I)
    if (const TEmpire* Empire = Empires()[I]; Empire && !Empire->Computer_Controlled) ++Count;
  return Count;
}

// --- copy ------------------------------------------------------------------------------------------------

void TEmpire::Assign(const TEmpire& Source) {
  // The player number is copied too, so a copy placed in another slot relies on TEmpire_Array::Set
  // to renumber it.
  Player = Source.Player;
  Emperor_Name = Source.Emperor_Name;
  Emperor_Title = Source.Emperor_Title;
  Empire_Name = Source.Empire_Name;
  Empire_Type = Source.Empire_Type;
  Color = Source.Color;
  Computer_Controlled = Source.Computer_Controlled;
  AI_Difficulty = Source.AI_Difficulty;
  Race_Minister_Style = Source.Race_Minister_Style;
  Home_System = Source.Home_System;
  Home_Sector = Source.Home_Sector;
  Atmosphere = Source.Atmosphere;
  Surface = Source.Surface;
  Biological_Description = Source.Biological_Description;
  Society_Description = Source.Society_Description;
  General_History = Source.General_History;
  Demeanor = Source.Demeanor;
  Happiness_Type = Source.Happiness_Type;
  Race_Points = Source.Race_Points;
  Default_Formation = Source.Default_Formation;
  Default_Fleet_Strategy = Source.Default_Fleet_Strategy;
  Default_Stratagem = Source.Default_Stratagem;
  Neutral = Source.Neutral;
  Design_Name_File = Source.Design_Name_File;
  Email = Source.Email;
  Password = Source.Password;
  Race_Name = Source.Race_Name;
  Race_Picture_Set = Source.Race_Picture_Set;
  Neutral_Picture_Set = Source.Neutral_Picture_Set;
  Spare_Value_2 = Source.Spare_Value_2;
  Stored_Amounts = Source.Stored_Amounts;
  Spare_Value_1 = Source.Spare_Value_1;
  Spare_Value_3 = Source.Spare_Value_3;
  // Recorded from the source's race and the settings, not copied.
  Maintenance_Percent = static_cast<uint8_t>(std::clamp(Source.Get_Maintenance_Percent(), 0, 255));
  // The percentage is limited to 0..255 before it goes into a byte; a bare cast would turn 300
  // into 44.
  Reproduction_Percent = static_cast<uint8_t>(std::clamp(Source.Get_Reproduction_Percent(), 0, 255));
  // Contents are copied into the parts this empire already owns, not the pointers. Each empire
  // thus keeps its own parts, and these keep pointing to their own empire.
  Research->Assign(*Source.Research);
  Intelligence->Assign(*Source.Intelligence);
  Politics->Assign(*Source.Politics);
  Race_Traits->Assign(*Source.Race_Traits);
  Design_Types->Assign(*Source.Design_Types);
  Colony_Types->Assign(*Source.Colony_Types);
  Queue_Types->Assign(*Source.Queue_Types);
  Construction_Queues->Assign(*Source.Construction_Queues);
  Options->Assign(*Source.Options);
  Waypoints = Source.Waypoints;
  Repair_Priorities = Source.Repair_Priorities;
  Colonizable_Surfaces = Source.Colonizable_Surfaces;
  Breathable_Atmospheres = Source.Breathable_Atmospheres;
  Fleets->Assign(*Source.Fleets);
  Stratagems->Assign(*Source.Stratagems);
  Happiness->Assign(*Source.Happiness);
  Log->Assign(*Source.Log);
  Tagged_Minefield_Systems.Assign(Source.Tagged_Minefield_Systems);
  Tagged_Minefield_Sectors.Assign(Source.Tagged_Minefield_Sectors);
  Avoid_Systems.Assign(Source.Avoid_Systems);
  Ministers->Assign(*Source.Ministers);
  Eliminated = Source.Eliminated;
  Network_Player_Name = Source.Network_Player_Name;
}

// --- stream -----------------------------------------------------------------------------------------------

bool TEmpire::Write_To_Stream(TStream_Writer& Writer, bool Partial, bool Empire_File) const {
  // A partial record leaves out the identity block. The reader must be given the same Partial and
  // Empire_File values, since nothing in the record written here tells which form it has.
  if (!Partial) {
    Write_String(Writer, Emperor_Name);
    Write_String(Writer, Emperor_Title);
    Write_String(Writer, Empire_Name);
    Write_String(Writer, Empire_Type);
    Write_Byte(Writer, Player);
    Write_Boolean(Writer, Computer_Controlled);
    Write_Boolean(Writer, Race_Minister_Style);
    Write_String(Writer, Race_Name);
    Write_String(Writer, Race_Picture_Set);
    Write_String(Writer, Neutral_Picture_Set);
    Write_String(Writer, Design_Name_File);
    Write_Byte(Writer, Home_System);
    Write_Byte(Writer, Home_Sector);
    Write_Byte(Writer, Atmosphere);
    Write_Byte(Writer, Surface);
    Write_String(Writer, Biological_Description);
    Write_String(Writer, Society_Description);
    Write_String(Writer, General_History);
    Write_String(Writer, Demeanor);
    Write_String(Writer, Happiness_Type);
    Write_Integer(Writer, Race_Points);
    Write_Word(Writer, Default_Formation);
    Write_Word(Writer, Default_Fleet_Strategy);
    Write_Word(Writer, Default_Stratagem);
    Write_Boolean(Writer, Neutral);
    Write_Byte(Writer, AI_Difficulty);
    Write_Byte(Writer, Spare_Value_2);
    Write_Word(Writer, static_cast<uint16_t>(Spare_Value_1 & 0xFFFFu));
    Write_Word(Writer, Spare_Value_3);
    Write_Byte(Writer, Maintenance_Percent);
    Write_Byte(Writer, Reproduction_Percent);
    for (int32_t K = 1; K <= Stored_Amount_Count; ++K) Write_Integer(Writer, Stored_Amounts[static_cast<size_t>(K)]);
    // An empire file leaves out both tables because the reader rebuilds them from Surface and
    // Atmosphere, written above.
    if (!Empire_File) {
      for (int32_t S = 1; S <= Surface_Kind_Count; ++S) Write_Boolean(Writer, Colonizable_Surfaces[static_cast<size_t>(S)]);
      for (int32_t A = 1; A <= Atmosphere_Kind_Count; ++A)
        Write_Boolean(Writer, Breathable_Atmospheres[static_cast<size_t>(A)]);
    }
  }
  Write_String(Writer, Password);  // the hash, never the password
  Write_String(Writer, Email);
  bool Ok = true;
  // The call stands before && Ok so that it runs even after an earlier part has returned false.
  // The other way round, one failure would skip all later parts and leave the record short.
  Ok = Research->Write_To_Stream(Writer) && Ok;
  Ok = Intelligence->Write_To_Stream(Writer) && Ok;
  Ok = Politics->Write_To_Stream(Writer, Partial) && Ok;
  Ok = Race_Traits->Write_To_Stream(Writer) && Ok;
  Ok = Design_Types->Write_To_Stream(Writer) && Ok;
  Ok = Colony_Types->Write_To_Stream(Writer) && Ok;
  Ok = Queue_Types->Write_To_Stream(Writer) && Ok;
  Ok = Construction_Queues->Write_To_Stream(Writer) && Ok;
  Ok = Options->Write_To_Stream(Writer) && Ok;
  for (int32_t I = 1; I <= Waypoint_Count; ++I) {
    const TWaypoint& Point = Waypoints[static_cast<size_t>(I)];
    Write_String(Writer, Point.Name);
    Write_Byte(Writer, Point.System);
    Write_Byte(Writer, Point.Sector);
  }
  // The count is written as a word, so it is checked before the cast; 65536 lines would otherwise
  // be recorded as 0.
  if (Repair_Priorities.size() > 65535) throw EWriteError("Too many repair priorities");
  Write_Word(Writer, static_cast<uint16_t>(Repair_Priorities.size()));
  for (const std::string& Line : Repair_Priorities) Write_String(Writer, Line);
  Write_Word(Writer, Tagged_Minefield_Systems.Count());
  for (int32_t I = 1; I <= Tagged_Minefield_Systems.Count(); ++I) {
    Write_Byte(Writer, Tagged_Minefield_Systems.Get(static_cast<uint16_t>(I)));
    Write_Byte(Writer, Tagged_Minefield_Sectors.Get(static_cast<uint16_t>(I)));
  }
  // This count is a single byte, hence the lower limit: 256 entries would be written as 0 and the
  // reader would take the entries for the next fields.
  if (Avoid_Systems.Count() > 255) throw EWriteError("Too many systems to avoid");
  Write_Byte(Writer, static_cast<uint8_t>(Avoid_Systems.Count()));
  for (int32_t I = 1; I <= Avoid_Systems.Count(); ++I) Write_Byte(Writer, Avoid_Systems.Get(static_cast<uint16_t>(I)));
  Ok = Ministers->Write_To_Stream(Writer) && Ok;
  Write_Boolean(Writer, Eliminated);
  Write_String(Writer, Network_Player_Name);
  bool Tail_Ok = Log->Write_To_Stream(Writer);
  Tail_Ok = Fleets->Write_To_Stream(Writer) && Tail_Ok;
  Tail_Ok = Stratagems->Write_To_Stream(Writer) && Tail_Ok;
  Tail_Ok = Happiness->Write_To_Stream(Writer) && Tail_Ok;
  return Ok && Tail_Ok;
}

bool TEmpire::Read_From_Stream(TStream_Reader& Reader, bool Partial, bool Empire_File) {
  if (!Partial) {
    Emperor_Name = Read_String(Reader);
    Emperor_Title = Read_String(Reader);
    Empire_Name = Read_String(Reader);
    Empire_Type = Read_String(Reader);
    const uint8_t Number = Read_Byte(Reader);
    // The number is checked before it reaches Player, which serves as an index elsewhere. Zero is
    // let through.
    if (Number > Max_Empires) throw EReadError("Invalid empire number " + std::to_string(Number));
    Player = Number;
    Computer_Controlled = Read_Boolean(Reader);
    Race_Minister_Style = Read_Boolean(Reader);
    Race_Name = Read_String(Reader);
    Race_Picture_Set = Read_String(Reader);
    if (File_Version_At_Least("0.30")) Neutral_Picture_Set = Read_String(Reader);
    Design_Name_File = Read_String(Reader);
    // Files before 0.64 hold password and email at this place; later ones hold them at the start
    // of the body. A full record is therefore read by exactly one of the two branches, here or in
    // Read_Body.
    if (!File_Version_At_Least("0.64")) {
      Password = Stored_Password_From_File(Read_String(Reader), "Invalid empire password");
      Email = Read_String(Reader);
    }
    Home_System = Read_Byte(Reader);
    Home_Sector = Read_Byte(Reader);
    Atmosphere = Read_Byte(Reader);
    Surface = Read_Byte(Reader);
    Biological_Description = Read_String(Reader);
    Society_Description = Read_String(Reader);
    General_History = Read_String(Reader);
    Demeanor = Read_String(Reader);
    Happiness_Type = File_Version_At_Least("0.53") ? Read_String(Reader) : std::string("Peaceful");
    Race_Points = Read_Integer(Reader);
    Default_Formation = Read_Word(Reader);
    Default_Fleet_Strategy = Read_Word(Reader);
    Default_Stratagem = Read_Word(Reader);
    if (File_Version_At_Least("0.25")) Neutral = Read_Boolean(Reader);
    AI_Difficulty = Read_Byte(Reader);
    Spare_Value_2 = Read_Byte(Reader);
    Spare_Value_1 = Read_Word(Reader);
    // The stream holds a word but only the low byte is kept, so 0x0105 becomes 5. Both bytes must
    // still be read to stay in step.
    Spare_Value_3 = static_cast<uint8_t>(Read_Word(Reader) & 0xFFu);
    Maintenance_Percent = Read_Byte(Reader);
    Reproduction_Percent = Read_Byte(Reader);
    for (int32_t K = 1; K <= Stored_Amount_Count; ++K) Stored_Amounts[static_cast<size_t>(K)] = Read_Integer(Reader);
    // Empire files before 1.14 still contain the two tables. They have to be read to move past
    // them, even though the values are replaced at the end of this method.
    if (!(Empire_File && File_Version_At_Least("1.14"))) {
      for (int32_t S = 1; S <= Surface_Kind_Count; ++S) Colonizable_Surfaces[static_cast<size_t>(S)] = Read_Boolean(Reader);
      for (int32_t A = 1; A <= Atmosphere_Kind_Count; ++A)
        Breathable_Atmospheres[static_cast<size_t>(A)] = Read_Boolean(Reader);
    }
  }
  const bool Ok = Read_Body(Reader, Partial);
  // This has to follow Read_Body: the ministers, which name the strategies file, are read there,
  // and so are the stored stratagems that are replaced here. In a partial read the flag keeps the
  // value it had before.
  if (Computer_Controlled) {
    // A computer player fights with the stratagems of its style.
    Stratagems->Reset();
    Stratagems->Load_Strategies_File(Ministers->Get_Strategies_File());
  }
  if (Empire_File) {
    // The setters write entries from 1 on, so fill also clears entry 0. Afterwards the empire has
    // just its home surface and atmosphere, whatever the file held.
    Colonizable_Surfaces.fill(false);
    Breathable_Atmospheres.fill(false);
    Set_Atmosphere(Atmosphere);
    Set_Planet_Surface(Surface);
  }
  return Ok;
}

bool TEmpire::Read_Body(TStream_Reader& Reader, bool Partial) {
  // Partial records carry the password here in every version, since the identity block that held
  // it in older files is absent from them.
  if (Partial || File_Version_At_Least("0.64")) {
    Password = Stored_Password_From_File(Read_String(Reader), "Invalid empire password");
    Email = Read_String(Reader);
  }
  bool Ok = true;
  Ok = Research->Read_From_Stream(Reader) && Ok;
  Ok = Intelligence->Read_From_Stream(Reader) && Ok;
  Ok = Politics->Read_From_Stream(Reader, Partial) && Ok;
  Ok = Race_Traits->Read_From_Stream(Reader) && Ok;
  Ok = Design_Types->Read_From_Stream(Reader) && Ok;
  Ok = Colony_Types->Read_From_Stream(Reader) && Ok;
  Ok = Queue_Types->Read_From_Stream(Reader) && Ok;
  Ok = Construction_Queues->Read_From_Stream(Reader) && Ok;
  Ok = Options->Read_From_Stream(Reader) && Ok;
  for (int32_t I = 1; I <= Waypoint_Count; ++I) {
    TWaypoint& Point = Waypoints[static_cast<size_t>(I)];
    Point.Name = Read_String(Reader);
    Point.System = Read_Byte(Reader);
    Point.Sector = Read_Byte(Reader);
  }
  if (File_Version_At_Least("0.26")) {
    const uint16_t Count = Read_Word(Reader);
    Reader.Check_Count(Count, 2);
    // The lines are gathered in a local list first, so a read error part way leaves the present
    // priorities whole.
    std::vector<std::string> Lines;
    for (int32_t I = 0; I < Count; ++I) Lines.push_back(Read_String(Reader));
    Repair_Priorities = std::move(Lines);
  } else {
    // Older files hold a few bytes here; the lines loaded at creation stay.
    uint8_t Dropped[Repair_Priority_Bytes_Before_0_26];
    Reader.Read_Bytes(Dropped, sizeof(Dropped));
  }
  const uint16_t Tagged = Read_Word(Reader);
  Reader.Check_Count(Tagged, 4);
  // Both lists are emptied and refilled together, a system byte and then its sector byte, which
  // keeps the positions matched.
  Tagged_Minefield_Systems.Clear();
  Tagged_Minefield_Sectors.Clear();
  for (int32_t I = 0; I < Tagged; ++I) {
    Tagged_Minefield_Systems.Add(Read_Byte(Reader));
    Tagged_Minefield_Sectors.Add(Read_Byte(Reader));
  }
  const uint8_t Avoided = Read_Byte(Reader);
  Avoid_Systems.Clear();
  for (int32_t I = 0; I < Avoided; ++I) Avoid_Systems.Add(Read_Byte(Reader));
  Ok = Ministers->Read_From_Stream(Reader) && Ok;
  Eliminated = Read_Boolean(Reader);
  // Older files have no such field, so the name keeps its present value and no byte is taken from
  // the stream.
  if (File_Version_At_Least("1.46")) Network_Player_Name = Read_String(Reader);
  bool Tail_Ok = Log->Read_From_Stream(Reader);
  Tail_Ok = Fleets->Read_From_Stream(Reader) && Tail_Ok;
  Tail_Ok = Stratagems->Read_From_Stream(Reader) && Tail_Ok;
  Tail_Ok = Happiness->Read_From_Stream(Reader) && Tail_Ok;
  return Ok && Tail_Ok;
}

// --- the empire array -----------------------------------------------------------------------------------

TEmpire* TEmpire_Array::Get(int32_t Player) const {
  // A number outside the range gives null just as an empty slot does, so one null test covers
  // both.
  return Is_Empire_Number(Player) ? Slots[static_cast<size_t>(Player)].get() : nullptr;
}

// Takes ownership and returns the stored empire. Any empire already in the slot is destroyed by
// the move, so pointers to it must not be used afterwards. A null empire is refused with the same
// error as a bad number.
TEmpire& TEmpire_Array::Set(int32_t Player, std::unique_ptr<TEmpire> Empire) {
  if (!Is_Empire_Number(Player) || !Empire) throw Exception("Invalid empire number " + std::to_string(Player));
  Empire->Player = static_cast<uint8_t>(Player);
  Slots[static_cast<size_t>(Player)] = std::move(Empire);
  return *Slots[static_cast<size_t>(Player)];
}

// The constructor runs before the number is known; read Player only from the reference returned
// here.
TEmpire& TEmpire_Array::Create(int32_t Player) { return Set(Player, std::make_unique<TEmpire>()); }

void TEmpire_Array::Free(int32_t Player) {
  if (Is_Empire_Number(Player)) Slots[static_cast<size_t>(Player)].reset();
}

void TEmpire_Array::Free_All() {
  for (auto& Slot : Slots) Slot.reset();
}

// The array is built on the first call, so code that runs during start-up can use it whatever the
// order in which other globals are set up.
TEmpire_Array& Empires() {
  static TEmpire_Array Array;
  return Array;
}

// The slots become empty but the array itself remains, so new empires can be created in it at
// once.
void Reset_Empires() { Empires().Free_All(); }
