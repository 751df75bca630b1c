/*
 * Keeps an empire's event log: a list of dated entries, some carrying a diplomatic message or a
 * combat report, with the code to save, load, search and illustrate them. The Add calls stamp an
 * entry with Game_Date and append it, so list order is order of arrival and the searches that keep
 * the last match return the latest arrival. A combat report is filled piece by piece first,
 * because its result decides the entry's category and picture when the entry is added. Entries own
 * private copies of their message and report. An entry's category decides what its Subject_Id
 * refers to.
 */
#include "empires/EmpireLog.h"

#include <algorithm>
#include <utility>

#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/IntelProjects.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "turns/EffectExecutor.h"
#include "turns/RandomEvents.h"

namespace {

// The intelligence effect that intercepts another empire's messages.
constexpr int32_t Intercept_Messages_Effect = 28;

// The smallest entry: 9 single bytes (the flags included), two dates, two
// words and two texts of at least tag and length.
constexpr int64_t Min_Entry_Size = 9 + 2 * 4 + 2 * 2 + 2 * 2;
// The smallest piece record (two texts and a word) and survivor record.
constexpr int64_t Min_Piece_Size = 2 + 2 + 2;
// Covers only the tag and length of the name. The damage byte is missing from files before 0.61,
// so it cannot be part of the minimum.
constexpr int64_t Min_Survivor_Size = 2;

// Entries store these numbers in Subject_Id and are saved with them, so renumbering a picture
// would change what existing logs show.
const std::pair<int32_t, const char*> Log_Pictures[] = {
    {1, "GiftGiven.bmp"},
    {2, "GiftReceived.bmp"},
    {3, "NewTechLevel.bmp"},
    {4, "NewTechArea.bmp"},
    {5, "AtMaxShips.bmp"},
    {6, "CombatStalemate.bmp"},
    {7, "CombatWin.bmp"},
    {8, "CombatLose.bmp"},
    {9, "MineExplosion.bmp"},
    {10, "DetectProblem.bmp"},
    {11, "PlayerDied.bmp"},
    {12, "ShipDamaged.bmp"},
    {13, "OrdersNotCompleted.bmp"},
    {14, "NotEnoughCargoSpace.bmp"},
    {15, "AtMaxUnits.bmp"},
    {100, "Ruins.bmp"},
    {101, "Derelict.bmp"},
    {200, "PopulationHappy.bmp"},
    {201, "PopulationAngry.bmp"},
    {202, "PlanetRiots.bmp"},
    {808, "PlanetConditionsAtMax.bmp"},
    {811, "PlanetValueAtMax.bmp"},
    {812, "PlanetValueWorse.bmp"},
    {900, "PlagueCured.bmp"},
    {950, "IntelSabotageByUs.bmp"},
};

// New-colony pictures 1000..1017: surface by six, atmosphere within.
const char* const Colony_Surfaces[] = {"Rock", "Gas", "Ice"};
// The position in each array is part of the picture number, so reordering names would give
// existing entries another picture.
const char* const Colony_Atmospheres[] = {"Methane", "CarbDiox", "Argon", "Hydrogen", "Oxygen", "None"};
constexpr int32_t First_Colony_Picture = 1000;
// Three surfaces times six atmospheres make 18 numbers. A change to either array has to be matched
// here, and a change in the atmospheres also in the divisor 6 of Get_Log_Picture_File.
constexpr int32_t Last_Colony_Picture = 1017;

// File names are appended directly to this result; no separator is put in between by the callers.
std::string Event_Pictures_Folder() { return Path_Settings->Get_Event_Pictures_Folder(); }

// The race picture prefix of an empire in play; empty for anyone else.
std::string Race_Prefix(int32_t Player) {
  const TEmpire* Empire = Is_Empire_In_Play(Player) ? Empires().Get(Player) : nullptr;
  return Empire ? Empire->Get_Race_Picture_Prefix() : std::string();
}

// The race portrait of an empire in play; empty for anyone else.
std::string Race_Portrait_File(uint8_t Player) {
  const TEmpire* Empire = Is_Empire_In_Play(Player) ? Empires().Get(Player) : nullptr;
  return Empire ? Empire->Get_Race_Portrait_File() : std::string();
}

// The registry's object under Id when it is in play.
const TSpace_Object* Existing_Object(uint16_t Id) {
  // An entry keeps only the object's id, so the object may be gone by the time the log is viewed.
  // An unused object counts as missing.
  const TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

void Read_Text_List(TStream_Reader& Reader, std::vector<std::string>& List) { List.push_back(Read_String(Reader)); }

// The source or target picture of an intelligence project type, without
// folder or extension; empty for a number outside the table.
std::string Intel_Project_Picture(uint16_t Project_Type, bool Target) {
  const TIntel_Project* Type = Intel_Projects.Find(Project_Type);
  if (!Type) return "";
  return Target ? Type->Target_Picture : Type->Source_Picture;
}

// Gives 0 for an unknown project number, which differs from Intercept_Messages_Effect, so such an
// entry is not taken for an intercepted message.
int32_t Intel_Project_Effect_Type(uint16_t Project_Type) {
  const TIntel_Project* Type = Intel_Projects.Find(Project_Type);
  return Type ? Type->Effect_Type : 0;
}

// The picture of a random event type, without folder or extension; empty
// for a number outside the table.
std::string Event_Type_Picture(uint16_t Event_Type) {
  const TEvent_Occurence* Type = Event_Occurences.Find(Event_Type);
  return Type ? Type->Picture : std::string();
}

}  // namespace

// Name comes back empty for an unknown number, which is how Get_Picture_Name knows there is no
// picture.
void Get_Log_Picture_File(int32_t Kind, std::string& Name) {
  Name.clear();
  if (Kind >= First_Colony_Picture && Kind <= Last_Colony_Picture) {
    // For example 1008 gives N = 8: 8 / 6 = 1 is Gas and 8 % 6 = 2 is Argon, so the file is
    // ColonyGasArgon.bmp.
    const int32_t N = Kind - First_Colony_Picture;
    Name = std::string("Colony") + Colony_Surfaces[N / 6] + Colony_Atmospheres[N % 6] + ".bmp";
    return;
  }
  for (const auto& [Number, File] : Log_Pictures)
    if (Number == Kind) Name = File;
}


// --- TCombat_Message_Values ----------------------------------------------------------------

TCombat_Message_Values::TCombat_Message_Values() = default;

// Index 0 is cleared along with the empire slots, although the stream holds only slots from 1 up.
void TCombat_Message_Values::Clear() {
  Took_Part.fill(false);
  for (int32_t P = 0; P <= Max_Empires; ++P) {
    Ship_Names[P].clear();
    Hull_Codes[P].clear();
    Hull_Ids[P].Clear();
    Survivor_Names[P].clear();
    Survivor_Damage[P].Clear();
  }
  Combat_Number = 0;
}

// Copies every slot, so the report shares no list with Source. Read_From_Stream uses it to take
// over a report in one go once it is fully read.
void TCombat_Message_Values::Assign(const TCombat_Message_Values& Source) {
  Combat_Number = Source.Combat_Number;
  Took_Part = Source.Took_Part;
  Ship_Names = Source.Ship_Names;
  Hull_Codes = Source.Hull_Codes;
  Survivor_Names = Source.Survivor_Names;
  for (int32_t P = 0; P <= Max_Empires; ++P) {
    Hull_Ids[P].Assign(Source.Hull_Ids[P]);
    Survivor_Damage[P].Assign(Source.Survivor_Damage[P]);
  }
}

void TCombat_Message_Values::Add_Piece(uint8_t Player, const std::string& Name, const std::string& Hull_Code,
                                       uint16_t Hull_Id) {
  // A bad player number is handed to the list's error routine before it is used as an index.
  if (!Is_Empire_Number(Player)) Hull_Ids[0].Error();
  Ship_Names[Player].push_back(Name);
  Hull_Codes[Player].push_back(Hull_Code);
  Hull_Ids[Player].Add(Hull_Id);
}

// Name and damage are added as a pair, since the damage at I + 1 belongs to the name at I.
// Survivors are listed apart from the pieces, and Get_Result compares the two.
void TCombat_Message_Values::Add_Survivor(uint8_t Player, const std::string& Name, uint8_t Damage) {
  if (!Is_Empire_Number(Player)) Survivor_Damage[0].Error();
  Survivor_Names[Player].push_back(Name);
  Survivor_Damage[Player].Add(Damage);
}

bool TCombat_Message_Values::Get_Took_Part(uint8_t Player) const { return Is_Empire_Number(Player) && Took_Part[Player]; }

// Searches from the highest number down, so with several opponents the highest one is returned: if
// 2, 5 and 7 took part, player 2 gets 7 and player 7 gets 5. Returns 0 when nobody else took part.
uint8_t TCombat_Message_Values::Get_Other_Participant(uint8_t Player) const {
  for (uint8_t P = Max_Empires; P >= 1; --P)
    if (P != Player && Took_Part[P]) return P;
  return 0;
}

// Judges by who has survivors. A win needs own pieces, own survivors and no survivors of anyone
// else; a loss needs own pieces, no own survivors and at least one foreign survivor. With 3
// pieces, 1 survivor and 0 others the result is Won. If both sides survive, both are wiped out, or
// the player had no pieces, it stays Undecided.
TCombat_Message_Values::TResult TCombat_Message_Values::Get_Result(uint8_t Player) const {
  if (!Is_Empire_Number(Player)) return TResult::Undecided;
  size_t Others = 0;
  for (int32_t P = 1; P <= Max_Empires; ++P)
    if (P != Player) Others += Survivor_Names[P].size();
  const bool Had_Pieces = !Ship_Names[Player].empty();
  const bool Has_Survivors = !Survivor_Names[Player].empty();
  if (Had_Pieces && Has_Survivors && Others == 0) return TResult::Won;
  if (Had_Pieces && !Has_Survivors && Others > 0) return TResult::Lost;
  return TResult::Undecided;
}

// Relies on the categories being numbered in a row as won, lost, undecided, both for the current
// player and for other players. The choice between the two groups depends on Current_Player at the
// moment of the call, and the entry keeps that category afterwards.
uint8_t TCombat_Message_Values::Get_Result_Category(uint8_t Player) const {
  const uint8_t Base = Player == Current_Player ? Log_Category_Combat_Won : Log_Category_Other_Combat_Won;
  switch (Get_Result(Player)) {
    case TResult::Won: return Base;
    case TResult::Lost: return static_cast<uint8_t>(Base + 1);
    case TResult::Undecided: break;
  }
  return static_cast<uint8_t>(Base + 2);
}

// Add_Combat_Entry stores this number as the entry's Subject_Id, from where Get_Picture_Name looks
// it up as an ordinary log picture.
uint16_t TCombat_Message_Values::Get_Result_Picture(uint8_t Player) const {
  switch (Get_Result(Player)) {
    case TResult::Won: return Log_Picture_Combat_Won;
    case TResult::Lost: return Log_Picture_Combat_Lost;
    case TResult::Undecided: break;
  }
  return Log_Picture_Combat_Undecided;
}

// A piece counts as captured when its name appears among the survivors of an empire other than
// Player. The name is the only key, so it must be spelled exactly as it was passed to
// Add_Survivor.
bool TCombat_Message_Values::Is_Captured(uint8_t Player, const std::string& Name) const {
  for (int32_t P = 1; P <= Max_Empires; ++P)
    if (P != Player && std::find(Survivor_Names[P].begin(), Survivor_Names[P].end(), Name) != Survivor_Names[P].end())
      return true;
  return false;
}

// Reports loaded from files before 0.61 have damage 0 for every survivor, so the answer for them
// is false.
bool TCombat_Message_Values::Has_Damaged_Survivors() const {
  for (int32_t P = 1; P <= Max_Empires; ++P)
    for (uint16_t I = 1; I <= Survivor_Damage[P].Count(); ++I)
      if (Survivor_Damage[P].Get(I) > 0) return true;
  return false;
}

// Each slot is written as number, piece count, took-part flag, pieces, survivor count and
// survivors. Read_From_Stream expects exactly this order.
bool TCombat_Message_Values::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, Combat_Number);
  for (uint8_t P = 1; P <= Max_Empires; ++P) {
    // Both counts are stored as words, and a larger one would be cut off and no longer match the
    // records after it.
    if (Ship_Names[P].size() > 65535 || Survivor_Names[P].size() > 65535)
      throw EWriteError("Too many pieces in one combat report");
    Write_Byte(Writer, P);
    Write_Word(Writer, static_cast<uint16_t>(Ship_Names[P].size()));
    Write_Boolean(Writer, Took_Part[P]);
    for (size_t I = 0; I < Ship_Names[P].size(); ++I) {
      Write_String(Writer, Ship_Names[P][I]);
      // A list shorter than the names is padded with an empty text or 0, because the reader
      // expects all three fields for every piece.
      Write_String(Writer, I < Hull_Codes[P].size() ? Hull_Codes[P][I] : std::string());
      Write_Word(Writer, static_cast<int32_t>(I) < Hull_Ids[P].Count() ? Hull_Ids[P].Get(static_cast<int32_t>(I + 1)) : 0);
    }
    Write_Word(Writer, static_cast<uint16_t>(Survivor_Names[P].size()));
    for (size_t I = 0; I < Survivor_Names[P].size(); ++I) {
      Write_String(Writer, Survivor_Names[P][I]);
      Write_Byte(Writer, I < Survivor_Damage[P].Count() ? Survivor_Damage[P].Get(static_cast<uint16_t>(I + 1)) : 0);
    }
  }
  return true;
}

