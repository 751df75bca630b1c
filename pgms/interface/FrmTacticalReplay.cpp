// The main window's entries of the movement replay. Whatever way a replay
// ends, the present game is in play afterwards: a fault inside one (a cut
// log, a failed load) brings it back before the error is reported.
#include <exception>
#include <functional>

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "interface/FrmTactical.h"
#include "interface/MovementReplay.h"
#include "turns/GameFiles.h"

namespace {

// On an exception: the replay is dropped and the present game it saved is
// loaded back.
class TReplay_Way_Out {
public:
  explicit TReplay_Way_Out(TFrm_Tactical& Window) : Window(Window), Exceptions(std::uncaught_exceptions()) {}
  ~TReplay_Way_Out() {
    if (std::uncaught_exceptions() <= Exceptions || !Phase_Replay) return;
    const bool Saved = Phase_Replay->Is_Current_Saved();
    Phase_Replay.reset();
    if (Saved) (void)Load_Game(TPhase_Replay::Current_Turn_File(), false, true, false, true, false);
    Window.Show_Present_Turn();
  }
  TReplay_Way_Out(const TReplay_Way_Out&) = delete;
  TReplay_Way_Out& operator=(const TReplay_Way_Out&) = delete;

private:
  TFrm_Tactical& Window;
  int Exceptions;
};

}  // namespace

void TFrm_Tactical::End_Replay() {
  if (!Phase_Replay) return;
  TReplay_Way_Out Way_Out(*this);
  const bool Saved = Phase_Replay->Is_Current_Saved();
  Phase_Replay.reset();
  if (Saved && !Load_Game(TPhase_Replay::Current_Turn_File(), false, true, false, true, false))
    throw Exception("Unable to load the present game back from " + TPhase_Replay::Current_Turn_File());
  Show_Present_Turn();
}

void TFrm_Tactical::Show_Present_Turn() {
  Current_Sector = 0;
  Draw_System_View();
  Refresh_Sector_Objects();
  Draw_Galaxy_View();
  Enable_Command_Panels();
  // The status line as the present turn has it, not as last turn had it.
  Draw_Frame();
}

// A replay run whole by Run, freed and the panels enabled in every case.
void TFrm_Tactical::Run_Whole_Replay(const std::function<void(TPhase_Replay&)>& Run) {
  if (Replay_Busy) return;
  TFlag_On Busy(Replay_Busy);
  Disable_Command_Panels();
  End_Replay();
  {
    TReplay_Way_Out Way_Out(*this);
    // Kept in the global while it runs: the system view shows its day.
    Phase_Replay = std::make_unique<TPhase_Replay>();
    Run(*Phase_Replay);
    Phase_Replay.reset();
  }
  Enable_Command_Panels();
}

void TFrm_Tactical::Replay_Play() {
  Run_Whole_Replay([](TPhase_Replay& Replay) { Replay.Start(true); });
}

void TFrm_Tactical::Replay_Start_Stepped() {
  if (Replay_Busy) return;
  TFlag_On Busy(Replay_Busy);
  Disable_Command_Panels();
  End_Replay();
  TReplay_Way_Out Way_Out(*this);
  Phase_Replay = std::make_unique<TPhase_Replay>();
  // Nothing started (no last turn, no log): nothing waits between keys.
  if (!Phase_Replay->Start(false)) Phase_Replay.reset();
}

void TFrm_Tactical::Replay_Step() {
  if (Replay_Busy) return;
  if (!Phase_Replay) {
    Replay_Start_Stepped();
    return;
  }
  TFlag_On Busy(Replay_Busy);
  Disable_Command_Panels();
  TReplay_Way_Out Way_Out(*this);
  if (!Phase_Replay->Step()) {
    Phase_Replay.reset();
    Enable_Command_Panels();
  }
}

void TFrm_Tactical::Replay_All_Ships() {
  Run_Whole_Replay([](TPhase_Replay& Replay) { Replay.Play_All_Ships(); });
}
