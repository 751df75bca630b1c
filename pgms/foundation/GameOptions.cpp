/*
 * Holds the settings of a game, with their saving, loading and derived values, and the password
 * hashing behind the game master password. A password is normalised, then hashed by libsodium, and
 * only the hash is stored. Hashing the default password is put off: new options carry its text and
 * a pending flag until the hash is asked for. Reading a stream fills a separate object and assigns
 * it at the end, while writing and reading must keep the same field order. Checksums of the loaded
 * rule tables are kept with the options to compare a saved game with the current data files.
 */
#include "foundation/GameOptions.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/CompEnhancements.h"
#include "foundation/Exception.h"
#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "platform/Files.h"

// --- passwords ------------------------------------------------------------------

namespace {

// The static runs sodium_init once, on the first call. A failure is remembered, so later calls
// throw as well. Whatever uses the password functions of the library calls this first.
void Ensure_Sodium() {
  static const int Ready = sodium_init();
  if (Ready < 0) throw Exception("Unable to start the password library");
}

// The work spent on each new hash: Ops counts passes, Mem is in bytes.
struct TPassword_Hash_Limits {
  unsigned long long Ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  size_t Mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
};

// Made on first use, so it is ready even when called while other globals are still being
// initialised.
TPassword_Hash_Limits& Hash_Limits() {
  static TPassword_Hash_Limits Limits;
  return Limits;
}

// The most work a stored hash may ask of a verification.
constexpr unsigned long long Max_Accepted_Ops = crypto_pwhash_OPSLIMIT_MODERATE;
// The library limit is in bytes, but the m= number inside a hash counts KiB, hence the division:
// 256 MiB becomes 262144.
constexpr unsigned long long Max_Accepted_Mem_KiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;

struct TDefault_Master_Password {
  std::string Text = Default_Master_Password_Text;
  // The hash of Text, made when first needed: hashing is slow, and every
  // fresh set of options starts with it.
  std::string Hash;
  // A flag of its own is needed because a blank password has an empty hash; an empty Hash does not
  // show that the work is still to be done.
  bool Hashed = false;
};

TDefault_Master_Password& Default_Master_Password() {
  static TDefault_Master_Password Default;
  return Default;
}

// The first call pays for the hashing and later ones return the kept text, until
// Set_Default_Master_Password changes the default.
const std::string& Default_Master_Password_Hash() {
  TDefault_Master_Password& Default = Default_Master_Password();
  if (!Default.Hashed) {
    Default.Hash = Hash_Password(Default.Text);
    Default.Hashed = true;
  }
  return Default.Hash;
}

}  // namespace

// Hashing and checking both go through here, so " Secret " and "secret" are the same password. A
// change to this rule would make existing hashes refuse passwords they used to accept.
std::string Normalise_Password(const std::string& Text) { return Lower_Case(Trim_Blanks(Text)); }

// A blank text gives an empty string, which stands for no password throughout. Otherwise the
// library adds a random salt, so hashing one text twice gives two different results; compare
// through Verify_Password, not by equality.
std::string Hash_Password(const std::string& Text) {
  const std::string Normal = Normalise_Password(Text);
  if (Normal.empty()) return std::string();
  Ensure_Sodium();
  char Out[crypto_pwhash_STRBYTES];
  const TPassword_Hash_Limits& Limits = Hash_Limits();
  // Fails chiefly when the memory asked for by Limits.Mem cannot be had.
  if (crypto_pwhash_str(Out, Normal.data(), Normal.size(), Limits.Ops, Limits.Mem) != 0)
    throw Exception("Unable to store the password");
  return std::string(Out);
}

// Looks at the prefix alone and says nothing about the rest. Values shorter than the prefix, the
// empty one included, give false.
bool Is_Password_Hash(const std::string& Value) {
  return Value.compare(0, std::strlen(crypto_pwhash_STRPREFIX), crypto_pwhash_STRPREFIX) == 0;
}

// Brings either form of a stored password to a hash. A value with the hash prefix must pass the
// full check or the read fails with Error_Text; an empty value stays empty and means no password.
std::string Stored_Password_From_File(const std::string& Value, const std::string& Error_Text) {
  if (Is_Password_Hash(Value)) {
    if (!Is_Acceptable_Password_Hash(Value)) throw EReadError(Error_Text);
    return Value;
  }
  // A file from before hashing holds the password itself.
  return Hash_Password(Value);
}

