/*
 * Opens the combat windows, each as a local object that is set up, run modally and asked for its
 * outcome before it is destroyed. The installed hooks wrap these functions for the engine and turn
 * their outcomes into answers. With No_Dialogs set they open nothing, and those that return an
 * answer give No_Window.
 */
#include "interface/CombatWindows.h"

#include "combat/CmbtList.h"
#include "combat/GroundCombat.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/SpaceObject_Planet.h"
#include "interface/CombatGround.h"
#include "interface/CombatStrategic.h"
#include "interface/CombatTactical.h"
#include "interface/DialogLaunchers.h"
#include "interface/FrmTactical.h"
#include "source_music/GameMusic.h"

bool Run_Tactical_Combat_Window(QWidget* Owner) {
  TDlg_Tactical_Combat Window(Owner);
  Window.Pump_Messages();
  Window.Show_Modal();
  return Window.Stop_Requested;
}

bool Run_Strategic_Combat_Window(QWidget* Owner, bool Offer) {
  TDlg_Strategic_Combat Window(Owner);
  // The choice has to be offered before the modal loop starts.
  if (Offer) Window.Offer_Combat_Type();
  Window.Show_Modal();
  return Window.Tactical_Chosen();
}

void Run_Ground_Combat_Window(QWidget* Owner, TPlanet_Combat& Combat, bool Announce, uint8_t Attacker,
                              uint8_t Defender) {
  if (Announce) {
    const TPlanet* Planet = Combat.Get_Planet();
    // A combat without a planet is announced with system 0.
    Launch::Announce_Ground_Combat(Attacker, Defender, Planet ? Planet->System : 0);
  }
  TDlg_Ground_Combat_Strategic Window(Owner);
  Window.Set_Combat(&Combat);
  Window.Show_Modal();
}

void Install_Combat_Window_Hooks() {
  using enum TCombat_Window_Answer;
  // An unattended run ("-nd") shows no window: the engine fights alone.
  TInterface_Hooks& H = Interface_Hooks();
  H.Announce_Space_Combat = [] {
    if (!No_Dialogs) Launch::Announce_Space_Combat();
  };
  H.Offer_Combat_Type = [] {
    if (No_Dialogs) return No_Window;
    // Fought means the window has already settled the combat; Tactical_Chosen means it is still to
    // be fought.
    return Run_Strategic_Combat_Window(Frm_Tactical, true) ? Tactical_Chosen : Fought;
  };
  H.Show_Tactical_Combat = [] {
    if (No_Dialogs) return No_Window;
    // The main window may not exist, hence the tests around hiding and showing it.
    if (Frm_Tactical) Frm_Tactical->hide();
    Run_Tactical_Combat_Window(Frm_Tactical);
    if (Frm_Tactical) Frm_Tactical->show();
    // Background music is started again once the tactical window has closed.
    Music::Play_Background_Music(true);
    return Fought;
  };
  H.Show_Strategic_Combat = [] {
    if (No_Dialogs) return No_Window;
    Run_Strategic_Combat_Window(Frm_Tactical, false);
    return Fought;
  };
  H.Run_Ground_Combat_Window = [](TControl* Owner, TPlanet_Combat& Combat, bool Announce, uint8_t Attacker,
                                  uint8_t Defender) {
    if (No_Dialogs) return No_Window;
    Run_Ground_Combat_Window(Owner_Widget(Owner), Combat, Announce, Attacker, Defender);
    return Fought;
  };
}
