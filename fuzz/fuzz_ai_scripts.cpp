// Any bytes as one of the computer players' politics, anger, speech,
// research or design-creation scripts; the first byte picks which. A bad
// file must end in error lines, never in a crash, and the queries over what
// was read must hold up whatever the numbers in it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ai/AIPoliticsScripts.h"
#include "ai/AIResearchScripts.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/VehicleSizes.h"

namespace {

// The answers are dropped, since the calls only have to return. A null pointer means there is no
// anger data to ask about, so the queries are skipped.
void Ask_Anger() {
  const TAI_Anger* Anger = AI_Anger();
  if (!Anger) return;
  // Starts at -1 so that a negative number and zero are asked about too.
  for (int32_t N = -1; N <= 60; ++N) {
    Anger->Get_Receive_Anger(N);
    Anger->Get_Event_Anger(N);
    Anger->Get_Intel_Effect_Anger(N);
  }
}

void Ask_Politics() {
  const TAI_Political_Decisions* P = AI_Political_Decisions();
  if (!P) return;
  for (int32_t Kind = 0; Kind <= 12; ++Kind) P->Accept_Treaty_Anger_Level(1, 2, Kind);
  // The level read from the script goes straight into the choice, so the choice must cope with any
  // number that comes back.
  P->Choose_Treaty_To_Propose(1, 2, P->Propose_Treaty_Anger_Level(1, 2));
  P->Break_Treaty_Anger_Level(1, 2);
  P->Declare_War_Anger_Level(1, 2);
  for (int32_t Type = First_Ruled_Message_Type; Type <= Last_Ruled_Message_Type; ++Type) {
    P->Get_Send_Rule(Type);
    P->Get_Accept_Rule(Type);
  }
}

void Ask_Speech() {
  const TAI_Script* S = AI_Script();
  if (!S) return;
  std::string Text;
  // Message_Type_Count must stay below 255, or the uint8_t counter would wrap to 0 and the loop
  // would never end.
  for (uint8_t Type = 1; Type <= Message_Type_Count; ++Type) {
    TPolitics_Message_Values Message;
    Message.Set_Header(Type, 1, 2, 2);
    S->Compose_Message_Text(Message, nullptr, Text);
    TPolitics_Message_Values Reply;
    // Odd types are answered with type 37 and even ones with 38, so type 3 gets a 37; the 1 and 2
    // of the first header change places.
    Reply.Set_Header(Type % 2 ? 37 : 38, 2, 1, 2);
    S->Compose_Message_Text(Reply, &Message, Text);
  }
}

void Ask_Research() {
  for (int32_t R = 1; R <= AI_Research_Count(); ++R)
    for (int32_t State = 0; State <= 11; ++State) AI_Research(R).Matches_AI_State(State);
}

void Ask_Design_Creation() {
  TVehicle_Size Hull;
  for (int32_t D = 1; D <= AI_Design_Creation_Count(); ++D) {
    TAI_Design_Type_Creation& Type = AI_Design_Creation(D);
    Type.Hull_Allowed(Hull);
    Type.Build_Candidate_Components();
    Type.Choose_Weapons(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Without a first byte there is nothing to pick by, and Size - 1 below would wrap.
  if (Size == 0) return 0;
  // A first byte of 7 gives 7 % 5 = 2, the speech script.
  const uint8_t Pick = Data[0] % 5;
  // The explicit length keeps zero bytes inside the text; a one-byte input gives an empty text.
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  switch (Pick) {
    case 0: {
      TAI_Anger_Loader Loader("fuzz.txt");
      Loader.Load_From_Text(Text);
      Ask_Anger();
      // The queries reach the loaded data through global accessors, so clearing comes after them
      // and before the next input in this process.
      Clear_AI_Anger();
      break;
    }
    case 1: {
      TAI_Politics_Loader Loader("fuzz.txt");
      Loader.Load_From_Text(Text);
      Ask_Politics();
      Clear_AI_Politics();
      break;
    }
    case 2: {
      TAI_Script_Loader Loader("fuzz.txt");
      Loader.Load_From_Text(Text);
      Ask_Speech();
      Clear_AI_Speech();
      break;
    }
    case 3: {
      TAI_Research_Loader Loader("fuzz.txt");
      Loader.Load_From_Text(Text);
      Ask_Research();
      Clear_AI_Research();
      break;
    }
    default: {
      TAI_Design_Creation_Loader Loader("fuzz.txt", 1);
      Loader.Load_From_Text(Text);
      Ask_Design_Creation();
      Clear_AI_Design_Creation();
      break;
    }
  }
  return 0;
}
