#pragma once
// How a computer player bargains: its answers to trades, gifts, tributes,
// requests for gifts or tribute, demands and demands to surrender, and the
// demands and requests it makes of its own. Each decision rests on the
// politics script's send and accept rules of the message type, the other
// empire's score as a percentage of ours and our anger toward it, and the
// worth of the packages.
//
// Every routine takes this empire (Player) first; Message is the one being
// answered, Reply the one being built (its header set by the caller).
#include <cstdint>
#include <string>

class TMessage_Package;
class TPolitics_Message_Values;

// Answers a trade, gift, tribute, request, surrender demand or demand
// (types 8, 11, 12, 15, 18..33) into Reply and words it; false when this
// type gets no answer here. The caller sends Reply when Text is not empty.
bool Answer_Bargaining_Message(uint8_t Player, const TPolitics_Message_Values& Message, TPolitics_Message_Values& Reply,
                               std::string& Text);

bool Will_Accept_Trade(uint8_t Player, const TPolitics_Message_Values& Message);
// Fills the "Any" items asked of us with things of our own and, if the
// trade so changed is one we would accept, offers it back.
bool Make_Counter_Trade(uint8_t Player, const TPolitics_Message_Values& Message, TPolitics_Message_Values& Reply);
bool Can_Give_Requested_Items(uint8_t Player, const TPolitics_Message_Values& Message);
// Every treaty of the package is one we would accept from Other.
bool Package_Treaties_Acceptable(uint8_t Player, uint8_t Other, const TMessage_Package& Package);

bool Will_Accept_Gift(uint8_t Player, const TPolitics_Message_Values& Message, bool Tribute);

// True when Reply became a gift (a tribute) of what was asked for.
bool Answer_Gift_Request(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message,
                         TPolitics_Message_Values& Reply, uint8_t Tone);
bool Answer_Tribute_Request(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message,
                            TPolitics_Message_Values& Reply, uint8_t Tone);
// Package becomes the items of the request we give, up to the value limit
// of the script for the receiver; true when it holds something.
bool Build_Gift_Package(uint8_t Player, uint8_t Receiver, TMessage_Package& Package,
                        const TPolitics_Message_Values& Message, bool Tribute);

// Reply becomes the acceptance or refusal of the demand, with its words.
void Reply_To_Demand(uint8_t Player, TPolitics_Message_Values& Reply, const TPolitics_Message_Values& Message,
                     std::string& Text);
// Half the accepted demands are kept: they go to the political lists, or
// the intelligence projects against the demanding empire are dropped.
void Carry_Out_Accepted_Demand(uint8_t Player, uint8_t Other, const TPolitics_Message_Values& Message);

bool Will_Surrender(uint8_t Player, uint8_t Other);

// Sends a demand or request found from the log, the enemy sightings and the
// treaties; true when one was sent.
bool Make_Demand_Or_Request(uint8_t Player, uint8_t Other);
// The send rule of the type allows it toward Other as friend or enemy.
bool AI_May_Send_Message_Type(uint8_t Player, uint8_t Other, int32_t Message_Type);

// The words of the loaded speech script; empty when it has none.
void Compose_AI_Message_Text(TPolitics_Message_Values& Reply, const TPolitics_Message_Values& Message,
                             std::string& Text);
void Compose_AI_Request_Text(TPolitics_Message_Values& Reply, std::string& Text);
void Compose_AI_Reply_Text(TPolitics_Message_Values& Reply, const TPolitics_Message_Values& Message, std::string& Text);