// Everything goes into the local R first, so an exception halfway through leaves this report as it
// was.
bool TCombat_Message_Values::Read_From_Stream(TStream_Reader& Reader) {
  TCombat_Message_Values R;
  R.Combat_Number = Read_Word(Reader);
  // Files before 0.39 hold 10 slots. Reading more would consume the bytes that follow the report;
  // slots past the tenth simply stay empty.
  const int32_t Slots = File_Version_At_Least("0.39") ? Max_Empires : 10;
  const bool Has_Damage = File_Version_At_Least("0.61");
  for (int32_t P = 1; P <= Slots; ++P) {
    Read_Byte(Reader);  // the slot number, implied by the order
    const uint16_t Pieces = Read_Word(Reader);
    R.Took_Part[P] = Read_Boolean(Reader);
    // The count is checked against the smallest possible record before the loop starts to add
    // pieces.
    Reader.Check_Count(Pieces, Min_Piece_Size);
    for (uint16_t I = 0; I < Pieces; ++I) {
      Read_Text_List(Reader, R.Ship_Names[P]);
      Read_Text_List(Reader, R.Hull_Codes[P]);
      R.Hull_Ids[P].Add(Read_Word(Reader));
    }
    const uint16_t Survivors = Read_Word(Reader);
    Reader.Check_Count(Survivors, Min_Survivor_Size);
    // The names could grow further, but the damage list has a fixed limit and must hold one value
    // for each name.
    if (Survivors > TbyteList::Max_Capacity) throw EReadError("Too many survivors in a combat report");
    for (uint16_t I = 0; I < Survivors; ++I) {
      Read_Text_List(Reader, R.Survivor_Names[P]);
      // Older files have no damage byte. Adding 0 without reading keeps the damage list as long as
      // the names.
      R.Survivor_Damage[P].Add(Has_Damage ? Read_Byte(Reader) : 0);
    }
  }
  Assign(R);
  return true;
}

