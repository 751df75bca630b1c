#pragma once
// The world of the minister tests: the galaxy test world (ten systems, four
// empires, probes), a program folder whose AI folder holds the shipped
// scripts, and
// the working lists of one empire that a test builds and then shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ai/AIConstructionScripts.h"
#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/GalaxyTestWorld.h"
#include "platform/TempFolder.h"

// A vehicle with the minister flag, a fighting strength and a hold.
class TMinister_Vehicle : public galaxy_test::TProbe {
public:
  TMinister_Vehicle() { Takes_Orders = true; }
  bool Minister = false;
  double Strength = 0.0;
  int32_t Capacity = 0;
  bool Get_Minister_Control() const override { return Minister; }
  double Get_Combat_Strength() const override { return Strength; }
  int32_t Get_Cargo_Capacity() override { return Capacity; }
  bool Is_Visible_To(uint8_t) const override { return true; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TMinister_Vehicle>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    const auto& O = dynamic_cast<const TMinister_Vehicle&>(Source);
    Minister = O.Minister;
    Strength = O.Strength;
    Capacity = O.Capacity;
  }
};

// A solid planet of a surface.
class TWorld_Probe : public galaxy_test::TProbe {
public:
  int32_t Surface = 1;
  bool Is_Solid_Planet() const override { return true; }
  int32_t Get_Surface() const override { return Surface; }
  int32_t Get_Atmosphere() const override { return 1; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TWorld_Probe>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    Surface = dynamic_cast<const TWorld_Probe&>(Source).Surface;
  }
};

class AI_Minister_World : public galaxy_test::Galaxy_World {
protected:
  void SetUp() override {
    Galaxy_World::SetUp();
    Saved_Program_Folder = Program_Folder;
    Program_Folder = Tree.Path();
    // The shipped scripts, file by file, so a test may add a style folder.
    const std::filesystem::path Ai = std::filesystem::path(Tree.Path()) / "ai";
    std::filesystem::create_directory(Ai);
    for (const auto& File : std::filesystem::directory_iterator(std::filesystem::path(ORQ_SOURCE_DIR) / "ai"))
      if (File.is_regular_file()) std::filesystem::create_symlink(File.path(), Ai / File.path().filename());
    Game_Date = 24006;
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    TMinisters::Free_Working_Lists();
    Clear_AI_Settings();
    Clear_AI_Fleet_Settings();
    Clear_AI_Construction_Vehicles();
    Clear_AI_Construction_Units();
    Program_Folder = Saved_Program_Folder;
    Galaxy_World::TearDown();
  }

  static TEmpire& Empire(uint8_t P) { return *Empires()[P]; }
  static TMinisters& Ministers(uint8_t P) { return *Empire(P).Ministers; }
  // The player's working lists, built afresh from the world.
  static TAI_Working_Lists& Lists_Of(uint8_t P) {
    Ministers(P).Build_Working_Lists();
    return *AI_Working_Lists();
  }
  // The player's shipped settings script, loaded.
  static TAI_Settings& Settings_Of(uint8_t P) {
    Load_AI_Settings(Ministers(P).Get_Settings_File());
    return *AI_Settings();
  }

  TTemp_Folder Tree;

private:
  std::string Saved_Program_Folder;
};
