// The host's key pair kept in a file beside the game, its public half as
// the players receive it, and the key a player keeps for a game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/GameOptions.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "interface/TcpIpTestSupport.h"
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

namespace {

// --- what a crash or a signal leaves -------------------------------------------------------------------

std::atomic<int> Key_Write_Interruptions{0};
void Count_Key_Write_Interruption(int) { ++Key_Write_Interruptions; }

// A write into a full pipe blocks; each signal then breaks it off before a
// byte moved (the handler does not restart it). Every byte still arrives.
TEST(Tcp_Ip_Key_Files, AWriteInterruptedByASignalGoesOnToTheLastByte) {
  int Pipe[2];
  ASSERT_EQ(::pipe(Pipe), 0);
  ::fcntl(Pipe[1], F_SETFL, O_NONBLOCK);
  const std::string Filler(4096, 'f');
  size_t Filled = 0;
  for (ssize_t Put; (Put = ::write(Pipe[1], Filler.data(), Filler.size())) > 0;) Filled += static_cast<size_t>(Put);
  ::fcntl(Pipe[1], F_SETFL, 0);
  struct sigaction Action {};
  struct sigaction Before {};
  Action.sa_handler = Count_Key_Write_Interruption;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = 0;
  ASSERT_EQ(::sigaction(SIGUSR1, &Action, &Before), 0);
  Key_Write_Interruptions = 0;

  const std::string Content(1000, 'k');
  std::atomic<bool> Done{false};
  bool Written = false;
  std::thread Writer([&] {
    Written = Write_All_Bytes(Pipe[1], Content.data(), Content.size());
    Done = true;
  });
  // Signals until several reached the writer while it still waits.
  for (int N = 0; N < 2000 && Key_Write_Interruptions < 5 && !Done; ++N) {
    if (!Done) ::pthread_kill(Writer.native_handle(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(Done.load()) << "the writer stopped at a signal";
  // Drained; a writer that gave up leaves the rest unwritten.
  ::fcntl(Pipe[0], F_SETFL, O_NONBLOCK);
  std::string Arrived;
  char Chunk[8192];
  for (int N = 0; N < 5000 && Arrived.size() < Filled + Content.size(); ++N) {
    const ssize_t Got = ::read(Pipe[0], Chunk, sizeof Chunk);
    if (Got > 0) Arrived.append(Chunk, static_cast<size_t>(Got));
    else if (Done) break;
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Writer.join();
  ::sigaction(SIGUSR1, &Before, nullptr);
  ::close(Pipe[0]);
  ::close(Pipe[1]);
  EXPECT_GE(Key_Write_Interruptions.load(), 5);
  EXPECT_TRUE(Written);
  EXPECT_EQ(Arrived.size(), Filled + Content.size());
  EXPECT_TRUE(Arrived == std::string(Filled, 'f') + Content);
}

// A host killed while writing its secret leaves an owner-only copy beside
// the game; the host window clears it when it opens the game again, but
// never a copy a writer still holds or has just made, nor a person's own
// backup of the key, however old and whatever it is called.
TEST_F(Tcp_Ip_Host_Key, ALeftoverCopyOfTheSecretGoesAndAWritersStays) {
  const std::string File = Host_Key_File_Name("rift");
  const auto Plant = [&](const std::string& Name, bool Old) {
    Folder.Write(Name, "Korvane host key pair 1\nsecret\n");
    if (Old) {
      const timespec An_Hour_Ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
      EXPECT_EQ(::utimensat(AT_FDCWD, (Folder.Path() + Name).c_str(), An_Hour_Ago, 0), 0);
    }
    return Folder.Path() + Name;
  };
  const std::string Mark = Unfinished_Key_Copy_Mark;
  const std::string Left = Plant("rift_host_secret.key" + Mark + "a1B2c3", true);
  const std::string Held = Plant("rift_host_secret.key" + Mark + "Q9w8E7", true);
  const std::string Fresh = Plant("rift_host_secret.key" + Mark + "zz0011", false);
  const std::vector<std::string> Others = {
      Plant("rift_host_secret.key.backup", true),  Plant("rift_host_secret.key.before", true),
      Plant("rift_host_secret.key.copy01", true),  Plant("rift_host_secret.key.bak", true),
      Plant("rift_host_secret.key.a1B2c3", true),  Plant("delta_host_secret.key" + Mark + "a1B2c3", true),
      Plant("rift_host_secret.key" + Mark + "a1B2c3d", true)};
  const int Writer = ::open(Held.c_str(), O_RDWR);
  ASSERT_GE(Writer, 0);
  ASSERT_EQ(::flock(Writer, LOCK_EX), 0);
  Remove_Leftover_Host_Key_Copies(File);
  EXPECT_FALSE(File_Exists(Left));
  EXPECT_TRUE(File_Exists(Held)) << "a writer holds it";
  EXPECT_TRUE(File_Exists(Fresh)) << "a writer may not have taken it yet";
  for (const std::string& Other : Others) EXPECT_TRUE(File_Exists(Other)) << Other;
  ::close(Writer);
  Remove_Leftover_Host_Key_Copies(File);
  EXPECT_FALSE(File_Exists(Held));

  // The key written after that leaves no copy of its own.
  const auto Count_Entries = [&] {
    const auto Entries = std::filesystem::directory_iterator(Folder.Path());
    return std::distance(begin(Entries), end(Entries));
  };
  const auto Before = Count_Entries();
  std::string Error;
  ASSERT_TRUE(Load_Or_Make_Host_Key(File, Error)) << Error;
  EXPECT_EQ(Count_Entries(), Before + 1);
}

// A kept key file that is there but holds no key, cut or damaged, is told
// apart from none at all: it is never taken for "nothing kept".
TEST_F(Tcp_Ip_Host_Key, AKeptKeyThatIsCutOrDamagedIsNeitherAKeyNorNothing) {
  const std::string Key = Tcp_Ip_Test::Fresh_Public_Key();
  ASSERT_TRUE(Keep_Host_Key("rift", Key, "127.0.0.1"));
  const std::string Whole = Key_File_Text(Kept_Host_Key_File_Name("rift"));
  const std::string Address_Whole = Key_File_Text(Address_Host_Keys_File_Name("127.0.0.1"));
  std::string Read;
  EXPECT_EQ(Find_Kept_Host_Key("rift", Read), TKept_Key::Kept);
  EXPECT_EQ(Read, Key);
  EXPECT_EQ(Find_Kept_Host_Key("delta", Read), TKept_Key::None);
  std::vector<TAddress_Host_Key> Keys;
  EXPECT_EQ(Read_Address_Host_Keys("127.0.0.1", Keys), TKept_Key::Kept);
  ASSERT_EQ(Keys.size(), 1u);
  EXPECT_EQ(Keys[0].Key_Hex, Key);
  EXPECT_EQ(Keys[0].Game_Base, "rift");
  EXPECT_EQ(Read_Address_Host_Keys("127.0.0.3", Keys), TKept_Key::None);

  const std::string Cuts[] = {std::string(), Whole.substr(0, Whole.find('\n') + 1), Whole.substr(0, Whole.size() - 9),
                              Whole.substr(0, Whole.size() - 1) + "00\n", std::string(4096, 'x')};
  for (size_t Case = 0; Case < std::size(Cuts); ++Case) {
    Folder.Write("rift_host_public.key", Cuts[Case]);
    EXPECT_EQ(Find_Kept_Host_Key("rift", Read), TKept_Key::Unreadable) << Case;
    EXPECT_FALSE(Read_Kept_Host_Key("rift", Read)) << Case;
  }
  const std::string Heading = Address_Whole.substr(0, Address_Whole.find('\n') + 1);
  for (const std::string& Cut : {std::string(), Heading, Address_Whole.substr(0, Address_Whole.size() - 3),
                                 Address_Whole.substr(0, Address_Whole.size() - 1), Heading + Key + "\n",
                                 Heading + Key + " ../rift\n", Address_Whole + "garbage\n"}) {
    Folder.Write("127.0.0.1_host_public.keys", Cut);
    EXPECT_EQ(Read_Address_Host_Keys("127.0.0.1", Keys), TKept_Key::Unreadable) << Cut;
    EXPECT_TRUE(Keys.empty());
  }
}

// A key kept as a player's empire of a game is made carries that game's
// id; one kept otherwise, or by an older version, carries none. A game line
// that is cut or damaged makes the file unreadable, never a key of no game.
TEST_F(Tcp_Ip_Host_Key, AKeyKeptAsAnEmpireIsMadeCarriesItsGamesId) {
  const std::string Key = Tcp_Ip_Test::Fresh_Public_Key();
  std::string Read;
  int32_t Game_Id = -1;
  ASSERT_TRUE(Keep_Host_Key("rift", Key, "127.0.0.1", 999999999));
  EXPECT_EQ(Find_Kept_Host_Key("rift", Read, Game_Id), TKept_Key::Kept);
  EXPECT_EQ(Read, Key);
  EXPECT_EQ(Game_Id, 999999999);
  const std::string Whole = Key_File_Text(Kept_Host_Key_File_Name("rift"));
  EXPECT_EQ(Whole, "Korvane host public key 1\n" + Key + "\ngame 999999999\n");
  // The address's list is as it was: a key and a name per game.
  EXPECT_EQ(Key_File_Text(Address_Host_Keys_File_Name("127.0.0.1")),
            "Korvane host public keys of an address 1\n" + Key + " rift\n");
  ASSERT_TRUE(Keep_Host_Key("rift", Key, "127.0.0.1"));
  EXPECT_EQ(Find_Kept_Host_Key("rift", Read, Game_Id), TKept_Key::Kept);
  EXPECT_EQ(Game_Id, 0);
  EXPECT_FALSE(Keep_Host_Key("rift", Key, "", -5));

  const std::string Key_Lines = "Korvane host public key 1\n" + Key + "\n";
  struct TCase {
    std::string Text;
    TKept_Key Found;
    int32_t Game_Id;
  };
  const TCase Cases[] = {
      {Key_Lines, TKept_Key::Kept, 0},
      {Key_Lines.substr(0, Key_Lines.size() - 1), TKept_Key::Kept, 0},  // as older versions could leave it
      {Key_Lines + "game 17\n", TKept_Key::Kept, 17},
      {Key_Lines + "game 17", TKept_Key::Unreadable, 0},  // cut: 17 may have been 170
      {Key_Lines + "game \n", TKept_Key::Unreadable, 0},
      {Key_Lines + "game 0\n", TKept_Key::Unreadable, 0},
      {Key_Lines + "game -3\n", TKept_Key::Unreadable, 0},
      {Key_Lines + "game 1234567890\n", TKept_Key::Unreadable, 0},
      {Key_Lines + "game 12x\n", TKept_Key::Unreadable, 0},
      {Key_Lines + "gamer 12\n", TKept_Key::Unreadable, 0},
      {Key_Lines + "game 12\nmore\n", TKept_Key::Unreadable, 0},
  };
  for (const TCase& Case : Cases) {
    Folder.Write("rift_host_public.key", Case.Text);
    Game_Id = -1;
    EXPECT_EQ(Find_Kept_Host_Key("rift", Read, Game_Id), Case.Found) << Case.Text;
    EXPECT_EQ(Game_Id, Case.Game_Id) << Case.Text;
  }
}

// Each host address keeps one key per game joined there, the newest last,
// written whole and owner only; a damaged list is left as it is.
TEST_F(Tcp_Ip_Host_Key, EachAddressKeepsTheKeyOfEachGameJoinedThere) {
  const std::string Rift = Tcp_Ip_Test::Fresh_Public_Key(), Delta = Tcp_Ip_Test::Fresh_Public_Key();
  const std::string New_Rift = Tcp_Ip_Test::Fresh_Public_Key();
  ASSERT_TRUE(Keep_Host_Key("rift", Rift, "127.0.0.1"));
  ASSERT_TRUE(Keep_Host_Key("Delta Run", Delta, " 127.1 "));  // the same address, typed otherwise
  EXPECT_EQ(Address_Host_Keys_File_Name("127.1"), Folder.Path() + "127.0.0.1_host_public.keys");
  EXPECT_EQ(Address_Host_Keys_File_Name("no address"), "");
  ASSERT_TRUE(Keep_Host_Key("rift", New_Rift, "127.0.0.1"));
  ASSERT_TRUE(Keep_Host_Key("rift", Rift, "127.0.0.3"));
  std::vector<TAddress_Host_Key> Keys;
  ASSERT_EQ(Read_Address_Host_Keys("127.0.0.1", Keys), TKept_Key::Kept);
  ASSERT_EQ(Keys.size(), 2u);
  EXPECT_EQ(Keys[0].Game_Base + " " + Keys[0].Key_Hex, "Delta Run " + Delta);
  EXPECT_EQ(Keys[1].Game_Base + " " + Keys[1].Key_Hex, "rift " + New_Rift);
  EXPECT_EQ(Key_File_Text(Address_Host_Keys_File_Name("127.0.0.1")),
            "Korvane host public keys of an address 1\n" + Delta + " Delta Run\n" + New_Rift + " rift\n");
  std::string Kept;
  ASSERT_TRUE(Read_Kept_Host_Key("rift", Kept));
  EXPECT_EQ(Kept, Rift) << "the game's own file holds the last key kept for it";
  struct stat Info {};
  ASSERT_EQ(::stat(Address_Host_Keys_File_Name("127.0.0.1").c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0600u);
  for (const auto& Entry : std::filesystem::directory_iterator(Folder.Path()))
    EXPECT_EQ(Entry.path().filename().string().find(".key."), std::string::npos) << "no temporary file stays";

  // The oldest games go when the list is full.
  std::string Full = "Korvane host public keys of an address 1\n";
  for (size_t N = 0; N < Max_Address_Host_Keys; ++N) Full += Rift + " game" + std::to_string(N) + "\n";
  Folder.Write("127.0.0.4_host_public.keys", Full);
  ASSERT_EQ(Read_Address_Host_Keys("127.0.0.4", Keys), TKept_Key::Kept);
  ASSERT_EQ(Keys.size(), Max_Address_Host_Keys);
  Folder.Write("127.0.0.5_host_public.keys", Full + Rift + " too many\n");
  EXPECT_EQ(Read_Address_Host_Keys("127.0.0.5", Keys), TKept_Key::Unreadable);
  ASSERT_TRUE(Keep_Host_Key("one more", Delta, "127.0.0.4"));
  ASSERT_EQ(Read_Address_Host_Keys("127.0.0.4", Keys), TKept_Key::Kept);
  ASSERT_EQ(Keys.size(), Max_Address_Host_Keys);
  EXPECT_EQ(Keys.front().Game_Base, "game1");
  EXPECT_EQ(Keys.back().Game_Base, "one more");

  // A damaged list is not written over: the player must see it.
  Folder.Write("127.0.0.1_host_public.keys", "damaged");
  EXPECT_FALSE(Keep_Host_Key("rift", Rift, "127.0.0.1"));
  EXPECT_EQ(Key_File_Text(Address_Host_Keys_File_Name("127.0.0.1")), "damaged");
}

}  // namespace