// --- TLog_Entry ----------------------------------------------------------------------------

TLog_Entry::TLog_Entry() = default;
TLog_Entry::~TLog_Entry() = default;

// The message and report are duplicated, not shared, so either entry can be changed or deleted
// without touching the other. A Source without one also removes the one held here.
void TLog_Entry::Assign(const TLog_Entry& Source) {
  Player = Source.Player;
  Category = Source.Category;
  Group = Source.Group;
  System = Source.System;
  Sector = Source.Sector;
  Date = Source.Date;
  Title = Source.Title;
  Text = Source.Text;
  Link_Kind = Source.Link_Kind;
  Subject_Id = Source.Subject_Id;
  Event_Flag = Source.Event_Flag;
  Other_Player = Source.Other_Player;
  Read_Date = Source.Read_Date;
  Effect_Kind = Source.Effect_Kind;
  Extra_Id = Source.Extra_Id;
  Offer_Taken = Source.Offer_Taken;
  Set_Politics_Message(Source.Politics_Message.get());
  Set_Combat_Report(Source.Combat_Report.get());
}

void TLog_Entry::Set_Politics_Message(const TPolitics_Message_Values* Message) {
  if (!Message) {
    Politics_Message.reset();
    return;
  }
  // The copy is finished before the old message is released, so Message may point to the one this
  // entry already holds. Null removes it.
  auto Copy = std::make_unique<TPolitics_Message_Values>();
  Copy->Assign(*Message);
  Politics_Message = std::move(Copy);
}