// Decides whether a hash from outside may be verified: its form must be right and the work it asks
// for within the limits. The cheap tests come first, and none of them does the hashing itself.
bool Is_Acceptable_Password_Hash(const std::string& Value) {
  // The library's size counts the closing zero, so the text itself must be shorter than that.
  if (!Is_Password_Hash(Value) || Value.size() >= crypto_pwhash_STRBYTES) return false;
  // The calls below read up to the first zero; characters behind one would go unchecked.
  if (Value.find('\0') != std::string::npos) return false;
  Ensure_Sodium();
  // Decodes the whole text, numbers included: -1 for anything malformed.
  if (crypto_pwhash_str_needs_rehash(Value.c_str(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) == -1)
    return false;
  // The cost is written in the hash and would be obeyed on verification, so it is read out here.
  // "$argon2id$v=19$m=65536,t=2,p=1$" asks for 65536 KiB and 2 passes, which is within both
  // limits.
  unsigned Version = 0, Mem_KiB = 0, Ops = 0, Lanes = 0;
  if (std::sscanf(Value.c_str(), "$argon2id$v=%u$m=%u,t=%u,p=%u$", &Version, &Mem_KiB, &Ops, &Lanes) != 4)
    return false;
  return Lanes == 1 && Ops <= Max_Accepted_Ops && Mem_KiB <= Max_Accepted_Mem_KiB;
}

// An empty hash accepts only blank text, and a real hash never does. The hash is checked for
// acceptable cost before the slow verification starts; the library returns 0 for a match.
bool Verify_Password(const std::string& Hash, const std::string& Text) {
  const std::string Normal = Normalise_Password(Text);
  if (Hash.empty()) return Normal.empty();
  if (Normal.empty() || !Is_Acceptable_Password_Hash(Hash)) return false;
  return crypto_pwhash_str_verify(Hash.c_str(), Normal.data(), Normal.size()) == 0;
}

// Clamped to the same maximum that Is_Acceptable_Password_Hash allows, so hashes made here can be
// verified later. Existing hashes carry their own cost in their text and are not affected, nor is
// a default hash already made.
void Set_Password_Hash_Limits(unsigned long long Ops_Limit, size_t Mem_Limit) {
  Hash_Limits().Ops = std::clamp<unsigned long long>(Ops_Limit, crypto_pwhash_OPSLIMIT_MIN, Max_Accepted_Ops);
  Hash_Limits().Mem = std::clamp<size_t>(Mem_Limit, crypto_pwhash_MEMLIMIT_MIN, Max_Accepted_Mem_KiB * 1024);
}

void Use_Minimum_Password_Hash_Limits() {
  Set_Password_Hash_Limits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
}

void Use_Interactive_Password_Hash_Limits() {
  Set_Password_Hash_Limits(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

const std::string& Get_Default_Master_Password() { return Default_Master_Password().Text; }

// Setting the same text again keeps the hash already made. A new text drops it, to be made anew on
// demand. Options that exist already hold their own copy of the earlier text and keep to it.
void Set_Default_Master_Password(const std::string& Text) {
  TDefault_Master_Password& Default = Default_Master_Password();
  if (Default.Text == Text) return;
  Default.Text = Text;
  Default.Hash.clear();
  Default.Hashed = false;
}

// --- TGame_Options ------------------------------------------------------------------

TGame_Options::TGame_Options() : Default_Pending(true), Default_Text(Get_Default_Master_Password()) {}

// Takes the values of freshly made options, so the current default password is pending again. No
// hashing happens here.
void TGame_Options::Reset() {
  const TGame_Options Defaults;
  Assign(Defaults);
}

// Copies field by field, and Reset and Read_From_Stream both rely on it: a field left out here
// would survive a reset and be lost on loading. The pending password state is copied as it is,
// without forcing the hash.
void TGame_Options::Assign(const TGame_Options& Other) {
  if (&Other == this) return;
  Components_Checksum = Other.Components_Checksum;
  Facilities_Checksum = Other.Facilities_Checksum;
  Vehicle_Sizes_Checksum = Other.Vehicle_Sizes_Checksum;
  Planet_Sizes_Checksum = Other.Planet_Sizes_Checksum;
  Tech_Areas_Checksum = Other.Tech_Areas_Checksum;
  Comp_Enhancements_Checksum = Other.Comp_Enhancements_Checksum;
  Racial_Traits_Checksum = Other.Racial_Traits_Checksum;
  Quadrant_Type = Other.Quadrant_Type;
  Quadrant_Size = Other.Quadrant_Size;
  All_Warp_Points_Connected = Other.All_Warp_Points_Connected;
  No_Warp_Points = Other.No_Warp_Points;
  Warp_Points_Anywhere = Other.Warp_Points_Anywhere;
  All_Systems_Seen = Other.All_Systems_Seen;
  Omnipresent_View = Other.Omnipresent_View;
  Finite_Resources = Other.Finite_Resources;
  Same_Size_Home_Planets = Other.Same_Size_Home_Planets;
  Event_Frequency = Other.Event_Frequency;
  Max_Event_Severity = Other.Max_Event_Severity;
  Technology_Cost = Other.Technology_Cost;
  Allowed_Tech_Areas = Other.Allowed_Tech_Areas;
  Starting_Resources = Other.Starting_Resources;
  Home_Planet_Value = Other.Home_Planet_Value;
  Starting_Planets = Other.Starting_Planets;
  Start_In_Same_System = Other.Start_In_Same_System;
  Evenly_Distributed = Other.Evenly_Distributed;
  Score_Display = Other.Score_Display;
  New_Player_Tech_Level = Other.New_Player_Tech_Level;
  New_Player_Racial_Points = Other.New_Player_Racial_Points;
  Random_Computer_Empires = Other.Random_Computer_Empires;
  Random_Neutral_Empires = Other.Random_Neutral_Empires;
  Computer_Player_Count = Other.Computer_Player_Count;
  Computer_Difficulty = Other.Computer_Difficulty;
  Computer_Bonus = Other.Computer_Bonus;
  Master_Password = Other.Master_Password;
  Default_Pending = Other.Default_Pending;
  Default_Text = Other.Default_Text;
  Max_Units_Per_Player = Other.Max_Units_Per_Player;
  Max_Ships_Per_Player = Other.Max_Ships_Per_Player;
  Cheat_Codes_Allowed = Other.Cheat_Codes_Allowed;
  Team_Mode = Other.Team_Mode;
  No_Tactical_Combat = Other.No_Tactical_Combat;
  Spare_Flag_1 = Other.Spare_Flag_1;
  Spare_Flag_2 = Other.Spare_Flag_2;
  Complete_Tech_Tree = Other.Complete_Tech_Tree;
  Allow_Gifts = Other.Allow_Gifts;
  Allow_Tech_Trades = Other.Allow_Tech_Trades;
  Allow_Surrender = Other.Allow_Surrender;
  Allow_Intel_Projects = Other.Allow_Intel_Projects;
  No_Ruins = Other.No_Ruins;
  Breathable_Only = Other.Breathable_Only;
  Home_Type_Only = Other.Home_Type_Only;
  Save_Map_In_Game = Other.Save_Map_In_Game;
  Play_Style = Other.Play_Style;
  Game_File_Name = Other.Game_File_Name;
  Save_Folder = Other.Save_Folder;
  Connection = Other.Connection;
  Autosave_Turns = Other.Autosave_Turns;
  Turn_Based_Movement = Other.Turn_Based_Movement;
  Simultaneous_Movement = Other.Simultaneous_Movement;
  Combat_Count = Other.Combat_Count;
  Game_Id = Other.Game_Id;
  Turn_Id = Other.Turn_Id;
  Reserved_Value = Other.Reserved_Value;
}

// Asks for the real hash even while the default is pending, so the stream holds a password that
// can be checked after loading.
void TGame_Options::Write_To_Stream(TStream_Writer& Writer) const { Write(Writer, true); }

// Avoids the slow hashing: a pending default is written as an empty text. Read back, that means no
// password, so the caller has to put the state back with Restore_Master_Password_State.
void TGame_Options::Write_Snapshot_To_Stream(TStream_Writer& Writer) const { Write(Writer, false); }

// Belongs after reading a snapshot, because Read_From_Stream ends the pending state and clears the
// default text.
void TGame_Options::Restore_Master_Password_State(const TMaster_Password_State& State) {
  Master_Password = State.Hash;
  Default_Pending = State.Default_Pending;
  Default_Text = State.Default_Text;
}

// The fields carry no names in the stream, so their order and widths must agree with
// Read_From_Stream. A new field needs a place in both, and a version test on reading.
void TGame_Options::Write(TStream_Writer& Writer, bool Hash_Default) const {
  // The count is stored in 16 bits. 65536 names would be written as 0, and the reader would take
  // the names for the fields that follow.
  if (Allowed_Tech_Areas.size() > 0xFFFF) throw EWriteError("Too many allowed tech areas to save");
  Write_Word(Writer, Quadrant_Type);
  Write_Byte(Writer, Quadrant_Size);
  Write_Boolean(Writer, All_Warp_Points_Connected);
  Write_Boolean(Writer, No_Warp_Points);
  Write_Boolean(Writer, Warp_Points_Anywhere);
  Write_Boolean(Writer, All_Systems_Seen);
  Write_Boolean(Writer, Omnipresent_View);
  Write_Boolean(Writer, Finite_Resources);
  Write_Boolean(Writer, Same_Size_Home_Planets);
  Write_Byte(Writer, Event_Frequency);
  Write_Byte(Writer, Max_Event_Severity);
  Write_Byte(Writer, Technology_Cost);
  Write_Word(Writer, static_cast<uint16_t>(Allowed_Tech_Areas.size()));
  for (const std::string& Name : Allowed_Tech_Areas) Write_String(Writer, Name);
  Write_Byte(Writer, Starting_Resources);
  Write_Byte(Writer, Home_Planet_Value);
  Write_Byte(Writer, Starting_Planets);
  Write_Boolean(Writer, Start_In_Same_System);
  Write_Boolean(Writer, Evenly_Distributed);
  Write_Byte(Writer, Score_Display);
  Write_Byte(Writer, New_Player_Tech_Level);
  Write_Byte(Writer, New_Player_Racial_Points);
  Write_Boolean(Writer, Random_Computer_Empires);
  Write_Boolean(Writer, Random_Neutral_Empires);
  Write_Byte(Writer, Computer_Player_Count);
  Write_Byte(Writer, Computer_Difficulty);
  Write_Byte(Writer, Computer_Bonus);
  // The hash, never the password.
  Write_String(Writer, Default_Pending && !Hash_Default ? std::string() : Get_Master_Password());
  Write_Word(Writer, Max_Units_Per_Player);
  Write_Word(Writer, Max_Ships_Per_Player);
  Write_Boolean(Writer, Cheat_Codes_Allowed);
  Write_Boolean(Writer, Team_Mode);
  Write_Boolean(Writer, No_Tactical_Combat);
  Write_Boolean(Writer, Spare_Flag_1);
  Write_Boolean(Writer, Spare_Flag_2);
  Write_Boolean(Writer, Complete_Tech_Tree);
  Write_Boolean(Writer, Allow_Gifts);
  Write_Boolean(Writer, Allow_Tech_Trades);
  Write_Boolean(Writer, Allow_Surrender);
  Write_Boolean(Writer, Allow_Intel_Projects);
  Write_Boolean(Writer, No_Ruins);
  Write_Boolean(Writer, Breathable_Only);
  Write_Boolean(Writer, Home_Type_Only);
  Write_Boolean(Writer, Save_Map_In_Game);
  Write_Byte(Writer, Play_Style);
  Write_String(Writer, Game_File_Name);
  Write_String(Writer, Save_Folder);
  Write_Byte(Writer, Connection);
  Write_Byte(Writer, Autosave_Turns);
  Write_Boolean(Writer, Turn_Based_Movement);
  Write_Boolean(Writer, Simultaneous_Movement);
  Write_Integer(Writer, Combat_Count);
  Write_Integer(Writer, Game_Id);
  Write_Integer(Writer, Turn_Id);
  Write_Longword(Writer, Reserved_Value);
  Write_Integer(Writer, Components_Checksum);
  Write_Integer(Writer, Facilities_Checksum);
  Write_Integer(Writer, Vehicle_Sizes_Checksum);
  Write_Integer(Writer, Planet_Sizes_Checksum);
  Write_Integer(Writer, Tech_Areas_Checksum);
  Write_Integer(Writer, Comp_Enhancements_Checksum);
  Write_Integer(Writer, Racial_Traits_Checksum);
}

// Takes the fields in the order of Write, skipping those that the file's version does not have. An
// exception on the way leaves these options untouched, since the only change to them is the last
// step.
void TGame_Options::Read_From_Stream(TStream_Reader& Reader) {
  // Read into a copy, so that a bad stream changes nothing; fields an older
  // file lacks keep the values these options had.
  TGame_Options Read;
  Read.Assign(*this);

  Read.Quadrant_Type = Read_Word(Reader);
  Read.Quadrant_Size = Read_Byte(Reader);
  Read.All_Warp_Points_Connected = Read_Boolean(Reader);
  Read.No_Warp_Points = Read_Boolean(Reader);
  Read.Warp_Points_Anywhere = Read_Boolean(Reader);
  Read.All_Systems_Seen = Read_Boolean(Reader);
  Read.Omnipresent_View = Read_Boolean(Reader);
  Read.Finite_Resources = Read_Boolean(Reader);
  // Without the field the fixed value true applies, not the one these options had.
  Read.Same_Size_Home_Planets = File_Version_At_Least("1.08") ? Read_Boolean(Reader) : true;
  Read.Event_Frequency = Read_Byte(Reader);
  Read.Max_Event_Severity = Read_Byte(Reader);
  Read.Technology_Cost = Read_Byte(Reader);
  const uint16_t Area_Count = Read_Word(Reader);
  Reader.Check_Count(Area_Count, 2);  // a text takes at least its tag and length
  // The copy brought along the current list; without clearing, the file's names would be added to
  // it.
  Read.Allowed_Tech_Areas.clear();
  for (uint16_t I = 0; I < Area_Count; ++I) Read.Allowed_Tech_Areas.push_back(Read_String(Reader));
  // Files from before the choice allowed every tech area.
  if (!File_Version_At_Least("1.08"))
    for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) Read.Allowed_Tech_Areas.push_back(Tech_Areas[Area].Name);
  Read.Starting_Resources = Read_Byte(Reader);
  Read.Home_Planet_Value = Read_Byte(Reader);
  Read.Starting_Planets = Read_Byte(Reader);
  Read.Start_In_Same_System = Read_Boolean(Reader);
  Read.Evenly_Distributed = Read_Boolean(Reader);
  Read.Score_Display = Read_Byte(Reader);
  Read.New_Player_Tech_Level = Read_Byte(Reader);
  Read.New_Player_Racial_Points = Read_Byte(Reader);
  Read.Random_Computer_Empires = Read_Boolean(Reader);
  Read.Random_Neutral_Empires = Read_Boolean(Reader);
  Read.Computer_Player_Count = Read_Byte(Reader);
  Read.Computer_Difficulty = Read_Byte(Reader);
  Read.Computer_Bonus = Read_Byte(Reader);
  const std::string Password = Read_String(Reader);
  // May throw for an unacceptable hash, or do one slow hashing for a plain password. The password
  // now comes from the file, so the default is no longer pending, even when the text is empty.
  Read.Master_Password = Stored_Password_From_File(Password, "Invalid game master password");
  Read.Default_Pending = false;
  Read.Default_Text.clear();
  // In the older files, 20 stands for 1000 units. Values from 1000 up are taken as they are; below
  // that the product is at most 999 * 50 = 49950, which still fits in 16 bits.
  Read.Max_Units_Per_Player = Read_Word(Reader);
  // Units were counted in groups of 50 before 1.22.
  if (!File_Version_At_Least("1.22") && Read.Max_Units_Per_Player < 1000)
    Read.Max_Units_Per_Player = static_cast<uint16_t>(Read.Max_Units_Per_Player * 50);
  Read.Max_Ships_Per_Player = Read_Word(Reader);
  Read.Cheat_Codes_Allowed = Read_Boolean(Reader);
  Read.Team_Mode = Read_Boolean(Reader);
  Read.No_Tactical_Combat = Read_Boolean(Reader);
  Read.Spare_Flag_1 = Read_Boolean(Reader);
  Read.Spare_Flag_2 = Read_Boolean(Reader);
  Read.Complete_Tech_Tree = Read_Boolean(Reader);
  // Older files leave both at the values copied at the start, unlike Allow_Intel_Projects below,
  // which gets a fixed one.
  if (File_Version_At_Least("0.29")) {
    Read.Allow_Gifts = Read_Boolean(Reader);
    Read.Allow_Tech_Trades = Read_Boolean(Reader);
  }
  if (File_Version_At_Least("1.39")) Read.Allow_Surrender = Read_Boolean(Reader);
  Read.Allow_Intel_Projects = File_Version_At_Least("1.13") ? Read_Boolean(Reader) : true;
  if (File_Version_At_Least("1.25")) {
    Read.No_Ruins = Read_Boolean(Reader);
    Read.Breathable_Only = Read_Boolean(Reader);
    Read.Home_Type_Only = Read_Boolean(Reader);
  } else {
    Read.No_Ruins = false;
    Read.Breathable_Only = false;
    Read.Home_Type_Only = false;
  }
  Read.Save_Map_In_Game = File_Version_At_Least("1.31") ? Read_Boolean(Reader) : false;
  Read.Play_Style = Read_Byte(Reader);
  Read.Game_File_Name = Read_String(Reader);
  Read.Save_Folder = File_Version_At_Least("1.10") ? Read_String(Reader) : std::string();
  if (File_Version_At_Least("1.43")) Read.Connection = Read_Byte(Reader);
  Read.Autosave_Turns = Read_Byte(Reader);
  Read.Turn_Based_Movement = Read_Boolean(Reader);
  Read.Simultaneous_Movement = Read_Boolean(Reader);
  Read.Combat_Count = File_Version_At_Least("1.12") ? Read_Integer(Reader) : 0;
  if (File_Version_At_Least("1.72")) {
    Read.Game_Id = Read_Integer(Reader);
    Read.Turn_Id = Read_Integer(Reader);
    Read.Reserved_Value = Read_Longword(Reader);
  } else {
    Read.Game_Id = 0;
    Read.Turn_Id = 0;
    Read.Reserved_Value = 0;
  }
  // For older files the earlier checksums stay; Data_Files_Match does not look at them for such
  // versions.
  if (File_Version_At_Least("1.42")) {
    Read.Components_Checksum = Read_Integer(Reader);
    Read.Facilities_Checksum = Read_Integer(Reader);
    Read.Vehicle_Sizes_Checksum = Read_Integer(Reader);
    Read.Planet_Sizes_Checksum = Read_Integer(Reader);
    Read.Tech_Areas_Checksum = Read_Integer(Reader);
    Read.Comp_Enhancements_Checksum = Read_Integer(Reader);
    Read.Racial_Traits_Checksum = Read_Integer(Reader);
  }
  Assign(Read);
}

// The game's own folder wins, but only if it exists; otherwise the configured folder is used, and
// without Path_Settings the "savegame" folder below the program. A separator is added where
// missing, so "saves" is tried as "saves\".
std::string TGame_Options::Get_Save_Game_Folder() const {
  if (!Save_Folder.empty()) {
    std::string Folder = Save_Folder;
    // "/" is a separator here too: the platform layer maps "\" to it.
    if (Folder.back() != '\\' && Folder.back() != '/') Folder += '\\';
    if (Folder_Exists(Folder)) return Folder;
  }
  if (Path_Settings) return Path_Settings->Get_Savegame_Folder();
  return Program_Folder + "savegame\\";
}

// An area that cannot be removed is allowed whatever the list says. The others are looked up by
// name, so the list does not depend on the order of the tech areas. Tech_Area is a number in the
// 1-based table.
bool TGame_Options::Tech_Area_Allowed(int32_t Tech_Area) const {
  const TTech_Area& Area = Tech_Areas[Tech_Area];
  if (!Area.Can_Be_Removed) return true;
  for (const std::string& Name : Allowed_Tech_Areas)
    if (Same_Text(Name, Area.Name)) return true;
  return false;
}

// Turns the stored choice into points. Choice 1 gets 0 through the default branch, as does any
// number outside the list.
uint16_t TGame_Options::Get_Racial_Points() const {
  switch (New_Player_Racial_Points) {
    case 2: return 2000;
    case 3: return 3000;
    case 4: return 5000;
    default: return 0;
  }
}

// The stored byte is a choice, not the count: 3 means 5 planets.
int32_t TGame_Options::Get_Starting_Planet_Count() const {
  switch (Starting_Planets) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 10;
    default: return 0;
  }
}

// Again a choice and not an amount: 2 means 20000.
int32_t TGame_Options::Get_Starting_Resources() const {
  switch (Starting_Resources) {
    case 1: return 5000;
    case 2: return 20000;
    case 3: return 100000;
    default: return 0;
  }
}

// Choice 1 is the neutral factor 1.0. An unknown choice gives 0.0, which wipes out whatever is
// multiplied by it.
double TGame_Options::Get_Computer_Bonus_Multiplier() const {
  switch (Computer_Bonus) {
    case 1: return 1.0;
    case 2: return 2.0;
    case 3: return 3.0;
    case 4: return 5.0;
    default: return 0.0;
  }
}

// A flatter scale for the same choice: 4 gives 3.0 here but 5.0 in Get_Computer_Bonus_Multiplier,
// so the two cannot be exchanged.
double TGame_Options::Get_Computer_Bonus_Rate() const {
  switch (Computer_Bonus) {
    case 1: return 1.0;
    case 2: return 1.5;
    case 3: return 2.0;
    case 4: return 3.0;
    default: return 0.0;
  }
}

// Adds up one level per allowed area, picked by the new player tech level. With choice 2 and two
// allowed areas whose Raise_Level is 2 and 3, the total is 5; an unknown choice gives 0.
int32_t TGame_Options::Get_Starting_Tech_Total() const {
  int32_t Total = 0;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
    if (!Tech_Area_Allowed(Area)) continue;
    const TTech_Area& Tech = Tech_Areas[Area];
    switch (New_Player_Tech_Level) {
      case 1: Total += Tech.Start_Level; break;
      case 2: Total += Tech.Raise_Level; break;
      case 3: Total += Tech.Maximum_Level; break;
      default: break;
    }
  }
  return Total;
}

