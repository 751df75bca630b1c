#pragma once
// Units launched during a combat and taken back at its end, and the
// targets of drone groups. Carriers and planets launch fighter and drone
// groups from their cargo; every new group of the empire at the combat
// location becomes a piece beside its launcher; at the end fighters and
// satellites go home to the piece that launched them.
#include <cstdint>

class TCombat_List;
class TCombat_Piece;
class TSpace_Object;
struct Launch_Budget;
struct TLaunch_Record;

// A piece's launch record as the launching code counts it (in use), and
// the launches counted there written back into the record.
Launch_Budget Budget_Of(const TLaunch_Record& Record);
void Take_Back(TLaunch_Record& Record, const Launch_Budget& Budget);

// Whether the piece's object carries units of the kind.
bool Carries_Fighters(const TCombat_Piece& Piece);
bool Carries_Drones(const TCombat_Piece& Piece);

// Every fighter (drone) the ship or planet carries, within its launch
// capacities; true when anything was launched.
bool Launch_All_Fighters(TCombat_Piece& Piece);
bool Launch_All_Drones(TCombat_Piece& Piece);
// Fighters (drones) in groups of the size; drones only as many as the
// hostile ships present call for. True when anything was launched.
bool Launch_Fighters(TCombat_Piece& Piece, int32_t Group_Size);
bool Launch_Drones(TCombat_Piece& Piece, int32_t Group_Size);

// Every object of the owner at the combat location that no piece stands
// for yet joins the combat beside the launcher's square (X, Y).
void Add_Launched_Groups(TCombat_List& List, uint8_t Owner, uint16_t Launcher_Id, int32_t X, int32_t Y);
// One such object as a piece of the kind; its id.
uint16_t Add_Launched_Group(TCombat_List& List, uint8_t Kind, uint8_t Owner, TSpace_Object* Object,
                            uint16_t Launcher_Id, int32_t X, int32_t Y);

// The fighter and satellite groups the piece launched go back into its
// cargo; true when any unit came back. The groups' pieces stay.
bool Recover_Units(TCombat_Piece& Piece);

// The object the drone group's first order seeks after; 0 when none.
uint16_t Get_Drone_Seek_Object(const TCombat_Piece& Drones);
void Choose_Drone_Target(TCombat_Piece& Drones);
void Choose_Drone_Targets(TCombat_List& List);
// The object changed sides: drone groups seeking it, and those aimed at it
// that it is now friends with, choose again.
void Retarget_Drones(uint16_t Object_Id);
// Whether the drone group may attack the piece; any piece for the rest.
bool Drone_Can_Attack(const TCombat_Piece& Drones, const TCombat_Piece& Target);

// Ship pieces hostile to the empire; units in the empire's drone groups.
int32_t Count_Hostile_Ships(const TCombat_List& List, uint8_t Empire);
int32_t Count_Drone_Units(const TCombat_List& List, uint8_t Empire);