void TLog_Entry::Set_Combat_Report(const TCombat_Message_Values* Report) {
  if (!Report) {
    Combat_Report.reset();
    return;
  }
  // Same order as for the message: copy first, then replace.
  auto Copy = std::make_unique<TCombat_Message_Values>();
  Copy->Assign(*Report);
  Combat_Report = std::move(Copy);
}

// These categories show a drawn report instead of a picture file. The list must agree with the
// cases of Draw_Report and with the ones Get_Picture_Name leaves empty.
bool TLog_Entry::Is_Drawn_Entry() const { return Category == 29 || Category == 30 || Category == 31 || Category == 37; }

// A range test, so it depends on all combat categories lying between these two values without
// others in between.
bool TLog_Entry::Is_Combat_Entry() const {
  return Category >= Log_Category_Combat_Won && Category <= Log_Category_Other_Combat_Undecided;
}

// Besides real messages this accepts project entries whose project intercepts messages. For those,
// Subject_Id is the project type.
bool TLog_Entry::Is_Message_Entry() const {
  if (Category == Log_Category_Politics_Message) return true;
  return (Category == 15 || Category == Log_Category_Intel_Project) &&
         Intel_Project_Effect_Type(Subject_Id) == Intercept_Messages_Effect;
}

// Subject_Id is read as an object id, project type, design, facility, event type, empire number or
// picture number, depending on the category. An empty Name means there is nothing to show, for
// instance when the object no longer exists.
void TLog_Entry::Get_Picture_Name(std::string& Name) const {
  Name.clear();
  switch (Category) {
    case Log_Category_Politics_Message:
      if (Politics_Message) Name = Race_Portrait_File(Politics_Message->Sender);
      return;
    case 34:
    case 35:
    case 43: Name = Race_Portrait_File(Other_Player); return;
    case 36: {
      const TSpace_Object* Object = Existing_Object(Subject_Id);
      if (!Object) return;
      // An object in a fleet is shown by the fleet portrait of the entry's own player, not by its
      // own picture.
      Name = Object->Get_Fleet_Id() != 0 ? Fleet_Portrait_File(Race_Prefix(Player)) : Object->Get_Picture_File();
      return;
    }
    case 47:
    case 51:
    case 53:
    case 56: {
      const TSpace_Object* Object = Existing_Object(Subject_Id);
      if (Object) Name = Object->Get_Picture_File();
      return;
    }
    case 15:
    // Categories 15 and 17 use the project's source picture; 16, 18 and 50 below use its target
    // picture.
    case 17: Name = Event_Pictures_Folder() + Intel_Project_Picture(Subject_Id, false) + ".bmp"; return;
    case 16:
    case 18:
    case 50: Name = Event_Pictures_Folder() + Intel_Project_Picture(Subject_Id, true) + ".bmp"; return;
    case 29:
    case 30:
    case 31:
    case 37: return;
    case 4:
    case 40: {
      // Subject 0 stands for no design and is not looked up.
      const TVehicle_Design* Design = Subject_Id == 0 ? nullptr : Vehicle_Designs.Get_Design(Subject_Id);
      if (Design) Name = Design->Get_Portrait_File_Name();
      return;
    }
    case 5: {
      const TFacility* Facility = Facility_Types.Find(Subject_Id);
      if (Facility) Name = Facility->Get_Picture_File_Name();
      return;
    }
    case 22:
      // Subject_Id is the random event type. When it is 0, Effect_Kind selects the bitmap instead,
      // and that name is used as it comes, without adding an extension.
      Name = Event_Pictures_Folder() +
             (Subject_Id != 0 ? Event_Type_Picture(Subject_Id) + ".bmp" : Effect_Type_Bitmap(Effect_Kind));
      return;
    case 44:
    case 45:
    case 46: {
      // The order follows categories 44, 45 and 46: category 45 gives index 1, so the name ends in
      // _Portrait_MineGroup.bmp. Here Subject_Id is the empire whose race prefix is used.
      static const char* const Groups[] = {"FighterGroup", "MineGroup", "SatelliteGroup"};
      Name = Race_Prefix(Subject_Id) + "_Portrait" + "_" + Groups[Category - 44] + ".bmp";
      return;
    }
    case 58: Name = Event_Pictures_Folder() + "AtMaxUnits.bmp"; return;
    default: {
      // Goes through a separate string so that an unknown number leaves Name empty and not set to
      // the bare folder.
      std::string File;
      Get_Log_Picture_File(Subject_Id, File);
      if (!File.empty()) Name = Event_Pictures_Folder() + File;
      return;
    }
  }
}

