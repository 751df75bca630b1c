#pragma once
// The half of the effect executor that acts on or reports about an empire as
// a whole: spying reports, theft of designs, research and stores, sabotage of
// queues and diplomacy, and the defensive counter-project. Execute_Effect
// (turns/EffectExecutor.h) hands these effect types here; the result arrives
// cleared.
#include <cstdint>
#include <string>

class TEmpire;
class TSystem;
struct TGeneral_Event_Result;

// S is the target empire (the one spied on or robbed), N the source (the
// one running the project), O the other empire of politics effects.
void Execute_Empire_Effect(uint8_t Effect_Type, uint8_t N, uint8_t S, TGeneral_Event_Result& Result,
                           int32_t Target_Id, int32_t Amount, uint8_t O);

// Helpers both halves of the executor use.
namespace effects {
TSystem* System_Of(uint8_t System);
void Refresh_System(uint8_t System);
void Mark_Explored(uint8_t System, uint8_t Player);
bool Is_Explored(uint8_t System, uint8_t Player);
std::string Abs_Text(int64_t Amount);
void Refresh_Queue_Holders(uint8_t Player);
}  // namespace effects
