// The host's key pair kept in a file beside the game, its public half as
// the players receive it, and the key a player keeps for a game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "foundation/GameOptions.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "setup/TcpIpFunctions.h"

namespace {

std::string Key_File_Text(const std::string& Path) {
  std::string Text;
  Read_Text_File(Path, Text);
  return Text;
}

// A proof sealed to the key opens with the process's host key.
bool Opens_With_Host_Key(const std::string& Public_Key_Hex) {
  const std::string Challenge = New_Challenge_Hex();
  std::string Password;
  return Open_Password_Proof(Seal_Password_Proof(Public_Key_Hex, Challenge, "amber tide"), Challenge, Password) &&
         Password == "amber tide";
}

class Tcp_Ip_Host_Key : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_Game_Options();
    Game_Options().Save_Folder = Folder.Path();
  }
  void TearDown() override {
    Reset_Host_Key();
    Reset_Game_Options();
  }
  TTemp_Folder Folder;
};

TEST_F(Tcp_Ip_Host_Key, IsMadeOnceOwnerOnlyBesideTheGameAndLoadedAgainByTheNextRun) {
  const std::string File = Host_Key_File_Name("rift");
  EXPECT_EQ(File, Folder.Path() + "rift_host_secret.key");
  EXPECT_NE(Host_Key_File_Name("rift"), Kept_Host_Key_File_Name("rift")) << "host and player may share a folder";
  std::string Error;
  ASSERT_TRUE(Load_Or_Make_Host_Key(File, Error)) << Error;
  EXPECT_EQ(Error, "");
  struct stat Info{};
  ASSERT_EQ(::stat(File.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0600u) << "readable only by its owner";
  const std::string Made = Host_Public_Key_Hex();
  EXPECT_TRUE(Opens_With_Host_Key(Made));
  const std::string Secret_Text = Key_File_Text(File);

  // Another run: its own key until it loads the game's, then the same key
  // from the same file, which is left as it was.
  Reset_Host_Key();
  EXPECT_NE(Host_Public_Key_Hex(), Made);
  EXPECT_FALSE(Opens_With_Host_Key(Made));
  ASSERT_TRUE(Load_Or_Make_Host_Key(File, Error)) << Error;
  EXPECT_EQ(Host_Public_Key_Hex(), Made);
  EXPECT_TRUE(Opens_With_Host_Key(Made));
  EXPECT_EQ(Key_File_Text(File), Secret_Text);

  // What is sent holds the public half only.
  const std::string Public_File = Folder.Path() + "HostKey.pub";
  ASSERT_TRUE(Write_Host_Public_Key_File(Public_File));
  std::string Read_Back;
  ASSERT_TRUE(Read_Host_Public_Key_File(Public_File, Read_Back));
  EXPECT_EQ(Read_Back, Made);
  const std::vector<std::string> Secret_Lines = Split_Text_Lines(Secret_Text);
  ASSERT_EQ(Secret_Lines.size(), 3u);
  EXPECT_EQ(Key_File_Text(Public_File).find(Secret_Lines[2]), std::string::npos);

  // Another game has a key of its own.
  ASSERT_TRUE(Load_Or_Make_Host_Key(Host_Key_File_Name("delta"), Error)) << Error;
  EXPECT_NE(Host_Public_Key_Hex(), Made);
}

TEST_F(Tcp_Ip_Host_Key, AFileThatIsNoKeyPairIsAnErrorAndIsNeverReplaced) {
  // A well-formed pair to spoil.
  const std::string Good_File = Folder.Path() + "good.key";
  std::string Error;
  ASSERT_TRUE(Load_Or_Make_Host_Key(Good_File, Error));
  const std::vector<std::string> Good = Split_Text_Lines(Key_File_Text(Good_File));
  ASSERT_EQ(Good.size(), 3u);
  std::string Other_Public = Good[1];
  Other_Public[0] = Other_Public[0] == '0' ? '1' : '0';
  const std::string Before = Host_Public_Key_Hex();

  const std::vector<std::string> Bad = {
      "",
      Good[0] + "\n",
      "Some other file\n" + Good[1] + "\n" + Good[2] + "\n",
      Good[0] + "\n" + Good[1] + "\n",
      Good[0] + "\n" + Other_Public + "\n" + Good[2] + "\n",  // a public half not the secret's
      Good[0] + "\n" + Good[1] + "\n" + Good[2].substr(2) + "\n",
      Good[0] + "\n" + Good[1] + "\n" + "zz" + Good[2].substr(2) + "\n",
      Good[0] + "\n" + Good[1] + "\n" + Good[2] + "\nmore\n",
      std::string(4096, 'x'),
  };
  for (size_t Case = 0; Case < Bad.size(); ++Case) {
    const std::string File = Folder.Path() + "bad" + std::to_string(Case) + ".key";
    Folder.Write("bad" + std::to_string(Case) + ".key", Bad[Case]);
    Error.clear();
    EXPECT_FALSE(Load_Or_Make_Host_Key(File, Error)) << Case;
    EXPECT_NE(Error.find(File), std::string::npos) << Case << ": " << Error;
    EXPECT_EQ(Key_File_Text(File), Bad[Case]) << Case;
    EXPECT_EQ(Host_Public_Key_Hex(), Before) << Case << ": the key in use stays";
  }
  // A folder that cannot hold the file.
  EXPECT_FALSE(Load_Or_Make_Host_Key(Folder.Path() + "missing/rift_host_secret.key", Error));
  EXPECT_NE(Error, "");
}

// Checks run beside the event loop while a game's key may be loaded: each
// opens with the key it started with, whole, and never with a mixture.
TEST_F(Tcp_Ip_Host_Key, ProofsOpenOnOtherThreadsWhileAnotherKeyIsLoaded) {
  std::string Error;
  const std::string First_File = Host_Key_File_Name("rift"), Second_File = Host_Key_File_Name("delta");
  ASSERT_TRUE(Load_Or_Make_Host_Key(Second_File, Error));
  ASSERT_TRUE(Load_Or_Make_Host_Key(First_File, Error));
  const std::string Key = Host_Public_Key_Hex();
  const std::string Challenge = New_Challenge_Hex();
  const std::string Proof = Seal_Password_Proof(Key, Challenge, "amber tide");
  std::atomic<int> Opened{0}, Wrong{0};
  std::vector<std::thread> Checks;
  for (int T = 0; T < 3; ++T)
    Checks.emplace_back([&] {
      for (int N = 0; N < 200; ++N) {
        std::string Password;
        if (!Open_Password_Proof(Proof, Challenge, Password)) continue;
        ++(Password == "amber tide" ? Opened : Wrong);
      }
    });
  for (int N = 0; N < 100; ++N) {
    Load_Or_Make_Host_Key(N % 2 == 0 ? Second_File : First_File, Error);
    Reset_Host_Key();
  }
  for (std::thread& Check : Checks) Check.join();
  EXPECT_EQ(Wrong.load(), 0);
  ASSERT_TRUE(Load_Or_Make_Host_Key(First_File, Error));
  std::string Password;
  EXPECT_TRUE(Open_Password_Proof(Proof, Challenge, Password));
}

TEST_F(Tcp_Ip_Host_Key, APlayerKeepsOneWellFormedKeyPerGame) {
  std::string Key;
  EXPECT_FALSE(Read_Kept_Host_Key("rift", Key)) << "none kept yet";
  std::string Error;
  ASSERT_TRUE(Load_Or_Make_Host_Key(Host_Key_File_Name("rift"), Error));
  const std::string Host_Key = Host_Public_Key_Hex();
  ASSERT_TRUE(Keep_Host_Key("rift", Host_Key));
  EXPECT_EQ(Kept_Host_Key_File_Name("rift"), Folder.Path() + "rift_host_public.key");
  ASSERT_TRUE(Read_Kept_Host_Key("rift", Key));
  EXPECT_EQ(Key, Host_Key);
  EXPECT_FALSE(Read_Kept_Host_Key("delta", Key));
  EXPECT_FALSE(Read_Kept_Host_Key("", Key));

  // Only a key, and only under a plain game name.
  for (const std::string& Not_A_Key : {std::string(), std::string("abc"), Host_Key.substr(2), Host_Key + "00",
                                       "zz" + Host_Key.substr(2), std::string(64, 'A')})
    EXPECT_FALSE(Keep_Host_Key("delta", Not_A_Key)) << Not_A_Key;
  EXPECT_FALSE(Keep_Host_Key("../rift", Host_Key));
  EXPECT_FALSE(Keep_Host_Key("", Host_Key));
  EXPECT_FALSE(File_Exists(Kept_Host_Key_File_Name("delta")));

  // A damaged kept file holds no key.
  Folder.Write("rift_host_public.key", "Korvane host public key 1\nnot a key\n");
  EXPECT_FALSE(Read_Kept_Host_Key("rift", Key));
}

}  // namespace