void TLog_Entry::Draw_Report(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const {
  switch (Category) {
    case 29: ::Draw_Component_Report(Canvas, Left, Top, Right, Bottom, Subject_Id, 0, 0); break;
    case 30: ::Draw_Facility_Report(Canvas, Left, Top, Right, Bottom, Subject_Id, 0); break;
    case 31: ::Draw_Vehicle_Size_Report(Canvas, Left, Top, Right, Bottom, Subject_Id, 0); break;
    case 37: ::Draw_Intel_Project_Report(Canvas, Left, Top, Right, Bottom, Subject_Id, 0); break;
    default: break;
  }
}

// The order of these calls is the file format and must stay in step with Read_From_Stream. A
// failing message or report turns the result false, but the remaining fields are still written.
bool TLog_Entry::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Player);
  Write_Byte(Writer, System);
  Write_Byte(Writer, Sector);
  Write_Longint(Writer, Date);
  Write_String(Writer, Title);
  Write_String(Writer, Text);
  Write_Byte(Writer, Link_Kind);
  Write_Word(Writer, Subject_Id);
  Write_Boolean(Writer, Event_Flag);
  Write_Byte(Writer, Other_Player);
  Write_Byte(Writer, Category);
  Write_Byte(Writer, Group);
  Write_Longint(Writer, Read_Date);
  Write_Byte(Writer, Effect_Kind);
  Write_Word(Writer, Extra_Id);
  bool Result = true;
  // The flag tells the reader whether a message follows; the report below works the same way.
  Write_Boolean(Writer, Politics_Message != nullptr);
  if (Politics_Message && !Politics_Message->Write_To_Stream(Writer)) Result = false;
  Write_Boolean(Writer, Combat_Report != nullptr);
  if (Combat_Report && !Combat_Report->Write_To_Stream(Writer)) Result = false;
  return Result;
}

