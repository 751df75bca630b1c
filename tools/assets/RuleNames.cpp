/*
 * Gathers from a data folder's rule text files the names and numbers of the art and sounds they
 * refer to. Read_Rule_Records runs a loader that keeps just the requested keys of each record, and
 * Record_Value and Record_Number look those up with a fallback. Read_Rule_Names turns the records
 * into typed lists, one file after another. It reads settings.txt twice, in a fixed order, because
 * the counts from the first pass decide which keys the second asks for.
 */
#include "RuleNames.h"

#include <algorithm>
#include <cctype>

#include "foundation/DataFileLoader.h"

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for letters beyond ASCII.
std::string Upper(std::string Text) {
  for (char& C : Text) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return Text;
}

class TKey_Collector : public TData_File_Loader {
public:
  TKey_Collector(const std::string& File, const std::vector<std::string>& Keys) : TData_File_Loader(File), Keys(Keys) {}
  std::vector<TRule_Record> Records;

protected:
  void Read_Record(int32_t) override {
    TRule_Record Record;
    std::string Value;
    // A key for which Get_Optional_Field returns false gets no map entry, so later lookups give
    // their fallback.
    for (const std::string& Key : Keys)
      if (Get_Optional_Field(Key, Value)) Record[Upper(Key)] = Value;
    Records.push_back(std::move(Record));
  }

private:
  std::vector<std::string> Keys;
};

int32_t To_Number(const std::string& Text, int32_t Fallback) {
  try {
    return Text_To_Integer(Text);
  } catch (...) {
    return Fallback;
  }
}

}  // namespace

std::vector<TRule_Record> Read_Rule_Records(const std::string& File, const std::vector<std::string>& Keys) {
  TKey_Collector Collector(File, Keys);
  Collector.Load();
  return Collector.Records;
}

// Fallback stands in for an absent key only; a stored empty value comes back empty.
std::string Record_Value(const TRule_Record& Record, const std::string& Key, const std::string& Fallback) {
  auto It = Record.find(Upper(Key));
  return It == Record.end() ? Fallback : It->second;
}

// Fallback covers both an absent key and text that makes Text_To_Integer throw, so one malformed
// number does not end the read.
int32_t Record_Number(const TRule_Record& Record, const std::string& Key, int32_t Fallback) {
  auto It = Record.find(Upper(Key));
  return It == Record.end() ? Fallback : To_Number(It->second, Fallback);
}

