#pragma once
// Real empires for the galaxy tests: empires 1..N in the empire array, each
// named "Empire p" and knowing nobody (every treaty Unknown) except for the
// treaties given, and a reader of what their event logs received. The
// fixture frees them again with Reset_Empires ().
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"

namespace galaxy_test {

// One treaty, set on both sides.
struct Treaty_Between {
  uint8_t A;
  uint8_t B;
  uint8_t Kind;
};

inline void Set_Treaty_Both_Ways(uint8_t A, uint8_t B, uint8_t Kind) {
  Empires()[A]->Politics->Set_Treaty(B, Kind, false);
  Empires()[B]->Politics->Set_Treaty(A, Kind, false);
}

// Frees every empire, creates empires 1..N and makes N the number in play.
inline void Create_Test_Empires(int32_t N, std::initializer_list<Treaty_Between> Treaties = {}) {
  Reset_Empires();
  for (int32_t P = 1; P <= N; ++P) Empires().Create(P).Set_Empire_Name("Empire " + std::to_string(P), "");
  Empire_Count = N;
  for (const Treaty_Between& T : Treaties) Set_Treaty_Both_Ways(T.A, T.B, T.Kind);
}

inline uint8_t Treaty_Of(uint8_t Player, uint8_t Other) { return Empires()[Player]->Politics->Get_Treaty(Other); }

// The entries of every empire's log, empire by empire in player order.
inline std::vector<const TLog_Entry*> All_Log_Entries() {
  std::vector<const TLog_Entry*> Entries;
  for (int32_t P = 1; P <= Max_Empires; ++P)
    if (const TEmpire* Empire = Empires()[P])
      for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) Entries.push_back(Empire->Log->Get_Entry(I));
  return Entries;
}

}  // namespace galaxy_test