// Fills this entry directly, so an exception can leave it half read. The list reader therefore
// uses a temporary entry.
bool TLog_Entry::Read_From_Stream(TStream_Reader& Reader) {
  Player = Read_Byte(Reader);
  System = Read_Byte(Reader);
  Sector = Read_Byte(Reader);
  Date = Read_Longint(Reader);
  Title = Read_String(Reader);
  Text = Read_String(Reader);
  Link_Kind = Read_Byte(Reader);
  Subject_Id = Read_Word(Reader);
  Event_Flag = Read_Boolean(Reader);
  Other_Player = Read_Byte(Reader);
  Category = Read_Byte(Reader);
  Group = Read_Byte(Reader);
  Read_Date = Read_Longint(Reader);
  Effect_Kind = Read_Byte(Reader);
  Extra_Id = Read_Word(Reader);
  // Dropped first, so an entry that is read again does not keep a message or report the stream
  // does not contain.
  Politics_Message.reset();
  Combat_Report.reset();
  if (Read_Boolean(Reader)) {
    auto Message = std::make_unique<TPolitics_Message_Values>();
    Message->Read_From_Stream(Reader);
    Politics_Message = std::move(Message);
  }
  if (Read_Boolean(Reader)) {
    auto Report = std::make_unique<TCombat_Message_Values>();
    Report->Read_From_Stream(Reader);
    Combat_Report = std::move(Report);
  }
  return true;
}

// --- TEmpire_Log_Entry_List --------------------------------------------------------------------

TEmpire_Log_Entry_List::TEmpire_Log_Entry_List(TEmpire* Owner) : Owner(Owner) {}
TEmpire_Log_Entry_List::~TEmpire_Log_Entry_List() = default;

// Without an owner the player is 0, and no sender number is below that, so Get_Message_Cutoff_Date
// then always takes the two-step date.
uint8_t TEmpire_Log_Entry_List::Get_Player() const { return Owner ? Owner->Player : 0; }

// Positions start at 1. The list keeps ownership; the pointer stays good while other entries are
// added, but not after this entry is deleted, trimmed or replaced by a load.
TLog_Entry* TEmpire_Log_Entry_List::Get_Entry(int32_t Position) const {
  if (Position < 1 || Position > Get_Count()) return nullptr;
  return Entries[static_cast<size_t>(Position - 1)].get();
}

void TEmpire_Log_Entry_List::Add(const TLog_Entry& Entry) {
  auto Copy = std::make_unique<TLog_Entry>();
  Copy->Assign(Entry);
  Entries.push_back(std::move(Copy));
}

// Later entries move down by one position, so a loop that deletes several should run from the end.
// An invalid position is ignored.
void TEmpire_Log_Entry_List::Delete_At(int32_t Position) {
  if (Position < 1 || Position > Get_Count()) return;
  Entries.erase(Entries.begin() + (Position - 1));
}

void TEmpire_Log_Entry_List::Clear() { Entries.clear(); }

void TEmpire_Log_Entry_List::Assign(const TEmpire_Log_Entry_List& Source) {
  // Without this test, Clear would empty the source before it is copied. Owner is not taken over.
  if (&Source == this) return;
  Clear();
  for (const auto& Entry : Source.Entries) Add(*Entry);
}

void TEmpire_Log_Entry_List::Add_Entry(uint8_t Player, uint8_t System, uint8_t Sector, const std::string& Title,
                                       const std::string& Text, uint8_t Link_Kind, uint16_t Subject_Id,
                                       bool Event_Flag, uint8_t Other_Player, uint8_t Category, uint8_t Group,
                                       uint8_t Effect_Kind, uint16_t Extra_Id) {
  auto Entry = std::make_unique<TLog_Entry>();
  Entry->Player = Player;
  Entry->System = System;
  Entry->Sector = Sector;
  Entry->Title = Title;
  Entry->Text = Text;
  Entry->Link_Kind = Link_Kind;
  Entry->Subject_Id = Subject_Id;
  Entry->Event_Flag = Event_Flag;
  Entry->Other_Player = Other_Player;
  Entry->Category = Category;
  Entry->Group = Group;
  Entry->Effect_Kind = Effect_Kind;
  Entry->Extra_Id = Extra_Id;
  Entry->Date = Game_Date;
  Entries.push_back(std::move(Entry));
}