// The test for 0 must stand before the remainder, which would otherwise divide by zero; 0 thus
// turns autosaving off. With 5, game dates 10 and 15 qualify and 12 does not.
bool TGame_Options::Is_Autosave_Turn(bool Asked) const {
  return Asked && Autosave_Turns != 0 && Game_Date % Autosave_Turns == 0;
}

// The larger of the level chosen in the options and the smallest size that exists for this
// atmosphere and surface. Choice 2 gives level 3, but a smallest size of 4 raises it to 4.
uint8_t TGame_Options::Home_Planet_Value_Level(uint8_t Atmosphere, uint8_t Surface) const {
  uint8_t Level = 0;
  switch (Home_Planet_Value) {
    case 1: Level = 2; break;
    case 2: Level = 3; break;
    case 3: Level = 4; break;
    default: break;
  }
  // The range test guards the table lookup. For a pair outside it 99 stays and, being above every
  // level, becomes the result.
  uint8_t Smallest = 99;
  if (Atmosphere >= 1 && Atmosphere <= 5 && Surface >= 1 && Surface <= 3)
    Smallest = Smallest_Planet_Size[Atmosphere][Surface];
  return std::max(Level, Smallest);
}

bool TGame_Options::Is_Tcp_Ip_Game() const { return Connection == 2 || Connection == 3; }

