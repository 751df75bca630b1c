#pragma once
// The host's side of a player's orders file. The body is read into staging
// (copies of the host's records with the file's read over them) and the game
// is touched only when the whole body was read; the merge then takes from
// the staging only what a player may change during his turn:
//
//   systems       his claim and his notes
//   empire        password, e-mail, options, waypoints, repair priorities,
//                 tagged minefields, avoided systems, stratagems, type names,
//                 queue templates (no progress), research and intelligence
//                 plans (points spent never above the host's), treaties he may
//                 break alone, pending messages, minister switches and style,
//                 fleets (not their experience or place), read marks of the log
//   designs       his own, by the design list's merge rules
//   objects       name, orders, minister control, cloak (when it can), fleet,
//                 colony type, construction queues (progress never above the
//                 host's unless cheat codes are allowed; no build-mode turns)
//   cargo         transfers within a sector, checked against the host's own
//                 totals there (a load or a jettison); facilities only
//                 scrapped, with the refund credited here
//
// Everything else keeps the host's value.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

class TEmpire;
class TSpace_Object;
class TStream_Reader;
class TVehicle_Design_List;

struct TPlayer_Changes_Staging {
  TPlayer_Changes_Staging();
  ~TPlayer_Changes_Staging();
  TPlayer_Changes_Staging(const TPlayer_Changes_Staging&) = delete;
  TPlayer_Changes_Staging& operator=(const TPlayer_Changes_Staging&) = delete;

  uint8_t Player = 0;
  std::vector<TSystem_Player_Update> Systems;
  std::unique_ptr<TEmpire> Empire;
  std::unique_ptr<TVehicle_Design_List> Designs;
  TWordList File_Design_Numbers;
  TWordList New_Design_Numbers;
  // The player's own objects the file names, by id.
  TSpace_Object_List::TStaged_Objects Objects;
};

// Reads the body of Current_Player's orders file (after its header) into
// staging; File_Version is the file's. Raises EReadError (with the record
// that failed) and leaves the game as it was.
void Read_Player_Changes_Body(TStream_Reader& Reader, TPlayer_Changes_Staging& Staging);

// Takes the staged changes into the game (the table above), then rebuilds
// the player's queue list, renumbers designs in queues and retrofit orders,
// and updates fleet locations.
void Merge_Player_Changes(TPlayer_Changes_Staging& Staging);
