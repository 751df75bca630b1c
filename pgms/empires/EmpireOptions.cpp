/*
 * Sets the defaults of an empire's options, copies them between objects and moves them to and from
 * a byte stream. The stream carries no field names or lengths, so writer and reader must visit the
 * fields in the same order, and a field added to one needs its place in the other. The writer puts
 * out the full current layout, while the reader leaves out what the file's version did not yet
 * have. Reading fills a temporary object and ends in the same field copy that Assign uses, so that
 * copy has to know every saved field.
 */
#include "empires/EmpireOptions.h"

#include "foundation/Io.h"

namespace {

// The page entries that start at 1 (every other dialog state starts at 0,
// "no sort key").
constexpr int32_t First_Page_Entries[] = {Dialog_State_Colonies_Page, Dialog_State_Planets_Page,
                                          Dialog_State_Ships_Page,    Dialog_State_Queues_Page,
                                          Dialog_State_Queue_Editor_Page, Dialog_State_Designs_Page,
                                          Dialog_State_Diplomacy_Page,    Dialog_State_Log_Page};

// The four list dialogs whose page is followed by five sort keys.
constexpr int32_t Sorted_List_Pages[] = {Dialog_State_Colonies_Page, Dialog_State_Planets_Page,
                                         Dialog_State_Ships_Page, Dialog_State_Queues_Page};

// Narrows an int32_t state to the one byte it has in the stream: 255 survives, 256 goes out as 0
// and 300 as 44.
void Write_State(TStream_Writer& Writer, int32_t Value) { Write_Byte(Writer, static_cast<uint8_t>(Value)); }

}  // namespace

// The single switches get their defaults from the initializers in the class; the body sets only
// the arrays whose entries don't all start as zero or false.
TEmpire_Options::TEmpire_Options(TEmpire* Owner) : Owner(Owner) {
  Dialog_State.fill(0);
  // Must follow the fill, which would otherwise put these pages back to 0.
  for (int32_t Entry : First_Page_Entries) Dialog_State[Entry] = 1;
  // The cargo transfer and launch pages are not in First_Page_Entries because they start at 3, not
  // 1.
  Dialog_State[Dialog_State_Cargo_Transfer_Page] = 3;
  Dialog_State[Dialog_State_Launch_Page] = 3;
  // Sets entry 0 as well, although the stream uses only 1..3 here and 1..4 for the queues.
  Ships_Show.fill(true);
  Queues_Show.fill(true);
}

void TEmpire_Options::Assign(const TEmpire_Options& Source) { Copy_Values(Source); }

// Copies field by field because Owner is a const pointer, which stays with its object, and
// assignment is deleted. A new option must be added here too: Read_From_Stream hands its result
// over through this method, so a field left out would be read from the file and then lost.
void TEmpire_Options::Copy_Values(const TEmpire_Options& Source) {
  Spare_Byte_1 = Source.Spare_Byte_1;
  Spare_Byte_2 = Source.Spare_Byte_2;
  Show_Log_At_Turn_Start = Source.Show_Log_At_Turn_Start;
  Movement_Pause = Source.Movement_Pause;
  Confirm_End_Turn = Source.Confirm_End_Turn;
  Spare_Flag_1 = Source.Spare_Flag_1;
  Confirm_Scrap = Source.Confirm_Scrap;
  Confirm_Stellar_Manipulation = Source.Confirm_Stellar_Manipulation;
  Confirm_Delete_Research = Source.Confirm_Delete_Research;
  Confirm_Delete_Intel_Project = Source.Confirm_Delete_Intel_Project;
  Confirm_Delete_First_Queue_Item = Source.Confirm_Delete_First_Queue_Item;
  Note_Similar_Abilities = Source.Note_Similar_Abilities;
  Avoid_Minefields = Source.Avoid_Minefields;
  Avoid_Restricted_Systems = Source.Avoid_Restricted_Systems;
  Clear_Orders_On_Enemy = Source.Clear_Orders_On_Enemy;
  Clear_Orders_On_Other_Empire = Source.Clear_Orders_On_Other_Empire;
  Spare_Flag_2 = Source.Spare_Flag_2;
  Skip_Ships_Under_Construction = Source.Skip_Ships_Under_Construction;
  Skip_Damaged_Ships = Source.Skip_Damaged_Ships;
  Stop_Once_Per_Location = Source.Stop_Once_Per_Location;
  Skip_Fleet_Ships = Source.Skip_Fleet_Ships;
  Show_Warp_Point_Names = Source.Show_Warp_Point_Names;
  Show_Planet_Names = Source.Show_Planet_Names;
  Show_Colonizable_Planets = Source.Show_Colonizable_Planets;
  Show_Coordinates = Source.Show_Coordinates;
  Show_Facility_Markers = Source.Show_Facility_Markers;
  Show_Grid_Lines = Source.Show_Grid_Lines;
  Show_Warp_Lines = Source.Show_Warp_Lines;
  Latest_Items_Only = Source.Latest_Items_Only;
  Latest_Components_Only = Source.Latest_Components_Only;
  Designs_Show_Strategy = Source.Designs_Show_Strategy;
  Designs_Hide_Obsolete = Source.Designs_Hide_Obsolete;
  Ask_Colony_Type = Source.Ask_Colony_Type;
  View_System = Source.View_System;
  View_Sector = Source.View_Sector;
  Auto_Claim_Colonized_Systems = Source.Auto_Claim_Colonized_Systems;
  // Takes all 32 entries, including the two working entries of the log window that the stream
  // leaves out.
  Dialog_State = Source.Dialog_State;
  Ships_Show = Source.Ships_Show;
  Queues_Show = Source.Queues_Show;
  Design_Condensed_View = Source.Design_Condensed_View;
  Design_To_Hit_Modifiers = Source.Design_To_Hit_Modifiers;
  Galaxy_Show_Names = Source.Galaxy_Show_Names;
  Galaxy_Show_Distances = Source.Galaxy_Show_Distances;
  Planets_No_Avoided_Systems = Source.Planets_No_Avoided_Systems;
  Simulator_No_Obsolete = Source.Simulator_No_Obsolete;
  Show_System_Grid = Source.Show_System_Grid;
  Replay_Quick_Tactical = Source.Replay_Quick_Tactical;
  Replay_Animate_Movement = Source.Replay_Animate_Movement;
  Replay_Show_Grid = Source.Replay_Show_Grid;
  Replay_Show_View_Rectangle = Source.Replay_Show_View_Rectangle;
}

