#include "ai/AIMind.h"

#include "empires/Empire.h"
#include "foundation/Io.h"
#include "galaxy/GalaxyLinks.h"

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
  return System == 0 ? std::string("None") : Galaxy::Get_System_Name(System);
}

// Each name followed by ", "; "None" for an empty list.
std::string System_Names(const TbyteList& Systems) {
  if (Systems.Count() == 0) return "None";
  std::string Text;
  for (uint16_t I = 1; I <= Systems.Count(); ++I) Text += Galaxy::Get_System_Name(Systems.Get(I)) + ", ";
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