TRule_Names Read_Rule_Names(const std::string& Data_Folder) {
  TRule_Names Names;
  // A key looked up below must also stand in this request list, or the lookup quietly gives its
  // fallback.
  for (const TRule_Record& Record :
       Read_Rule_Records(Data_Folder + "Components.txt", {"Pic Num", "Name", "General Group", "Weapon Sound",
                                                          "Weapon Display Type", "Weapon Display"})) {
    TComponent_Art Art;
    Art.Pic_Num = Record_Number(Record, "Pic Num");
    Art.Name = Record_Value(Record, "Name");
    Art.Group = Record_Value(Record, "General Group");
    Art.Weapon_Sound = Record_Value(Record, "Weapon Sound");
    Art.Display_Type = Record_Value(Record, "Weapon Display Type");
    Art.Display_Number = Record_Number(Record, "Weapon Display");
    Names.Components.push_back(Art);
  }
  for (const TRule_Record& Record :
       Read_Rule_Records(Data_Folder + "Facility.txt", {"Pic Num", "Name", "Facility Group"})) {
    Names.Facilities.push_back(
        {Record_Number(Record, "Pic Num"), Record_Value(Record, "Name"), Record_Value(Record, "Facility Group")});
  }
  for (const TRule_Record& Record : Read_Rule_Records(
           Data_Folder + "SectType.txt", {"Picture Num", "Physical Type", "Planet Size", "Planet Physical Type",
                                          "Planet Atmosphere", "Star Color", "Star Size", "Combat Tile"})) {
    TSector_Art Art;
    Art.Picture_Num = Record_Number(Record, "Picture Num");
    Art.Physical_Type = Record_Value(Record, "Physical Type");
    Art.Planet_Size = Record_Value(Record, "Planet Size");
    Art.Surface = Record_Value(Record, "Planet Physical Type");
    Art.Atmosphere = Record_Value(Record, "Planet Atmosphere");
    Art.Star_Colour = Record_Value(Record, "Star Color");
    Art.Star_Size = Record_Value(Record, "Star Size");
    Art.Combat_Tile = Record_Value(Record, "Combat Tile");
    Names.Sectors.push_back(Art);
  }
  for (const TRule_Record& Record :
       Read_Rule_Records(Data_Folder + "VehicleSize.txt",
                         {"Name", "Primary Bitmap Name", "Alternate Bitmap Name", "Vehicle Type", "Tonnage"})) {
    // Filled by position, so the values must follow the member order of THull_Art. The first four
    // are all strings, and swapping two would still compile.
    Names.Hulls.push_back({Record_Value(Record, "Name"), Record_Value(Record, "Primary Bitmap Name"),
                           Record_Value(Record, "Alternate Bitmap Name"), Record_Value(Record, "Vehicle Type"),
                           Record_Number(Record, "Tonnage")});
  }
  for (const TRule_Record& Record :
       Read_Rule_Records(Data_Folder + "SystemTypes.txt", {"Background Bitmap", "Mask Background Objs"})) {
    Names.Systems.push_back(
        {Record_Value(Record, "Background Bitmap"), Text_To_Boolean(Record_Value(Record, "Mask Background Objs"))});
  }
  for (const TRule_Record& Record : Read_Rule_Records(Data_Folder + "Events.txt", {"Picture"})) {
    const std::string Picture = Record_Value(Record, "Picture");
    // Records without a picture are dropped, so positions here need not match those in Events.txt.
    if (!Picture.empty()) Names.Event_Pictures.push_back(Picture);
  }

  // settings.txt: numbered lists; the counts say how many entries to ask for.
  std::vector<std::string> Keys = {"Number Of Quick Start Styles", "Num Intro Songs", "Num Background Songs",
                                   "Num Combat Songs", "Num Finale Lose Pictures", "Num Finale Human Dead Pictures",
                                   "Num Finale Victory Pictures"};
  const std::vector<TRule_Record> Counts = Read_Rule_Records(Data_Folder + "settings.txt", Keys);
  // Without counts no list key can be built, so only the lists filled so far are returned.
  if (Counts.empty()) return Names;
  const TRule_Record& Count = Counts.back();
  // Builds the keys for entries 1 up to the count. A count of 2 with "Intro Song " and " Filename"
  // gives "Intro Song 1 Filename" and "Intro Song 2 Filename".
  auto Numbered = [&](const std::string& Count_Key, const std::string& Head, const std::string& Tail) {
    std::vector<std::string> Entry_Keys;
    // A missing or negative count becomes 0 and gives no keys; the cap of 1000 bounds the request.
    for (int32_t N = 1; N <= std::clamp(Record_Number(Count, Count_Key), 0, 1000); ++N)
      Entry_Keys.push_back(Head + std::to_string(N) + Tail);
    return Entry_Keys;
  };
  std::vector<std::string> List_Keys;
  auto Add_Keys = [&List_Keys](const std::vector<std::string>& More) {
    List_Keys.insert(List_Keys.end(), More.begin(), More.end());
  };
  const std::vector<std::string> Styles = Numbered("Number Of Quick Start Styles", "Quick Start Style ", "");
  const std::vector<std::string> Intro = Numbered("Num Intro Songs", "Intro Song ", " Filename");
  const std::vector<std::string> Background = Numbered("Num Background Songs", "Background Song ", " Filename");
  const std::vector<std::string> Combat = Numbered("Num Combat Songs", "Combat Song ", " Filename");
  const std::vector<std::string> Lose = Numbered("Num Finale Lose Pictures", "Finale Lose Picture ", "");
  const std::vector<std::string> Dead = Numbered("Num Finale Human Dead Pictures", "Finale Human Dead Picture ", "");
  const std::vector<std::string> Victory = Numbered("Num Finale Victory Pictures", "Finale Victory Picture ", "");
  // One request holds all seven lists, so a single second read serves them. A list left out here
  // would come back empty from Values.
  for (const auto* List : {&Styles, &Intro, &Background, &Combat, &Lose, &Dead, &Victory}) Add_Keys(*List);
  const std::vector<TRule_Record> Lists = Read_Rule_Records(Data_Folder + "settings.txt", List_Keys);
  if (Lists.empty()) return Names;
  // Keeps key order but skips absent or empty entries, so gaps close: with entries 1 and 3 filled,
  // the second element is entry 3.
  auto Values = [&Lists](const std::vector<std::string>& Of) {
    std::vector<std::string> Found;
    for (const std::string& Key : Of) {
      const std::string Value = Record_Value(Lists.back(), Key);
      if (!Value.empty()) Found.push_back(Value);
    }
    return Found;
  };
  Names.Race_Styles = Values(Styles);
  Names.Intro_Songs = Values(Intro);
  Names.Background_Songs = Values(Background);
  Names.Combat_Songs = Values(Combat);
  // Lose pictures come first, then human dead, then victory; the joined list does not record where
  // one group ends.
  for (const auto* List : {&Lose, &Dead, &Victory}) {
    const std::vector<std::string> Found = Values(*List);
    Names.Finale_Pictures.insert(Names.Finale_Pictures.end(), Found.begin(), Found.end());
  }
  return Names;
}
