#pragma once
// The asset families; each writes its files below the output root.
#include "RuleNames.h"

void Generate_Cursors();
void Generate_General_Sheet();
void Generate_Dialog_Pictures();
void Generate_Button_Sheets();
void Generate_Screen_Pictures();
void Generate_Title_Pictures(const TRule_Names& Names);
void Generate_Event_Pictures(const TRule_Names& Names);
void Generate_Stellar_Strips();

void Generate_Component_Pictures(const TRule_Names& Names);
void Generate_Facility_Pictures(const TRule_Names& Names);
void Generate_Planet_Pictures(const TRule_Names& Names);
void Generate_System_Pictures(const TRule_Names& Names);
void Generate_Combat_Pictures(const TRule_Names& Names);

void Generate_Race_Pictures(const TRule_Names& Names);

void Generate_Sounds(const TRule_Names& Names);
void Generate_Music(const TRule_Names& Names);
// The readme, version history, extras page and player's manual (HTML, and a
// PDF of the same text) from the documents folder of the source tree.
void Generate_Documents(const std::string& Documents_Folder);

// The scenarios folder of the program folder Root from the scenario sources,
// with each scenario's starting game made over Root's rule data; runs once
// the races' pictures and computer-player files are in place.
void Generate_Scenarios(const std::string& Source_Folder, const std::string& Root);
