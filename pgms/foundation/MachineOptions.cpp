/*
 * Keeps one global record of preferences and moves it to and from the settings store through a
 * single list of fields. Visit_Options hands each field with its stored name to a visitor: the
 * reader fills a scratch record, which replaces the global one only if every read succeeded, while
 * the writer takes the global record as it stands. Play_Sound consults the same record, together
 * with Path_Settings, to decide whether to play and from which folder.
 */
#include "foundation/MachineOptions.h"

#include "foundation/PathSettings.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"

TMachine_Options Machine_Options;

namespace {

// Every value in its stored order; the reader and the writer share it so
// the two can never disagree.
template <typename TVisitor>
void Visit_Options(TMachine_Options& Options, TVisitor& Visitor) {
  // These names are the keys in the user's store. Renaming or adding one makes a load from an
  // older store fail on that value, and then every option falls back to its default.
  Visitor.Flag("Use Palette", Options.Use_Palette);
  Visitor.Flag("Play Sounds", Options.Play_Sounds);
  Visitor.Flag("Play CD Music", Options.Play_CD_Music);
  Visitor.Flag("Complete Strategic Details", Options.Complete_Strategic_Details);
  Visitor.Flag("Fast Tactical Combat", Options.Fast_Tactical_Combat);
  Visitor.Number("Music Volume", Options.Music_Volume);
  Visitor.Number("Max Ships Per Player", Options.Max_Ships_Per_Player);
  Visitor.Number("Max Mines Per Player", Options.Max_Mines_Per_Player);
  Visitor.Text("Last Saved Game Name", Options.Last_Saved_Game_Name);
  Visitor.Flag("Animate Normal Movement", Options.Animate_Normal_Movement);
  Visitor.Flag("Animate Combat Movement", Options.Animate_Combat_Movement);
  Visitor.Flag("Combat Tactical Show Group ID", Options.Combat_Tactical_Show_Group_Id);
  Visitor.Flag("Combat Tactical Show Viewing Rectangle", Options.Combat_Tactical_Show_Viewing_Rectangle);
  Visitor.Flag("Combat Tactical Center On Current Ship", Options.Combat_Tactical_Center_On_Current_Ship);
  Visitor.Flag("Combat Tactical Show Weapon To Hit Chances", Options.Combat_Tactical_Show_Weapon_To_Hit_Chances);
  Visitor.Flag("Combat Tactical Show Grid Lines", Options.Combat_Tactical_Show_Grid_Lines);
  Visitor.Flag("Show Ship Movement Lines", Options.Show_Ship_Movement_Lines);
  Visitor.Flag("Use Classic Sound Effects", Options.Use_Classic_Sound_Effects);
  // The arrays hold 11 entries, so index 10 is still inside them; entry 0 is neither read nor
  // written.
  for (int N = 1; N <= 10; ++N) {
    Visitor.Text("TCPIP Player Host IP Address " + std::to_string(N), Options.Host_Addresses[N]);
    Visitor.Text("TCPIP Player Player Names " + std::to_string(N), Options.Player_Names[N]);
  }
}

// Stops at the first value it cannot read.
struct TOptions_Reader {
  const TSettings_Store& Store;
  // Once false it stays false: the methods below test it first and then neither ask the store nor
  // touch the field.
  bool Ok = true;

  void Flag(const std::string& Name, bool& Field) {
    int32_t Value = 0;
    // The assignment inside the condition is intended: it records the outcome and guards the field
    // at once. Any nonzero number counts as true, though the writer stores only 1 or 0.
    if (Ok && (Ok = Store.Read_Integer(Name, Value))) Field = Value != 0;
  }
  void Number(const std::string& Name, int32_t& Field) {
    if (Ok) Ok = Store.Read_Integer(Name, Field);
  }
  void Text(const std::string& Name, std::string& Field) {
    if (Ok) Ok = Store.Read_Text(Name, Field);
  }
};

struct TOptions_Writer {
  TSettings_Store& Store;

  void Flag(const std::string& Name, bool& Field) { Store.Write_Integer(Name, Field ? 1 : 0); }
  void Number(const std::string& Name, int32_t& Field) { Store.Write_Integer(Name, Field); }
  void Text(const std::string& Name, std::string& Field) { Store.Write_Text(Name, Field); }
};

}  // namespace

// The defaults come from the member initialisers of TMachine_Options, so a new field needs no
// change here.
void Reset_Machine_Options() { Machine_Options = TMachine_Options(); }

void Load_Machine_Options() {
  const TSettings_Store Store(Machine_Options_Organisation, Machine_Options_Application);
  if (!Store.Exists() || !Store.Value_Exists("Use Palette")) {
    Reset_Machine_Options();
    return;
  }
  // A scratch record makes the load all or nothing: if "Music Volume" cannot be read, the five
  // flags read before it are dropped with this record.
  TMachine_Options Read;
  TOptions_Reader Reader{Store};
  Visit_Options(Read, Reader);
  if (Reader.Ok)
    Machine_Options = Read;
  else
    Reset_Machine_Options();
}

void Save_Machine_Options() {
  TSettings_Store Store(Machine_Options_Organisation, Machine_Options_Application);
  if (!Store.Writable()) return;
  TOptions_Writer Writer{Store};
  Visit_Options(Machine_Options, Writer);
  Store.Flush();
}

void Play_Sound(const std::string& File_Name, bool Asynchronous) {
  if (!Machine_Options.Play_Sounds) return;
  if (!Path_Settings) return;  // no program folder yet: nothing to play
  // The getter answers with the mod's copy of the folder when a mod is on and has one; that choice
  // is made for the folder, not for the single sound.
  const std::string Folder = Machine_Options.Use_Classic_Sound_Effects ? Path_Settings->Get_Sounds_Folder()
                                                                       : Path_Settings->Get_New_Sounds_Folder();
  Play_Wave_File_In(Folder, File_Name, Asynchronous);
}