void TEmpire_Log_Entry_List::Add_Combat_Entry(uint8_t Player, uint8_t System, uint8_t Sector,
                                              const std::string& Title, const std::string& Text,
                                              const TCombat_Message_Values& Report) {
  // The report must be complete by now: its result is turned into the picture number and category
  // here and not worked out again later.
  Add_Entry(Player, System, Sector, Title, Text, Log_Link_Map, Report.Get_Result_Picture(Player), false, 0,
            Report.Get_Result_Category(Player), Log_Group_Combat, 0, 0);
  // Add_Entry has just appended the entry, so the last one is the one to receive the report.
  Entries.back()->Set_Combat_Report(&Report);
}

void TEmpire_Log_Entry_List::Add_Politics_Entry(uint8_t Player, uint8_t System, const std::string& Title,
                                                const std::string& Text, const TPolitics_Message_Values& Message) {
  // The sender is kept only inside the message; Other_Player stays 0. The searches below read the
  // sender from there.
  Add_Entry(Player, System, 0, Title, Text, Log_Link_Politics, 0, false, 0, Log_Category_Politics_Message,
            Log_Group_Politics, 0, 0);
  Entries.back()->Set_Politics_Message(&Message);
}

// Entries already read keep their first read date.
void TEmpire_Log_Entry_List::Mark_All_Read() {
  for (auto& Entry : Entries)
    if (Entry->Read_Date == 0) Entry->Read_Date = Game_Date;
}

bool TEmpire_Log_Entry_List::Has_Unread_Entries() const {
  return std::any_of(Entries.begin(), Entries.end(), [](const auto& Entry) { return Entry->Read_Date == 0; });
}

// Both ends are kept: at date 1000 with a step of 10, entries dated 990 to 1020 stay. The sums are
// done in 64 bits so they cannot overflow at extreme dates.
void TEmpire_Log_Entry_List::Trim() {
  const int64_t Oldest = static_cast<int64_t>(Game_Date) - Game_Date_Step;
  const int64_t Newest = static_cast<int64_t>(Game_Date) + 2 * Game_Date_Step;
  std::erase_if(Entries, [&](const auto& Entry) { return Entry->Date < Oldest || Entry->Date > Newest; });
}

// Callers take messages dated after this as current and one dated exactly on it as the previous
// one. At date 1000 with a step of 10, a lower-numbered sender in turn-based movement gets 990, so
// only later messages count; everyone else gets 980, which also lets in those from 990.
int32_t TEmpire_Log_Entry_List::Get_Message_Cutoff_Date(uint8_t Sender) const {
  if (Sender < Get_Player() && Game_Options().Turn_Based_Movement) return Game_Date - Game_Date_Step;
  return Game_Date - 2 * Game_Date_Step;
}

namespace {
// A received message from Sender.
bool Is_From(const TLog_Entry& Entry, uint8_t Sender) {
  return Entry.Category == Log_Category_Politics_Message && Entry.Get_Politics_Message() &&
         Entry.Get_Politics_Message()->Sender == Sender;
}
}  // namespace

// Last_Turn_Only overrides Exact and demands a date one step back. Otherwise Exact asks for the
// cutoff date itself, and without it anything later matches. Returns null when nothing fits.
TLog_Entry* TEmpire_Log_Entry_List::Find_Politics_Entry(uint8_t Sender, bool Exact, bool Last_Turn_Only) const {
  const int32_t Cutoff = Get_Message_Cutoff_Date(Sender);
  TLog_Entry* Found = nullptr;
  for (const auto& Entry : Entries) {
    if (!Is_From(*Entry, Sender)) continue;
    const bool Dated = Last_Turn_Only ? Entry->Date == Game_Date - Game_Date_Step
                                      : (Exact ? Entry->Date == Cutoff : Entry->Date > Cutoff);
    // The loop goes on after a match, so the last one in the list wins.
    if (Dated) Found = Entry.get();
  }
  return Found;
}

// The message still belongs to its entry and goes away with it.
TPolitics_Message_Values* TEmpire_Log_Entry_List::Find_Politics_Message(uint8_t Sender, bool Exact,
                                                                         bool Last_Turn_Only) const {
  TLog_Entry* Entry = Find_Politics_Entry(Sender, Exact, Last_Turn_Only);
  return Entry ? Entry->Get_Politics_Message() : nullptr;
}

