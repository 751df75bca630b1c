/*
 * Checks the calls that put messages, questions and drawing requests to an interface, with no real
 * interface behind them. After a reset the hooks write to a headless log and answer no; a test can
 * swap in its own hooks, and No_Dialogs stops a dialog call before it reaches any hook. The hook
 * table, the log and No_Dialogs are global, so the fixture restores them around each test, and
 * TScoped_Interface_Hooks puts the table back at the end of a block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"

namespace {

class InterfaceHooks : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    No_Dialogs = false;
  }
  void TearDown() override {
    // Left at true, the switch would silence dialogs in whatever test runs next in this process.
    No_Dialogs = false;
    Reset_Interface_Hooks();
  }
};

}  // namespace

TEST_F(InterfaceHooks, HeadlessRecordsMessagesAndAnswersNo) {
  Show_Ok_Message("Item Unavailable", "This item has been rendered unavailable.");
  Show_Message_Box("Title", "Text", Message_Kind_Error);
  EXPECT_FALSE(Ask_Yes_No("Scrap", "Scrap this ship?"));
  EXPECT_FALSE(Ask_Yes_No_At_Sector("Move", "Move here?", 12));

  // This is a reference to the live log, so the calls made further down show up in it without
  // fetching it again.
  const THeadless_Interface_Log& Log = Headless_Interface_Log();
  ASSERT_EQ(Log.Messages.size(), 2u);
  EXPECT_EQ(Log.Messages[0].Source, "Show_Ok_Message");
  EXPECT_EQ(Log.Messages[0].Text, "This item has been rendered unavailable.");
  EXPECT_EQ(Log.Messages[1].Kind, Message_Kind_Error);
  ASSERT_EQ(Log.Questions.size(), 2u);
  EXPECT_EQ(Log.Questions[1].Source, "Ask_Yes_No_At_Sector");

  Main_Window::Redraw_Sector(12);
  Main_Window::Select_Object_Message(300);
  // A call is logged as its name and argument in one text.
  EXPECT_EQ(Log.Calls, (std::deque<std::string>{"Redraw_Sector 12", "Select_Object_Message 300"}));
  EXPECT_TRUE(Main_Window::Selected_Objects().empty());
  // The starting text shows that a refused pick clears the name instead of leaving it alone.
  std::string Name = "x";
  EXPECT_FALSE(Pick_Colony_Type(1, Name));
  EXPECT_EQ(Name, "");
}

TEST_F(InterfaceHooks, NoDialogsShowsNothingAndAsksNothing) {
  bool Asked = false;
  TScoped_Interface_Hooks Scope;
  // The hook notes that it was reached and answers yes, which sets it apart from the headless
  // answer of no.
  Interface_Hooks().Ask_Yes_No = [&Asked](const std::string&, const std::string&) { return Asked = true; };
  EXPECT_TRUE(Ask_Yes_No("Q", "Really?"));

  Asked = false;
  No_Dialogs = true;
  // The hook would say yes, so a false here with Asked still false means it was not reached.
  EXPECT_FALSE(Ask_Yes_No("Q", "Really?"));
  EXPECT_FALSE(Asked);
  EXPECT_FALSE(Ask_Yes_No_Wide("Q", "Really?"));
  Show_Ok_Message("T", "M");
  Show_Ok_Message_Wide("T", "M");
  Show_Message_Box("T", "M", Message_Kind_Warning);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());
}

// An unattended run (-nd) must not wait on the error window: the list goes
// to standard error, and only without the switch does it reach the window.
TEST_F(InterfaceHooks, NoDialogsSendsErrorListsToStandardErrorNotTheWindow) {
  TScoped_Interface_Hooks Scope;
  std::vector<TRecorded_Error_List> Windows;
  Interface_Hooks().Show_Data_File_Errors = [&Windows](const std::vector<std::string>& Lines,
                                                       const std::string& Title) {
    Windows.push_back({Title, Lines});
  };
  const std::vector<std::string> Lines{"Cannot find *BEGIN*", "Line 7: unknown value"};

  No_Dialogs = true;
  testing::internal::CaptureStderr();
  Show_Data_File_Errors(Lines, "Ai Settings Errors: ai/bad.txt");
  // An empty list still prints its title line.
  Show_Data_File_Errors({}, "Empty");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Ai Settings Errors: ai/bad.txt\n"
            "  Cannot find *BEGIN*\n"
            "  Line 7: unknown value\n"
            "Empty\n");
  EXPECT_TRUE(Windows.empty());

  No_Dialogs = false;
  // Reading the captured text ends the capture, so the second run needs a new one.
  testing::internal::CaptureStderr();
  Show_Data_File_Errors(Lines, "Ai Settings Errors: ai/bad.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Title, "Ai Settings Errors: ai/bad.txt");
  EXPECT_EQ(Windows[0].Lines, Lines);
}

TEST_F(InterfaceHooks, ScopeRestoresTheTableAndEmptyHooksAreQuiet) {
  {
    TScoped_Interface_Hooks Scope;
    // With empty hooks the calls fall back to plain results: no for a question, the text
    // unchanged, a null sheet.
    Interface_Hooks() = TInterface_Hooks{};  // an interface that filled nothing
    Show_Ok_Message("T", "M");
    EXPECT_FALSE(Ask_Yes_No("T", "M"));
    EXPECT_EQ(Fit_Text(nullptr, "Long text", 10), "Long text");
    EXPECT_EQ(Get_Empire_Sheet(TEmpire_Sheet::Portraits), nullptr);
    Main_Window::Draw_Frame();
  }
  // Nothing was logged inside the block, as the logging hooks were replaced too. The message after
  // it is logged, which shows they are back.
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  Show_Ok_Message("T", "M");
  EXPECT_EQ(Headless_Interface_Log().Messages.size(), 1u);
}

TEST_F(InterfaceHooks, TheLogKeepsTheNewestEntries) {
  // Messages are numbered from 0 to Max_Entries + 4. Five more than fit are sent, so 0 to 4 drop
  // out and "5" becomes the oldest.
  for (size_t I = 0; I < THeadless_Interface_Log::Max_Entries + 5; ++I) Show_Ok_Message("T", std::to_string(I));
  const auto& Messages = Headless_Interface_Log().Messages;
  ASSERT_EQ(Messages.size(), THeadless_Interface_Log::Max_Entries);
  EXPECT_EQ(Messages.front().Text, "5");
  EXPECT_EQ(Messages.back().Text, std::to_string(THeadless_Interface_Log::Max_Entries + 4));
}