namespace {

// The sum of the record checksums of one table, wrapping at 32 bits.
template <typename TTable>
int32_t Table_Checksum(const TTable& Table) {
  uint32_t Sum = 0;
  // Rule tables count from 1, so the last record is at Count() itself.
  for (int32_t I = 1; I <= Table.Count(); ++I) Sum += static_cast<uint32_t>(Table[I].Get_Checksum());
  return static_cast<int32_t>(Sum);
}

// Loaded_Data_Checksums fills these by position, so the order of the members must match the order
// of its list.
struct TData_Checksums {
  int32_t Components, Facilities, Vehicle_Sizes, Planet_Sizes, Tech_Areas, Comp_Enhancements, Racial_Traits;
};

TData_Checksums Loaded_Data_Checksums() {
  return {Table_Checksum(Ship_Components), Table_Checksum(Facility_Types), Table_Checksum(Vehicle_Sizes),
          Total_Planet_Size_Checksum(),    Table_Checksum(Tech_Areas),     Table_Checksum(Component_Enhancements),
          Total_Racial_Trait_Checksum()};
}

}  // namespace

// Records the rule data loaded at this moment; call it after the data files are read, or the sums
// describe empty or partial tables.
void TGame_Options::Compute_Data_Checksums() {
  const TData_Checksums Sums = Loaded_Data_Checksums();
  Components_Checksum = Sums.Components;
  Facilities_Checksum = Sums.Facilities;
  Vehicle_Sizes_Checksum = Sums.Vehicle_Sizes;
  Planet_Sizes_Checksum = Sums.Planet_Sizes;
  Tech_Areas_Checksum = Sums.Tech_Areas;
  Comp_Enhancements_Checksum = Sums.Comp_Enhancements;
  Racial_Traits_Checksum = Sums.Racial_Traits;
}