// Picks the same entry as Find_Politics_Entry without Last_Turn_Only, but returns the entry's
// text, empty if there is none.
void TEmpire_Log_Entry_List::Get_Politics_Message_Text(uint8_t Sender, bool Exact, std::string& Text) const {
  const int32_t Cutoff = Get_Message_Cutoff_Date(Sender);
  Text.clear();
  for (const auto& Entry : Entries)
    if (Is_From(*Entry, Sender) && (Exact ? Entry->Date == Cutoff : Entry->Date > Cutoff)) Text = Entry->Text;
}

bool TEmpire_Log_Entry_List::Has_Message_From_Today(uint8_t Sender) const {
  return std::any_of(Entries.begin(), Entries.end(),
                     [&](const auto& Entry) { return Is_From(*Entry, Sender) && Entry->Date == Game_Date; });
}

// Removes only messages after the cutoff. Older ones stay, so a search with Exact can still find
// the previous message.
void TEmpire_Log_Entry_List::Delete_Politics_Messages_From(uint8_t Sender) {
  const int32_t Cutoff = Get_Message_Cutoff_Date(Sender);
  std::erase_if(Entries, [&](const auto& Entry) { return Is_From(*Entry, Sender) && Entry->Date > Cutoff; });
}

// Looks at entries less than two steps old: at date 1000 with a step of 10, those after 980.
// Player may be any participant of the fight, since winning was already decided for the entry's
// own player.
int32_t TEmpire_Log_Entry_List::Count_Won_Combats_With(uint8_t Player) const {
  const int64_t Cutoff = static_cast<int64_t>(Game_Date) - 2 * Game_Date_Step;
  int32_t Count = 0;
  for (const auto& Entry : Entries) {
    const TCombat_Message_Values* Report = Entry->Get_Combat_Report();
    if (Report && Entry->Date > Cutoff &&
        (Entry->Category == Log_Category_Combat_Won || Entry->Category == Log_Category_Other_Combat_Won) &&
        Report->Get_Took_Part(Player))
      ++Count;
  }
  return Count;
}

// Considers only losses filed under the other-player category, and skips entries without a system,
// because System 0 is the sign for nothing found. With several matches the last entry supplies
// both System and Enemy.
bool TEmpire_Log_Entry_List::Find_Lost_Combat(uint8_t Player, uint8_t& System, uint8_t& Enemy) const {
  const int64_t Cutoff = static_cast<int64_t>(Game_Date) - 2 * Game_Date_Step;
  System = 0;
  Enemy = 0;
  for (const auto& Entry : Entries) {
    const TCombat_Message_Values* Report = Entry->Get_Combat_Report();
    if (!Report || Entry->Date <= Cutoff || Entry->Category != Log_Category_Other_Combat_Lost || Entry->System == 0)
      continue;
    // In a fight of more than two empires this is the highest-numbered one besides Player.
    const uint8_t Other = Report->Get_Other_Participant(Player);
    if (Other == 0) continue;
    System = Entry->System;
    Enemy = Other;
  }
  return System != 0;
}

// Counts only entries dated exactly one step back; research logged at the current date is left
// out.
int32_t TEmpire_Log_Entry_List::Count_Research_Completions() const {
  return static_cast<int32_t>(std::count_if(Entries.begin(), Entries.end(), [](const auto& Entry) {
    return Entry->Category == Log_Category_Research && Entry->Date == Game_Date - Game_Date_Step;
  }));
}

bool TEmpire_Log_Entry_List::Write_To_Stream(TStream_Writer& Writer) const {
  // Checked before anything is written, because the count is stored as a word.
  if (Entries.size() > 65535) throw EWriteError("Too many entries in one event log");
  Write_Word(Writer, static_cast<uint16_t>(Entries.size()));
  bool Result = true;
  // Goes on after a failed entry, so the number of entries attempted still matches the count
  // already written.
  for (const auto& Entry : Entries)
    if (!Entry->Write_To_Stream(Writer)) Result = false;
  return Result;
}

bool TEmpire_Log_Entry_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // Checked before reserve, so an impossible count is caught before memory is set aside for it.
  Reader.Check_Count(Count, Min_Entry_Size);
  std::vector<std::unique_ptr<TLog_Entry>> Read;
  Read.reserve(Count);
  for (uint16_t I = 0; I < Count; ++I) {
    TLog_Entry Entry;
    Entry.Read_From_Stream(Reader);
    auto Copy = std::make_unique<TLog_Entry>();
    Copy->Assign(Entry);
    Read.push_back(std::move(Copy));
  }
  // The old entries are replaced only when all new ones have been read; an exception before this
  // leaves the log unchanged.
  Entries.swap(Read);
  return true;
}
