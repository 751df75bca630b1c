// Three computer empires that have met, played by their ministers over
// thirty host turns of a seeded game on the shipped rules and scripts: they
// talk, propose and answer, demand and answer, every message worded from
// their race's speech script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ai/AIPoliticsScripts.h"
#include "ai/AIPoliticsWorld.h"
#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"
#include "ai/MinisterGameWorld.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;
using politics_test::Park_Ship;

namespace {

struct Sent_Message {
  uint8_t Sender = 0;
  uint8_t Receiver = 0;
  uint8_t Type = 0;
  int32_t Date = 0;
  std::string Text;  // the words alone
};

class Politics_Host_Turn : public Minister_Game_World {
protected:
  void SetUp() override {
    Minister_Game_World::SetUp();
    Make_Systems(3);
    Link(1, 2);
    Link(2, 3);
    Make_Empires(3);
    Empire(1).Set_Race("Aumrethi");
    Empire(2).Set_Race("Corvash");
    Empire(3).Set_Race("Quessari");
    Empire(1).Set_Emperor_Name("Elowen Sarr", "High Steward");
    Empire(2).Set_Emperor_Name("Drakh Vorrun", "Warlord");
    Empire(3).Set_Emperor_Name("Ithrel Quo", "Hidden Voice");
    for (uint8_t P = 1; P <= 3; ++P) {
      Empire(P).Computer_Controlled = true;
      Empire(P).Ministers->Switch_All_On();
    }
    Place_Players();
    // They have met, and the first has ships in the second's home system:
    // the second grows angry and wants them gone.
    for (uint8_t P = 1; P <= 3; ++P)
      for (uint8_t Q = 1; Q <= 3; ++Q)
        if (P != Q) Empire(P).Politics->Set_Treaty(Q, Treaty_None, false);
    for (uint8_t N = 0; N < 3; ++N) Park_Ship(1, Empire(2).Home_System, static_cast<uint8_t>(20 + 10 * N));
    Start_Hosted_Game("Parley");
    // The game's own seed, once the galaxy is laid out. A demand is made by
    // chance: about five seeds in six see one made and answered within the
    // thirty turns, and this is one of them.
    Random_State = 5;
  }
  void TearDown() override {
    Clear_AI_Anger();
    Clear_AI_Politics();
    Clear_AI_Speech();
    Minister_Game_World::TearDown();
  }

  // Notes every message the logs hold, once.
  void Collect() {
    for (uint8_t P = 1; P <= 3; ++P) {
      const TEmpire_Log_Entry_List& Log = *Empire(P).Log;
      for (int32_t I = 1; I <= Log.Get_Count(); ++I) {
        const TLog_Entry& Entry = *Log.Get_Entry(I);
        const TPolitics_Message_Values* Message = Entry.Get_Politics_Message();
        if (!Message || !Seen.insert({P, Entry.Date, Entry.Text}).second) continue;
        const std::string Head = "Message from the " + Empire(Message->Sender).Get_Name() + ": \r\n\"";
        std::string Words = Entry.Text;
        if (Words.rfind(Head, 0) == 0 && Words.size() > Head.size())
          Words = Words.substr(Head.size(), Words.size() - Head.size() - 1);
        Messages.push_back({Message->Sender, P, Message->Message_Type, Entry.Date, Words});
      }
    }
  }

  std::set<std::tuple<uint8_t, int32_t, std::string>> Seen;
  std::vector<Sent_Message> Messages;
};

// Every line of a speech file, its tokens standing for any words.
std::vector<std::regex> Speech_Patterns(const std::string& Path) {
  std::vector<std::regex> Patterns;
  std::ifstream File(Path);
  std::string Line;
  static const std::regex Phrase_Key(R"(^(Send |Response |Mega Evil Declaration ).* \d+\s*:= )");
  while (std::getline(File, Line)) {
    std::smatch Match;
    if (!std::regex_search(Line, Match, Phrase_Key)) continue;
    std::string Words = Line.substr(static_cast<size_t>(Match.length(0)));
    while (!Words.empty() && (Words.back() == '\r' || Words.back() == ' ')) Words.pop_back();
    std::string Pattern;
    for (size_t I = 0; I < Words.size(); ++I) {
      if (Words.compare(I, 2, "[%") == 0) {
        const size_t End = Words.find(']', I);
        Pattern += ".*";
        I = End;
        continue;
      }
      if (std::string("\\^$.|?*+()[]{}").find(Words[I]) != std::string::npos) Pattern += '\\';
      Pattern += Words[I];
    }
    Patterns.emplace_back(Pattern);
  }
  return Patterns;
}

TEST_F(Politics_Host_Turn, ComputerEmpiresThatHaveMetProposeDemandAndAnswerInTheirOwnWords) {
  for (int32_t Turn = 1; Turn <= 30; ++Turn) {
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true)) << Turn;
    Collect();
  }
  const std::string Source(ORQ_SOURCE_DIR);
  const std::vector<std::string> Files = {Source + "/ai/Default_AI_Speech.txt",
                                          Source + "/race_ai/races/Corvash/Corvash_AI_Speech.txt",
                                          Source + "/race_ai/races/Quessari/Quessari_AI_Speech.txt"};
  std::vector<std::regex> Patterns;
  for (const std::string& File : Files) {
    const std::vector<std::regex> Of_File = Speech_Patterns(File);
    Patterns.insert(Patterns.end(), Of_File.begin(), Of_File.end());
  }
  ASSERT_FALSE(Patterns.empty());

  // An answer of one of the types from the receiver back to the sender, on
  // a later date.
  auto Answered = [this](const Sent_Message& Asked, std::initializer_list<uint8_t> Types) {
    for (const Sent_Message& M : Messages)
      if (M.Sender == Asked.Receiver && M.Receiver == Asked.Sender && M.Date > Asked.Date &&
          std::find(Types.begin(), Types.end(), M.Type) != Types.end())
        return true;
    return false;
  };
  bool Proposal_Answered = false, Demand_Answered = false;
  std::string Transcript;
  for (const Sent_Message& M : Messages) {
    const std::string Line = std::to_string(M.Date) + " " + std::to_string(M.Sender) + ">" +
                             std::to_string(M.Receiver) + " " + Get_Message_Type_Name(M.Type) + ": " + M.Text;
    Transcript += "\n" + Line;
    SCOPED_TRACE(Line);
    EXPECT_FALSE(M.Text.empty());
    EXPECT_EQ(M.Text.find("[%"), std::string::npos);
    bool Worded = false;
    for (const std::regex& Pattern : Patterns) Worded = Worded || std::regex_match(M.Text, Pattern);
    EXPECT_TRUE(Worded) << "from the speech script";
    if (M.Type == 2) Proposal_Answered = Proposal_Answered || Answered(M, {3, 4, 5});
    if (M.Type >= 21 && M.Type <= 33) Demand_Answered = Demand_Answered || Answered(M, {37, 38});
  }
  EXPECT_TRUE(Proposal_Answered) << Transcript;
  EXPECT_TRUE(Demand_Answered) << Transcript;
}

}  // namespace