bool TEmpire_Options::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Spare_Byte_1);
  Write_Byte(Writer, Spare_Byte_2);
  Write_Boolean(Writer, Show_Log_At_Turn_Start);
  Write_Byte(Writer, Movement_Pause);
  Write_Boolean(Writer, Confirm_End_Turn);
  Write_Boolean(Writer, Spare_Flag_1);
  Write_Boolean(Writer, Confirm_Scrap);
  Write_Boolean(Writer, Confirm_Stellar_Manipulation);
  Write_Boolean(Writer, Confirm_Delete_Research);
  Write_Boolean(Writer, Confirm_Delete_Intel_Project);
  Write_Boolean(Writer, Confirm_Delete_First_Queue_Item);
  Write_Boolean(Writer, Note_Similar_Abilities);
  Write_Boolean(Writer, Skip_Ships_Under_Construction);
  Write_Boolean(Writer, Avoid_Minefields);
  Write_Boolean(Writer, Avoid_Restricted_Systems);
  Write_Boolean(Writer, Skip_Damaged_Ships);
  Write_Boolean(Writer, Stop_Once_Per_Location);
  Write_Boolean(Writer, Skip_Fleet_Ships);
  Write_Boolean(Writer, Clear_Orders_On_Enemy);
  Write_Boolean(Writer, Clear_Orders_On_Other_Empire);
  Write_Boolean(Writer, Spare_Flag_2);
  Write_Boolean(Writer, Show_Warp_Point_Names);
  Write_Boolean(Writer, Show_Planet_Names);
  // Marker 1 stands apart from 2..12 because it is in every file version, while the others came in
  // with 1.78. Joining them in one loop would shift the layout for older files.
  Write_Boolean(Writer, Show_Facility_Markers[1]);
  Write_Boolean(Writer, Show_Colonizable_Planets);
  Write_Boolean(Writer, Show_Coordinates);
  for (int32_t I = 2; I <= Facility_Marker_Count; ++I) Write_Boolean(Writer, Show_Facility_Markers[I]);
  Write_Boolean(Writer, Show_Grid_Lines);
  Write_Boolean(Writer, Show_Warp_Lines);
  Write_Boolean(Writer, Latest_Items_Only);
  Write_Boolean(Writer, Latest_Components_Only);
  Write_Boolean(Writer, Designs_Show_Strategy);
  Write_Boolean(Writer, Designs_Hide_Obsolete);
  Write_Boolean(Writer, Ask_Colony_Type);
  Write_Byte(Writer, View_System);
  Write_Byte(Writer, View_Sector);
  Write_Boolean(Writer, Auto_Claim_Colonized_Systems);
  // Entries 0, 6, 12 and 18; their sort keys follow only at the very end of the record.
  for (int32_t Page : Sorted_List_Pages) Write_State(Writer, Dialog_State[Page]);
  Write_State(Writer, Dialog_State[Dialog_State_Queue_Editor_Page]);
  // Relies on the enum values 25..29 being consecutive. Stopping at the launch page keeps the
  // working entries 30 and 31 out of the stream.
  for (int32_t I = Dialog_State_Designs_Page; I <= Dialog_State_Launch_Page; ++I) Write_State(Writer, Dialog_State[I]);
  for (int32_t I = 1; I <= 3; ++I) Write_Boolean(Writer, Ships_Show[I]);
  for (int32_t I = 1; I <= 4; ++I) Write_Boolean(Writer, Queues_Show[I]);
  Write_Boolean(Writer, Design_Condensed_View);
  Write_Boolean(Writer, Design_To_Hit_Modifiers);
  Write_Boolean(Writer, Galaxy_Show_Names);
  Write_Boolean(Writer, Galaxy_Show_Distances);
  Write_Boolean(Writer, Planets_No_Avoided_Systems);
  Write_Boolean(Writer, Simulator_No_Obsolete);
  Write_Boolean(Writer, Show_System_Grid);
  Write_Boolean(Writer, Replay_Quick_Tactical);
  Write_Boolean(Writer, Replay_Animate_Movement);
  Write_Boolean(Writer, Replay_Show_Grid);
  Write_Boolean(Writer, Replay_Show_View_Rectangle);
  // Goes by key rank first and list second: entries 1, 7, 13, 19, then 2, 8, 14, 20, up to 5, 11,
  // 17, 23, twenty bytes in all. Swapping the loops would write the same bytes in another order
  // and mix up the keys on reading.
  for (int32_t K = 1; K <= 5; ++K)
    for (int32_t Page : Sorted_List_Pages) Write_State(Writer, Dialog_State[Page + K]);
  return true;
}

