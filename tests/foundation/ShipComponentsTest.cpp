/*
 * Checks ship components from reading the data file to the values the getters return. Some tests
 * load fixture folders, others feed a loader with text built by Weapon_Record or set up a
 * component by hand with Make_Weapon and Add_Mount. Components, mounts and tech areas live in
 * global tables counted from 1, so they are emptied around the tests that fill them. Getters take
 * a mount number, where 0 means no mount, and apply the mount's percents and modifiers to the
 * stored values. Drawing and sound are followed through replaced hooks that write down each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "platform/Sound.h"
#include "platform/TempFolder.h"

namespace {

const std::string Fixtures = std::string(ORQ_FIXTURES_DIR) + "/rules_tech/";

class ShipComponents : public ::testing::Test {
protected:
  // Program_Folder is saved first because the loading tests point it at the fixtures.
  // Path_Settings is dropped so that no paths from another test's folder are in use when a test
  // sets its own.
  void SetUp() override {
    Saved_Folder = Program_Folder;
    Clear_All();
    Path_Settings.reset();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Clear_All();
    Reset_Interface_Hooks();
    Program_Folder = Saved_Folder;
  }
  static void Clear_All() {
    Clear_Components();
    Clear_Component_Enhancements();
    Clear_Tech_Areas();
  }
  std::string Saved_Folder;
};

// Adds a mount with the given percents (everything else at its default:
// admits non-weapons of any family).
TComponent_Enhancement& Add_Mount() {
  const int32_t Number = Component_Enhancement_Count() + 1;
  auto Mount = std::make_unique<TComponent_Enhancement>();
  Mount->Id = static_cast<uint8_t>(Number);
  // The table owns the mount from here on. The returned reference lets a test go on changing it,
  // and must not be used once the table is cleared.
  Component_Enhancements.Put_Last(Number, std::move(Mount));
  return Component_Enhancements[Number];
}

// A weapon component outside the table with the given damage list.
std::unique_ptr<TShip_Component> Make_Weapon(const std::string& Damage, uint8_t Weapon_Type = 1) {
  // Weapon_Type decides which mounts admit the component, while Weapon holds the damage list;
  // without a Weapon the damage getters return 0.
  auto Component = std::make_unique<TShip_Component>();
  Component->Weapon_Type = Weapon_Type;
  Component->Weapon = std::make_unique<TWeapon_Properties>();
  Component->Weapon->Parse_Damage_At_Range(Damage);
  return Component;
}

// Slot 0 is skipped because ranges count from 1, which leaves twenty values.
std::vector<uint16_t> Damages(const TWeapon_Properties& Weapon) {
  return std::vector<uint16_t>(Weapon.Damage_At_Range.begin() + 1, Weapon.Damage_At_Range.end());
}

std::string Weapon_Record(const std::string& Target_Lines) {
  // Target_Lines has to consist of whole lines with their line breaks, since the next key follows
  // directly. The record ends without a blank line, so a caller can add further keys before the
  // blank line that closes it.
  return "Name := W\nDescription := D\nPic Num := 1\nTonnage Space Taken := 1\nTonnage Structure := 1\n"
         "Vehicle Type := Ship\nSupply Amount Used := 0\nRestrictions := None\nGeneral Group := G\nFamily := 1\n"
         "Roman Numeral := 1\nCustom Group := 0\nWeapon Type := Direct Fire\nCost Minerals := 0\n"
         "Cost Organics := 0\nCost Radioactives := 0\nNumber of Tech Req := 0\nNumber of Abilities := 0\n" +
         Target_Lines +
         "Weapon Damage At Rng := 1\nWeapon Damage Type := Normal\nWeapon Reload Rate := 1\n"
         "Weapon Display Type := Beam\nWeapon Display := 1\nWeapon Modifier := 0\nWeapon Sound := s.wav\n"
         "Weapon Family := 1\n";
}

int32_t Component_Checksum_Sum() {
  int32_t Sum = 0;
  for (int32_t I = 1; I <= Ship_Component_Count(); ++I) Sum += Ship_Components[I].Get_Checksum();
  return Sum;
}

}  // namespace

TEST_F(ShipComponents, LoadsTheFixtureFolder) {
  Program_Folder = Fixtures + "good/";
  // Component records name tech areas, so those are loaded before the components. The enhancements
  // are needed for the mount checks further down.
  ASSERT_TRUE(Load_Tech_Areas());
  ASSERT_TRUE(Load_Component_Enhancements());
  ASSERT_TRUE(Load_Components());
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  ASSERT_EQ(Ship_Component_Count(), 3);

  const TShip_Component& Shield = Ship_Components[1];
  EXPECT_EQ(Shield.Id, 1);
  EXPECT_EQ(Shield.Name, "Shield Generator");
  EXPECT_EQ(Shield.Vehicle_Type_Code, 9);
  EXPECT_EQ(Shield.Restriction, 1);
  EXPECT_EQ(Shield.Weapon_Type, 0);
  // Weapon type 0 comes with no TWeapon_Properties at all, so code that reads Weapon must expect
  // null.
  EXPECT_EQ(Shield.Weapon, nullptr);
  EXPECT_EQ(Shield.Requirements.Get_Area(1), 1);
  EXPECT_EQ(Shield.Abilities.Get_Count(), 2);
  EXPECT_EQ(Shield.Get_Shield_Points(0), 15);
  EXPECT_EQ(Shield.Get_Normal_Shield_Points(0), 10);
  EXPECT_EQ(Shield.Get_Phased_Shield_Points(0), 5);
  EXPECT_EQ(Shield.Get_Vehicle_Type_Description(), "Ship\\Base");
  // Picture numbers are padded to three digits, 7 to 007; a longer one such as 1043 below is
  // written in full.
  EXPECT_EQ(Shield.Get_Picture_File_Name(), Program_Folder + "pictures\\components\\Comp_007.bmp");

  const TShip_Component& Laser = Ship_Components[2];
  EXPECT_EQ(Laser.Vehicle_Type_Code, 11);
  EXPECT_EQ(Laser.Restriction, 3);
  EXPECT_EQ(Laser.Family, 3);
  EXPECT_EQ(Laser.Roman_Level, 2);
  EXPECT_EQ(Laser.Weapon_Type, 1);
  ASSERT_NE(Laser.Weapon, nullptr);
  EXPECT_EQ(Laser.Requirements.Get_Area(1), 3);
  EXPECT_EQ(Damages(*Laser.Weapon),
            (std::vector<uint16_t>{30, 30, 20, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Bit 1 stands for ships and bit 16 for satellites: 1 + 16 = 17.
  EXPECT_EQ(Laser.Weapon->Get_Target_Mask(), 17);
  EXPECT_EQ(Laser.Weapon->Get_Target_Description(), "Ships\\Satellites");
  EXPECT_EQ(Laser.Weapon->Damage_Type, 1);
  EXPECT_EQ(Laser.Weapon->Display_Type, 2);
  EXPECT_EQ(Laser.Weapon->Display_Number, 4);
  EXPECT_EQ(Laser.Weapon->Modifier, 5);
  EXPECT_EQ(Laser.Weapon->Sound, "weapons\\laser.wav");
  EXPECT_EQ(Laser.Weapon->Weapon_Family, 101);
  EXPECT_EQ(Laser.Weapon->Seeker_Speed, 0);  // read for seekers only
  // The maximum range is the last one with damage: 10 at range 5, 0 from range 6 on.
  EXPECT_EQ(Laser.Get_Max_Range(0), 5);
  EXPECT_EQ(Laser.Get_Max_Damage(0), 30);
  // Heavy Mount (direct fire, families 3 and 7) fits the laser.
  EXPECT_TRUE(Laser.Can_Have_Enhancement(1));
  EXPECT_TRUE(Laser.Can_Have_Enhancement(2));
  EXPECT_FALSE(Shield.Can_Have_Enhancement(1));
  EXPECT_FALSE(Shield.Can_Have_Enhancement(2));
  // Every field that counts toward the record checksum, weapon included.
  EXPECT_EQ(Laser.Weapon->Get_Checksum(), 110 + 1 + 1 + 2 + 4 + 5 + 101 + 0 + 0 + 17);
  // The last term is the weapon checksum from above: the damages 30 + 30 + 20 + 20 + 10 give 110,
  // and the other terms bring it to 241. A change in that sum therefore shows in the component's
  // checksum too.
  EXPECT_EQ(Laser.Get_Checksum(),
            2 + 42 + 3 * 10 + 5 * 10 + 90 + 11 + 1 + 3 + 3 + 2 + 0 + 19 + 0 + 5 + 14 + 7 + 1 + 241);

  const TShip_Component& Seeker = Ship_Components[3];
  EXPECT_EQ(Seeker.Get_Picture_File_Name(), Program_Folder + "pictures\\components\\Comp_1043.bmp");
  EXPECT_EQ(Seeker.Weapon->Seeker_Speed, 6);
  EXPECT_EQ(Seeker.Weapon->Seeker_Damage_Resistance, 12);
  EXPECT_EQ(Seeker.Weapon->Damage_Type, 3);
  EXPECT_EQ(Seeker.Weapon->Modifier, -10);
  // Numbers after the twentieth are ignored.
  EXPECT_EQ(Seeker.Weapon->Damage_At_Range[20], 60);
  // The override names drone and satellite, whatever the code says.
  EXPECT_TRUE(Seeker.Vehicle_Type_Overridden);
  for (uint8_t Type = 1; Type <= 8; ++Type)
    EXPECT_EQ(Seeker.Allowed_On_Vehicle_Type(Type), Type == 4 || Type == 7) << int(Type);
  EXPECT_EQ(Seeker.Get_Vehicle_Type_Description(), "Sat\\Drone");
  // The target override replaces the word's flags; the description comes
  // from its own key.
  EXPECT_EQ(Seeker.Weapon->Get_Target_Mask(), 0b001011);
  EXPECT_EQ(Seeker.Weapon->Get_Target_Description(), "Ships\\Planets\\Ftr");

  // A second load must replace the table and not add to it: the count stays 3 and the sum of
  // checksums is unchanged.
  const int32_t Sum = Component_Checksum_Sum();
  ASSERT_TRUE(Load_Components());
  ASSERT_EQ(Ship_Component_Count(), 3);
  EXPECT_EQ(Component_Checksum_Sum(), Sum);
}

TEST_F(ShipComponents, LoadOfAFaultyFileShowsItsLines) {
  Program_Folder = Fixtures + "bad/";
  EXPECT_FALSE(Load_Components());
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  const TRecorded_Error_List& Shown = Headless_Interface_Log().Error_Lists.back();
  const std::string Path = Program_Folder + "data/components.txt";
  EXPECT_EQ(Shown.Title, "Components Data File Errors: " + Path);
  // A missing Weapon Target gives two lines, one for the absent key and one for the empty word
  // then looked up. The last line comes from a fault that ends the load, in contrast to the ones
  // before it, which let reading go on.
  EXPECT_EQ(Shown.Lines, (std::vector<std::string>{
                             "Unknown value \"None\" for Vehicle Type in record \"Bad Gun\".",
                             "Unknown value \"Once\" for Restrictions in record \"Bad Gun\".",
                             "Unknown value \"Alchemy\" for Tech Area Req 1 in record \"Bad Gun\".",
                             "Unknown value \"shield generation\" for Ability 1 Type in record \"Bad Gun\".",
                             "Could not find field \"Weapon Target\" in record \"Bad Gun\".",
                             "Unknown value \"\" for Weapon Target in record \"Bad Gun\".",
                             "Unknown value \"Hot\" for Weapon Damage Type in record \"Bad Gun\".",
                             "Unknown value \"Laser\" for Weapon Display Type in record \"Bad Gun\".",
                             "Unable to load data file: \"" + Path + "\".",
                         }));
  // The record at which the load stopped is in the table as well, with the name that was read
  // before the fault.
  ASSERT_EQ(Ship_Component_Count(), 2);
  const TShip_Component& Gun = Ship_Components[1];
  EXPECT_EQ(Gun.Vehicle_Type_Code, 0);
  EXPECT_EQ(Gun.Restriction, 0);
  EXPECT_EQ(Gun.Weapon->Get_Target_Mask(), 0);
  EXPECT_EQ(Gun.Weapon->Get_Target_Description(), "");
  EXPECT_EQ(Gun.Weapon->Damage_Type, 0);
  EXPECT_EQ(Gun.Weapon->Display_Type, 0);
  EXPECT_EQ(Gun.Requirements.Get_Area(1), 0);
  EXPECT_EQ(Gun.Requirements.Get_Level(1), 1);
  EXPECT_EQ(Ship_Components[2].Name, "Bad Number");
}

TEST(WeaponProperties, DamageAtRangeParsing) {
  const std::string Twenty_Tens = "10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10";
  struct TCase {
    std::string Text;
    std::vector<uint16_t> First;  // ranges 1.., the rest must be 0
  };
  // Reading ends at the first piece that is not a number, and an empty piece is not one: two
  // spaces in a row or a leading space stop it, while a single trailing space does no harm. Values
  // are cut to 16 bits, so -1 becomes 65535 and 70000 becomes 70000 - 65536 = 4464.
  const TCase Cases[] = {
      {Twenty_Tens, std::vector<uint16_t>(20, 10)},
      {Twenty_Tens + " 11 12 13 14 15", std::vector<uint16_t>(20, 10)},
      {"5  7", {5}},
      {"5 x 7", {5}},
      {" 5", {}},
      {"", {}},
      {"8 9 ", {8, 9}},
      {"3 -1 70000", {3, 65535, 4464}},
  };
  for (const TCase& Case : Cases) {
    TWeapon_Properties Weapon;
    // Filled with 99 so that a slot the parser fails to reset shows up, slot 0 included.
    Weapon.Damage_At_Range.fill(99);
    Weapon.Parse_Damage_At_Range(Case.Text);
    std::vector<uint16_t> Expected = Case.First;
    Expected.resize(20, 0);
    EXPECT_EQ(Damages(Weapon), Expected) << "text \"" << Case.Text << "\"";
    EXPECT_EQ(Weapon.Damage_At_Range[0], 0);
  }
}

TEST(WeaponProperties, TargetWordsAndMasks) {
  // Each word maps to a mask with one bit per target: ships 1, planets 2, seekers 4, fighters 8,
  // satellites 16, drones 32. Everything without seekers is 63 - 4 = 59, or 0b111011, and gets a
  // description that differs from the word, as Ships\Sat does.
  const std::pair<const char*, std::pair<int, const char*>> Cases[] = {
      {"All", {0b111111, "All"}},
      {"Ships", {0b000001, "Ships"}},
      {"Planets", {0b000010, "Planets"}},
      {"Ships\\Planets", {0b000011, "Ships\\Planets"}},
      {"Ships\\Planets\\Ftr\\Sat\\Drone", {0b111011, "All But Seekers"}},
      {"Seekers", {0b000100, "Seekers"}},
      {"Ftr\\Sat\\Seekers\\Drone", {0b111100, "Ftr\\Sat\\Seekers\\Drone"}},
      {"Ships\\Sat", {17, "Ships\\Satellites"}},
      {"Fighters", {0b001000, "Fighters"}},
      {"Satellites", {0b010000, "Satellites"}},
      {"Drones", {0b100000, "Drones"}},
      {"Ships\\Planets\\Sat", {0b010011, "Ships\\Planets\\Sat"}},
      {"Ships\\Planets\\Sat\\Drone", {0b110011, "Ships\\Planets\\Sat\\Drone"}},
  };
  for (const auto& [Word, Expected] : Cases) {
    Clear_Components();
    TComponent_Data_File_Loader Loader("data\\Components.txt");
    Loader.Load_From_Text("x\n*BEGIN*\n-\n\n" + Weapon_Record("Weapon Target := " + std::string(Word) + "\n") +
                          "\n*END*\n");
    ASSERT_TRUE(Loader.Get_Errors().empty()) << Word << ": " << Loader.Get_Errors().front();
    ASSERT_EQ(Ship_Component_Count(), 1);
    const TWeapon_Properties& Weapon = *Ship_Components[1].Weapon;
    EXPECT_EQ(Weapon.Get_Target_Mask(), Expected.first) << Word;
    EXPECT_EQ(Weapon.Get_Target_Description(), Expected.second) << Word;
    // Flags are numbered from 1, so flag N is bit N - 1 of the mask: for Ships\Sat, mask 17, flags
    // 1 and 5 are allowed.
    for (int32_t Flag = 1; Flag <= 6; ++Flag)
      EXPECT_EQ(Weapon.Is_Target_Allowed(Flag), ((Expected.first >> (Flag - 1)) & 1) != 0) << Word << Flag;
  }
  // Words are matched exactly.
  Clear_Components();
  TComponent_Data_File_Loader Loader("data\\Components.txt");
  Loader.Load_From_Text("x\n*BEGIN*\n-\n\n" + Weapon_Record("Weapon Target := ships\n") + "\n*END*\n");
  EXPECT_EQ(Loader.Get_Errors(), (std::vector<std::string>{"Unknown value \"ships\" for Weapon Target in record \"W\"."}));
  Clear_Components();
}

TEST(ShipComponent, VehicleTypeCodesWordsAndTypes) {
  // One string for each code, one letter for each vehicle type from 1 to 8. Code 10, nnynnynn,
  // allows types 3 and 6, fighter and troop.
  const char* Allowed[] = {
      "nnnnnnnn", "ynnnnnnn", "nynnnnnn", "nnynnnnn", "nnnynnnn", "nnnnynnn", "nnnnnynn", "nnnnnnyn",
      "nnnnnnny", "yynnnnnn", "nnynnynn", "yynynnyy", "yynynnyn", "yynynnnn", "yynnnnyn", "yyyyyyyy",
  };
  for (uint8_t Code = 0; Code <= 15; ++Code) {
    TShip_Component Component;
    Component.Vehicle_Type_Code = Code;
    for (uint8_t Type = 1; Type <= 8; ++Type)
      EXPECT_EQ(Component.Allowed_On_Vehicle_Type(Type), Allowed[Code][Type - 1] == 'y')
          << "code " << int(Code) << ", type " << int(Type);
    EXPECT_FALSE(Component.Allowed_On_Vehicle_Type(0));
    EXPECT_FALSE(Component.Allowed_On_Vehicle_Type(9));
    EXPECT_EQ(Component.Get_Vehicle_Type_Description(), Get_Vehicle_Type_Code_Description(Code));
  }
  EXPECT_EQ(Get_Vehicle_Type_Code(8), "WeapPlatform");
  EXPECT_EQ(Get_Vehicle_Type_Code_Description(8), "Weapon Platform");
  EXPECT_EQ(Get_Vehicle_Type_Code(10), "Ftr\\Trp");
  EXPECT_EQ(Get_Vehicle_Type_Code_Description(10), "Fighter\\Troop");
  EXPECT_EQ(Get_Vehicle_Type_Code(11), "Ship\\Base\\Sat\\WeapPlat\\Drone");
  EXPECT_EQ(Get_Vehicle_Type_Code_Description(11), "Ship\\Base\\Sat\\WP\\Drone");
  EXPECT_EQ(Get_Vehicle_Type_Code(16), "");
  EXPECT_EQ(Get_Vehicle_Type_Code(-1), "");
  EXPECT_EQ(Get_Component_Restriction_Name(1), "None");
  EXPECT_EQ(Get_Component_Restriction_Name(11), "Ten Per Vehicle");
  EXPECT_EQ(Get_Component_Restriction_Name(0), "");
  EXPECT_EQ(Get_Weapon_Display_Type_Name(3), "Torp");
  EXPECT_EQ(Get_Weapon_Display_Type_Name(5), "");

  // An override replaces the code; clearing it gives the code back.
  TShip_Component Component;
  Component.Vehicle_Type_Code = 9;
  // Allowing a type by hand switches the override on, and from then on code 9, ship and base, no
  // longer counts. The code itself stays stored, which is why clearing the override brings back
  // both the types and the description.
  Component.Set_Vehicle_Type_Allowed(7);
  Component.Set_Vehicle_Type_Description("Drones only");
  EXPECT_FALSE(Component.Allowed_On_Vehicle_Type(1));
  EXPECT_TRUE(Component.Allowed_On_Vehicle_Type(7));
  EXPECT_EQ(Component.Get_Vehicle_Type_Description(), "Drones only");
  Component.Clear_Vehicle_Type_Override();
  EXPECT_TRUE(Component.Allowed_On_Vehicle_Type(1));
  EXPECT_EQ(Component.Get_Vehicle_Type_Description(), "Ship\\Base");
}

TEST_F(ShipComponents, OverrideTextsAreMatchedInAnyCaseAndAnEmptyOneOverridesNothing) {
  TComponent_Data_File_Loader Loader("data\\Components.txt");
  std::string Record = Weapon_Record("Weapon Target := All\n");
  // The key must be spelled Vechicle, as the loader looks for it that way. The two records differ
  // in the override alone: an empty text leaves the record's Ship in force, while the second names
  // weapon platform and troop amid other words, which gives types 8 and 6.
  Loader.Load_From_Text("x\n*BEGIN*\n-\n\n" + Record + "Vechicle List Type Override := \n\n" + Record +
                        "Vechicle List Type Override := a WEAPPLATFORM or a Troop\n\n*END*\n");
  ASSERT_TRUE(Loader.Get_Errors().empty());
  ASSERT_EQ(Ship_Component_Count(), 2);
  EXPECT_FALSE(Ship_Components[1].Vehicle_Type_Overridden);
  EXPECT_TRUE(Ship_Components[1].Allowed_On_Vehicle_Type(1));
  EXPECT_TRUE(Ship_Components[2].Vehicle_Type_Overridden);
  for (uint8_t Type = 1; Type <= 8; ++Type)
    EXPECT_EQ(Ship_Components[2].Allowed_On_Vehicle_Type(Type), Type == 6 || Type == 8) << int(Type);
}

TEST_F(ShipComponents, MountedGettersShiftRangeAndScaleHalvesToEven) {
  TComponent_Enhancement& Mount = Add_Mount();  // mount 1
  Mount.Weapon_Type_Requirement = 5;
  Mount.Range_Modifier = 2;
  Mount.Damage_Percent = 150;
  Mount.Weapon_To_Hit_Modifier = 7;

  // The getter first takes the mount's range modifier off the range, with 1 as the lower limit,
  // then applies the percent. Range 5 becomes 3, reads 7 and gives 10.5; an exact half goes to the
  // even neighbour, 10.
  auto Weapon = Make_Weapon("3 5 7 9 11");
  Weapon->Weapon->Modifier = 10;
  // Range 5 reads range 3; ranges 1 and 2 read range 1.
  EXPECT_EQ(Weapon->Get_Damage_At_Range(5, 0), 11);
  EXPECT_EQ(Weapon->Get_Damage_At_Range(5, 1), 10);  // 7 x 1.5 = 10.5 goes to 10
  EXPECT_EQ(Weapon->Get_Damage_At_Range(1, 1), 4);   // 3 x 1.5 = 4.5 goes to 4
  EXPECT_EQ(Weapon->Get_Damage_At_Range(2, 1), 4);
  EXPECT_EQ(Weapon->Get_Damage_At_Range(3, 1), 4);
  EXPECT_EQ(Weapon->Get_Damage_At_Range(4, 1), 8);   // 5 x 1.5 = 7.5 goes to 8
  EXPECT_EQ(Weapon->Get_Damage_At_Range(21, 0), 0);
  EXPECT_EQ(Weapon->Get_Damage_At_Range(0, 0), 0);
  EXPECT_EQ(Weapon->Get_Max_Range(0), 5);
  EXPECT_EQ(Weapon->Get_Max_Range(1), 7);
  EXPECT_EQ(Weapon->Get_Max_Damage(1), 16);  // 11 x 1.5 = 16.5 goes to 16
  EXPECT_EQ(Weapon->Get_To_Hit_Modifier(0), 10);
  EXPECT_EQ(Weapon->Get_To_Hit_Modifier(1), 17);
  EXPECT_EQ(Weapon->Get_To_Hit_Modifier(2), 10);  // no mount 2
  // A mount that does not admit the component changes nothing but to-hit.
  Mount.Weapon_Type_Requirement = 2;
  EXPECT_FALSE(Weapon->Can_Have_Enhancement(1));
  EXPECT_EQ(Weapon->Get_Damage_At_Range(5, 1), 11);
  EXPECT_EQ(Weapon->Get_To_Hit_Modifier(1), 17);
  EXPECT_FALSE(Weapon->Can_Have_Enhancement(0));

  // A component without a Weapon: the ranged getters give 0, while the to-hit modifier is still 0
  // + 7 from the mount.
  TShip_Component Plain;
  EXPECT_EQ(Plain.Get_Damage_At_Range(1, 0), 0);
  EXPECT_EQ(Plain.Get_Max_Range(1), 0);
  EXPECT_EQ(Plain.Get_Max_Damage(1), 0);
  EXPECT_EQ(Plain.Get_To_Hit_Modifier(1), 7);
  EXPECT_EQ(Plain.Get_Damage_At_Range_Text(1, 0), "");
}

TEST_F(ShipComponents, MountedValuesAreClampedNotWrapped) {
  TComponent_Enhancement& Mount = Add_Mount();
  Mount.Weapon_Type_Requirement = 5;
  Mount.Damage_Percent = 150;
  Mount.Tonnage_Percent = 200;
  Mount.Tonnage_Structure_Percent = 200;
  Mount.Supply_Percent = 50;
  Mount.Cost_Percent = 150;
  Mount.Shield_Percent = 50;

  auto Weapon = Make_Weapon("50000 40000 1500 999");
  Weapon->Tonnage_Space_Taken = 40000;
  Weapon->Tonnage_Structure = 65535;
  Weapon->Supply_Amount_Used = 5;
  Weapon->Cost.Set_Amount(1, 3);
  Weapon->Cost.Set_Amount(2, 5);
  Weapon->Cost.Set_Amount(3, -7);
  // Ability 27 gives normal and 28 phased points; 26 counts toward the total alone, 9 + 2 + 4 =
  // 15. The total is scaled as one sum, 7.5 to 8, and not put together from parts rounded before,
  // which would give 4 + 1 + 2 = 7.
  Weapon->Abilities.Add_Ability(27, "", 9, 0);
  Weapon->Abilities.Add_Ability(28, "", 2, 0);
  Weapon->Abilities.Add_Ability(26, "", 4, 0);

  // 50000 x 1.5 is held at the maximum (a 16-bit step would give 9464).
  EXPECT_EQ(Weapon->Get_Damage_At_Range(1, 1), 50000);
  // 40000 x 1.5 = 60000 would fit in 16 bits, yet is held at 50000: the limit for damage is lower
  // than the one for tonnage.
  EXPECT_EQ(Weapon->Get_Damage_At_Range(2, 1), 50000);
  EXPECT_EQ(Weapon->Get_Damage_At_Range(3, 1), 2250);
  EXPECT_EQ(Weapon->Get_Max_Damage(1), 50000);
  // 40000 x 2 and 65535 x 2 hold at 65535 (16-bit steps give 14464, 65534).
  EXPECT_EQ(Weapon->Get_Tonnage(1), 65535);
  EXPECT_EQ(Weapon->Get_Structure(1), 65535);
  EXPECT_EQ(Weapon->Get_Tonnage(0), 40000);
  EXPECT_EQ(Weapon->Get_Supply_Usage(1), 2);  // 2.5 goes to 2
  EXPECT_EQ(Weapon->Get_Supply_Usage(0), 5);
  TResource_Amounts Cost{};
  Weapon->Get_Cost(1, Cost);
  EXPECT_EQ(Cost, (TResource_Amounts{4, 8, -10}));  // 4.5, 7.5 and -10.5 to even
  Weapon->Get_Cost(0, Cost);
  EXPECT_EQ(Cost, (TResource_Amounts{3, 5, -7}));
  EXPECT_EQ(Weapon->Get_Shield_Points(0), 15);
  EXPECT_EQ(Weapon->Get_Shield_Points(1), 8);  // 7.5 goes to 8
  EXPECT_EQ(Weapon->Get_Normal_Shield_Points(1), 4);  // 4.5 goes to 4
  EXPECT_EQ(Weapon->Get_Phased_Shield_Points(1), 1);  // 1
  // A negative percent never gives a negative tonnage.
  Mount.Tonnage_Percent = -50;
  EXPECT_EQ(Weapon->Get_Tonnage(1), 0);

  // Damage texts.
  EXPECT_EQ(Weapon->Get_Damage_At_Range_Text(3, 0), "1K");
  // Large values are shown in whole thousands with the rest cut off: 1500 is 1K, while 999 is
  // written out and no damage gives an empty text.
  EXPECT_EQ(Weapon->Get_Damage_At_Range_Text(4, 0), "999");
  EXPECT_EQ(Weapon->Get_Damage_At_Range_Text(1, 1), "50K");
  EXPECT_EQ(Weapon->Get_Damage_At_Range_Text(5, 0), "");
}

TEST_F(ShipComponents, PictureDrawsThroughTheInterfaceSeams) {
  std::vector<std::string> Calls;
  TScoped_Interface_Hooks Scope;
  Interface_Hooks().Draw_Component_Picture = [&Calls](TCanvas*, int32_t X, int32_t Y, bool Transparent,
                                                      int32_t Picture) {
    Calls.push_back("picture " + std::to_string(Picture) + " at " + std::to_string(X) + "," + std::to_string(Y) +
                    (Transparent ? " transparent" : ""));
  };
  Interface_Hooks().Write_Picture_Text = [&Calls](TCanvas*, const std::string& Text, int32_t X, int32_t Y, TPicture_Text_Anchor Anchor) {
    Calls.push_back("text " + Text + " at " + std::to_string(X) + "," + std::to_string(Y) +
                    (Anchor == TPicture_Text_Anchor::Bottom_Right ? " bottom right" : " top left"));
  };
  Add_Mount().Short_Name = "Hv";
  TShip_Component Component;
  Component.Pic_Num = 12;
  Component.Roman_Level = 4;

  // The roman numeral is anchored at X + 35, Y + 36 and the mount's short name at X + 1, Y: from
  // 100,50 that is 135,86 and 101,50. Order matters, as a picture drawn later would cover the
  // texts.
  Component.Draw_Picture(nullptr, 100, 50, true, false, false, 1);
  EXPECT_EQ(Calls, (std::vector<std::string>{"picture 12 at 100,50 transparent", "text IV at 135,86 bottom right",
                                             "text Hv at 101,50 top left"}));
  Calls.clear();
  Component.Draw_Picture(nullptr, 0, 0, false, true, false, 1);
  EXPECT_EQ(Calls, (std::vector<std::string>{"picture 12 at 0,0"}));
  Calls.clear();
  // The fifth argument alone left out both texts. With the sixth set too, the component's own
  // picture gives way to 287, or to 288 when the fifth is false, again without texts.
  Component.Draw_Picture(nullptr, 0, 0, false, true, true, 1);
  Component.Draw_Picture(nullptr, 0, 0, false, false, true, 1);
  EXPECT_EQ(Calls, (std::vector<std::string>{"picture 287 at 0,0", "picture 288 at 0,0"}));
  Calls.clear();
  // Level 0 has no numeral and mount 0 no name, so the picture is the one call.
  Component.Roman_Level = 0;
  Component.Draw_Picture(nullptr, 0, 0, false, false, false, 0);
  EXPECT_EQ(Calls, (std::vector<std::string>{"picture 12 at 0,0"}));
}

TEST(WeaponProperties, SoundsPlayFromTheSoundsFolderAndStayBelowIt) {
  TTemp_Folder Temp;
  const std::string Saved_Folder = Program_Folder;
  Program_Folder = Temp.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Reset_Machine_Options();
  std::vector<std::string> Played;
  // Stands in for real playback and holds a reference to Played, so it has to be removed before
  // the test returns.
  Set_Wave_Player([&Played](const std::string& Path, bool Asynchronous) {
    Played.push_back(Path + (Asynchronous ? " async" : ""));
  });

  TWeapon_Properties Weapon;
  // Four of these names play. Refused are names with .. as a whole path part, with a leading slash
  // or backslash, with a drive letter, with a control character, and the empty name; a..b.wav
  // passes because its dots are inside a file name.
  for (const char* Name : {"laser.wav", "weapons\\laser.wav", "weapons/laser.wav", "..\\secret.wav",
                           "weapons\\..\\..\\secret.wav", "\\root.wav", "/root.wav", "C:\\x.wav", "c:x.wav", "",
                           "a..b.wav", "bad\x01.wav"}) {
    Weapon.Sound = Name;
    Weapon.Play_Sound(true);
  }
  // The classic option switches from the new folder below sounds to the sounds folder itself. With
  // Play_Sounds off the last call adds nothing to Played.
  Machine_Options.Use_Classic_Sound_Effects = true;
  Weapon.Sound = "boom.wav";
  Weapon.Play_Sound(false);
  Machine_Options.Play_Sounds = false;
  Weapon.Play_Sound(false);

  const std::string New_Sounds = Temp.Path() + "sounds\\new\\";
  EXPECT_EQ(Played, (std::vector<std::string>{New_Sounds + "laser.wav async", New_Sounds + "weapons\\laser.wav async",
                                              New_Sounds + "weapons/laser.wav async", New_Sounds + "a..b.wav async",
                                              Temp.Path() + "sounds\\boom.wav"}));
  // This test has no fixture to tidy up after it, so it puts back the globals it changed itself.
  Set_Wave_Player(nullptr);
  Reset_Machine_Options();
  Path_Settings.reset();
  Program_Folder = Saved_Folder;
}
