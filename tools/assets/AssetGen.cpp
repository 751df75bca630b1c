// The asset generator: writes the program folder's pictures/, sounds/ and
// music/ from the shipped rule data, and its documents from docs/. Run by
// the build:
//
//   orq_assetgen <data folder> <documents folder> <program folder>
//
// and, once the races' files are in the program folder, for the scenarios:
//
//   orq_assetgen --scenarios <scenario sources folder> <program folder>
//
// The folders are replaced as a whole, so nothing stale survives a change
// of the data; the output depends on nothing but the data and documents.
#include <QByteArray>
#include <QGuiApplication>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "AssetFiles.h"
#include "Families.h"

int main(int Argc, char** Argv) {
  if (Argc != 4) {
    std::cerr << "usage: orq_assetgen <data folder> <documents folder> <program folder>\n"
                 "       orq_assetgen --scenarios <scenario sources folder> <program folder>\n";
    return 2;
  }
  const bool Scenarios = std::string(Argv[1]) == "--scenarios";
  // Laying out the manual's text needs the font system, which needs an
  // application; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  int Qt_Argc = 1;
  QGuiApplication Application(Qt_Argc, Argv);
  const auto Started = std::chrono::steady_clock::now();
  try {
    const std::filesystem::path Root = Argv[3];
    if (Scenarios) {
      Generate_Scenarios(Argv[2], Root.string());
      std::cout << "orq_assetgen: scenarios made\n";
      return 0;
    }
    for (const char* Folder : {"pictures", "sounds", "music", "manual"}) std::filesystem::remove_all(Root / Folder);
    Set_Output_Root(Root.string());
    const TRule_Names Names = Read_Rule_Names((std::filesystem::path(Argv[1]) / "").string());

    Generate_Cursors();
    Generate_General_Sheet();
    Generate_Dialog_Pictures();
    Generate_Button_Sheets();
    Generate_Screen_Pictures();
    Generate_Title_Pictures(Names);
    Generate_Event_Pictures(Names);
    Generate_Stellar_Strips();
    Generate_Component_Pictures(Names);
    Generate_Facility_Pictures(Names);
    Generate_Planet_Pictures(Names);
    Generate_System_Pictures(Names);
    Generate_Combat_Pictures(Names);
    Generate_Race_Pictures(Names);
    Generate_Sounds(Names);
    Generate_Music(Names);
    Generate_Documents(Argv[2]);
  } catch (const std::exception& Error) {
    std::cerr << "orq_assetgen: " << Error.what() << "\n";
    return 1;
  }
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
  std::cout << "orq_assetgen: " << Written_File_Count() << " files in " << Seconds << " s\n";
  return 0;
}