// Compares the stored sums with freshly computed ones; a difference in a single table is enough
// for false. Files before 1.42 hold no checksums, so there is nothing to compare and they count as
// matching.
bool TGame_Options::Data_Files_Match() const {
  if (!File_Version_At_Least("1.42")) return true;
  const TData_Checksums Sums = Loaded_Data_Checksums();
  return Sums.Components == Components_Checksum && Sums.Facilities == Facilities_Checksum &&
         Sums.Vehicle_Sizes == Vehicle_Sizes_Checksum && Sums.Planet_Sizes == Planet_Sizes_Checksum &&
         Sums.Tech_Areas == Tech_Areas_Checksum && Sums.Comp_Enhancements == Comp_Enhancements_Checksum &&
         Sums.Racial_Traits == Racial_Traits_Checksum;
}

// Hashes first and changes the pending state after, so a failed hashing leaves the old password in
// force. A blank text removes the password.
void TGame_Options::Set_Master_Password(const std::string& Text) {
  Master_Password = Hash_Password(Text);
  Default_Pending = false;
  Default_Text.clear();
}

// Makes a pending hash on the first request and keeps it, so even this const call can be slow and
// changes the object. If hashing throws, the default stays pending and the next call tries again.
// The reference shows later password changes too.
const std::string& TGame_Options::Get_Master_Password() const {
  if (Default_Pending) {
    // Options made with the same default share its one hash.
    Master_Password = Default_Text == Get_Default_Master_Password() ? Default_Master_Password_Hash()
                                                                     : Hash_Password(Default_Text);
    Default_Pending = false;
  }
  return Master_Password;
}