bool TEmpire_Options::Read_From_Stream(TStream_Reader& Reader) {
  // Read over a copy so that a stream that breaks off changes nothing.
  TEmpire_Options R(Owner);
  // Replaces the constructor's defaults with the present values, so an item the file lacks keeps
  // what this object held before the call. That is the default only if the object was still fresh.
  R.Copy_Values(*this);
  auto From = [](const char* Version) { return File_Version_At_Least(Version); };

  R.Spare_Byte_1 = Read_Byte(Reader);
  R.Spare_Byte_2 = Read_Byte(Reader);
  // Older files hold these two bytes as well, so they are read to move the stream on and only then
  // replaced by 20.
  if (!From("0.53")) {
    R.Spare_Byte_1 = 20;
    R.Spare_Byte_2 = 20;
  }
  R.Show_Log_At_Turn_Start = Read_Boolean(Reader);
  R.Movement_Pause = Read_Byte(Reader);
  R.Confirm_End_Turn = Read_Boolean(Reader);
  R.Spare_Flag_1 = Read_Boolean(Reader);
  R.Confirm_Scrap = Read_Boolean(Reader);
  // An item the file's version lacks must not be read at all: one byte too many would shift every
  // field after it.
  if (From("0.29")) R.Confirm_Stellar_Manipulation = Read_Boolean(Reader);
  if (From("0.58")) {
    R.Confirm_Delete_Research = Read_Boolean(Reader);
    R.Confirm_Delete_Intel_Project = Read_Boolean(Reader);
  }
  if (From("1.03")) R.Confirm_Delete_First_Queue_Item = Read_Boolean(Reader);
  if (From("1.08")) R.Note_Similar_Abilities = Read_Boolean(Reader);
  R.Skip_Ships_Under_Construction = Read_Boolean(Reader);
  R.Avoid_Minefields = Read_Boolean(Reader);
  R.Avoid_Restricted_Systems = Read_Boolean(Reader);
  R.Skip_Damaged_Ships = Read_Boolean(Reader);
  R.Stop_Once_Per_Location = Read_Boolean(Reader);
  if (From("1.17")) R.Skip_Fleet_Ships = Read_Boolean(Reader);
  R.Clear_Orders_On_Enemy = Read_Boolean(Reader);
  R.Clear_Orders_On_Other_Empire = Read_Boolean(Reader);
  R.Spare_Flag_2 = Read_Boolean(Reader);
  R.Show_Warp_Point_Names = Read_Boolean(Reader);
  R.Show_Planet_Names = Read_Boolean(Reader);
  R.Show_Facility_Markers[1] = Read_Boolean(Reader);
  R.Show_Colonizable_Planets = Read_Boolean(Reader);
  if (From("0.46")) R.Show_Coordinates = Read_Boolean(Reader);
  // Eleven bytes, markers 2..12; before 1.78 the grid line switch follows at once.
  if (From("1.78"))
    for (int32_t I = 2; I <= Facility_Marker_Count; ++I) R.Show_Facility_Markers[I] = Read_Boolean(Reader);
  R.Show_Grid_Lines = Read_Boolean(Reader);
  R.Show_Warp_Lines = Read_Boolean(Reader);
  R.Latest_Items_Only = Read_Boolean(Reader);
  R.Latest_Components_Only = Read_Boolean(Reader);
  R.Designs_Show_Strategy = Read_Boolean(Reader);
  R.Designs_Hide_Obsolete = Read_Boolean(Reader);
  R.Ask_Colony_Type = Read_Boolean(Reader);
  R.View_System = Read_Byte(Reader);
  R.View_Sector = Read_Byte(Reader);
  if (From("0.26")) R.Auto_Claim_Colonized_Systems = Read_Boolean(Reader);

  // Files before 0.38 end with the claim switch, so nothing below is read for them. The inner
  // checks add what came later: a 0.40 file has six pages, two ship filters, one queue filter, the
  // condensed view switch and twenty sort keys, 30 bytes in this block.
  if (From("0.38")) {
    for (int32_t Page : Sorted_List_Pages) R.Dialog_State[Page] = Read_Byte(Reader);
    R.Dialog_State[Dialog_State_Queue_Editor_Page] = Read_Byte(Reader);
    R.Dialog_State[Dialog_State_Designs_Page] = Read_Byte(Reader);
    // The writer's single loop over entries 25..29 is split here, since those pages joined the
    // layout in different versions.
    if (From("0.45")) R.Dialog_State[Dialog_State_Diplomacy_Page] = Read_Byte(Reader);
    if (From("0.47")) R.Dialog_State[Dialog_State_Log_Page] = Read_Byte(Reader);
    if (From("0.49")) {
      R.Dialog_State[Dialog_State_Cargo_Transfer_Page] = Read_Byte(Reader);
      R.Dialog_State[Dialog_State_Launch_Page] = Read_Byte(Reader);
    }
    R.Ships_Show[1] = Read_Boolean(Reader);
    R.Ships_Show[2] = Read_Boolean(Reader);
    if (From("0.42")) R.Ships_Show[3] = Read_Boolean(Reader);
    R.Queues_Show[1] = Read_Boolean(Reader);
    // Before 0.46 only the first queue filter was stored; the other three keep their earlier
    // values.
    if (From("0.46"))
      for (int32_t I = 2; I <= 4; ++I) R.Queues_Show[I] = Read_Boolean(Reader);
    R.Design_Condensed_View = Read_Boolean(Reader);
    if (From("1.33")) R.Design_To_Hit_Modifiers = Read_Boolean(Reader);
    if (From("0.42")) {
      R.Galaxy_Show_Names = Read_Boolean(Reader);
      R.Galaxy_Show_Distances = Read_Boolean(Reader);
      R.Planets_No_Avoided_Systems = Read_Boolean(Reader);
    }
    if (From("0.43")) R.Simulator_No_Obsolete = Read_Boolean(Reader);
    if (From("0.45")) R.Show_System_Grid = Read_Boolean(Reader);
    if (From("1.12")) {
      R.Replay_Quick_Tactical = Read_Boolean(Reader);
      R.Replay_Animate_Movement = Read_Boolean(Reader);
      R.Replay_Show_Grid = Read_Boolean(Reader);
      R.Replay_Show_View_Rectangle = Read_Boolean(Reader);
    }
    // Same nesting as in the writer, rank outside and list inside. The keys have been in the file
    // as long as the block itself, so they need no check of their own.
    for (int32_t K = 1; K <= 5; ++K)
      for (int32_t Page : Sorted_List_Pages) R.Dialog_State[Page + K] = Read_Byte(Reader);
  }
  // R took these two over from this object and no file sets them, so they are cleared here. This
  // stands outside the version block to hold for files before 0.38 too.
  R.Dialog_State[Dialog_State_Log_Work_1] = 0;
  R.Dialog_State[Dialog_State_Log_Work_2] = 0;
  // Reached only when no read has raised; an EReadError leaves the method earlier, and the
  // half-filled R is dropped with this object untouched.
  Copy_Values(R);
  return true;
}
