/*
 * Writes values through one settings store and reads them back through another, or through a file
 * written by hand, to pin down how kinds and limits are kept. The environment registered here
 * moves every test's stores under the temporary folder. The fixture then redirects them once more,
 * to a folder whose files the tests can inspect or prepare, and puts the earlier folder back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/SettingsStore.h"
#include "platform/SettingsStoreEnvironment.h"
#include "platform/TempFolder.h"

namespace {

::testing::Environment* const Store_Environment = ::testing::AddGlobalTestEnvironment(new TSettings_Store_Environment);

class SettingsStore : public ::testing::Test {
protected:
  void SetUp() override {
    // The environment's listener has already set a folder for this test before the fixture is set
    // up. TearDown restores it before Temp is destroyed, so the store folder does not point at a
    // removed one.
    Saved = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Temp.Path());
  }
  void TearDown() override { Set_Settings_Store_Folder(Saved); }

  TTemp_Folder Temp;
  std::string Saved;
};

}  // namespace

TEST_F(SettingsStore, IsRedirectedAwayFromTheUsersSettings) {
  EXPECT_FALSE(Saved.empty());
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(Saved.rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << Saved;
}

TEST_F(SettingsStore, ExistsOnlyOnceWritten) {
  TSettings_Store Store("Maker", "Product");
  EXPECT_FALSE(Store.Exists());
  EXPECT_FALSE(Store.Value_Exists("A"));
  EXPECT_TRUE(Store.Writable());
  Store.Write_Integer("A", 1);
  EXPECT_TRUE(Store.Flush());
  EXPECT_TRUE(Store.Exists());
  EXPECT_TRUE(std::filesystem::exists(Temp.Path() + "Maker/Product.ini"));
}

TEST_F(SettingsStore, ValuesComeBackWithTheirKindInALaterStore) {
  {
    // The inner scope destroys the writing store, so the reads below go through a new one.
    TSettings_Store Store("Maker", "Product");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int literal.
    Store.Write_Integer("Music Volume", -2147483647 - 1);
    Store.Write_Integer("Big", 2147483647);
    Store.Write_Text("Name", "a, b = @c; d\\e \xE9");
    Store.Write_Text("Digits", "100");
    Store.Write_Text("Empty", "");
    ASSERT_TRUE(Store.Flush());
  }
  const TSettings_Store Store("Maker", "Product");
  int32_t Number = 7;
  EXPECT_TRUE(Store.Read_Integer("Music Volume", Number));
  EXPECT_EQ(Number, -2147483647 - 1);
  EXPECT_TRUE(Store.Read_Integer("Big", Number));
  EXPECT_EQ(Number, 2147483647);
  std::string Text;
  EXPECT_TRUE(Store.Read_Text("Name", Text));
  EXPECT_EQ(Text, "a, b = @c; d\\e \xE9");
  EXPECT_TRUE(Store.Read_Text("Empty", Text));
  EXPECT_EQ(Text, "");

  // A text that is not a number fails as a number and leaves the target alone.
  Number = 7;
  EXPECT_FALSE(Store.Read_Integer("Name", Number));
  EXPECT_FALSE(Store.Read_Integer("Empty", Number));
  EXPECT_FALSE(Store.Read_Integer("Missing", Number));
  EXPECT_EQ(Number, 7);
  Text = "kept";
  EXPECT_FALSE(Store.Read_Text("Missing", Text));
  EXPECT_EQ(Text, "kept");
}

TEST_F(SettingsStore, NumbersOutsideThirtyTwoBitsOrListsAreTheWrongKind) {
  // Huge and Tiny lie one step outside the 32-bit range. An unquoted comma makes a list, which is
  // neither a number nor a text.
  Temp.Write("Maker/Product.ini", "[General]\nHuge=2147483648\nTiny=-2147483649\nList=a, b\nFine=+12\nSpaced= 12x\n");
  const TSettings_Store Store("Maker", "Product");
  int32_t Number = 0;
  EXPECT_FALSE(Store.Read_Integer("Huge", Number));
  EXPECT_FALSE(Store.Read_Integer("Tiny", Number));
  EXPECT_FALSE(Store.Read_Integer("List", Number));
  EXPECT_FALSE(Store.Read_Integer("Spaced", Number));
  std::string Text;
  EXPECT_FALSE(Store.Read_Text("List", Text));
  EXPECT_TRUE(Store.Read_Integer("Fine", Number));
  EXPECT_EQ(Number, 12);
}

TEST_F(SettingsStore, AStoreThatCannotBeCreatedIsNotWritable) {
  // The store needs Maker to be a folder for Product.ini; a file of that name blocks it.
  Temp.Write("Maker", "a file where the folder belongs");
  TSettings_Store Store("Maker", "Product");
  EXPECT_FALSE(Store.Writable());
  EXPECT_FALSE(Store.Exists());
}