// Answers without hashing: a pending default counts as a password unless it is blank after
// normalising.
bool TGame_Options::Has_Master_Password() const {
  return Default_Pending ? !Normalise_Password(Default_Text).empty() : !Master_Password.empty();
}

bool TGame_Options::Check_Master_Password(const std::string& Text) const {
  // What the hash of the default would accept: its own text, normalised
  // (with no password, the texts that normalise to empty).
  if (Default_Pending) return Normalise_Password(Text) == Normalise_Password(Default_Text);
  return Verify_Password(Master_Password, Text);
}

// --- the one instance ------------------------------------------------------------------

namespace {

// The single owner of the options; they are destroyed when the program ends.
std::unique_ptr<TGame_Options>& Game_Options_Instance() {
  static std::unique_ptr<TGame_Options> Instance;
  return Instance;
}

}  // namespace

// Creates the options on the first call, which copies the default password text as it is then. The
// object is never replaced, so references to it stay valid until the program ends.
TGame_Options& Game_Options() {
  std::unique_ptr<TGame_Options>& Instance = Game_Options_Instance();
  if (!Instance) Instance = std::make_unique<TGame_Options>();
  return *Instance;
}

// Resets the values in place, so code holding a reference sees the defaults.
void Reset_Game_Options() { Game_Options().Reset(); }
