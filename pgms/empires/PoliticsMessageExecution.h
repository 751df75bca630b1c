#pragma once
// Carrying out diplomatic messages: treaty changes on both sides, the hand
// over of the items of an accepted trade, gift or tribute, a whole empire's
// surrender, the receiver's log entry and what third empires are told.
//
// In simultaneous play a message is carried out twice: on the sender's
// machine when sent (no package items move there) and on the host when the
// copy queued in the sender's orders file is delivered. The host trusts
// nothing of an orders file: a queued message must come from the empire
// whose file held it, go to a living empire it knows and be of a known type;
// an acceptance must answer an offer the host itself delivered, and each
// offer is accepted at most once.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>


class TPolitics_Message_Values;
class TMessage_Package;

// Carries a message out now (queued in the sender's politics as well in
// simultaneous play). The caller keeps the message.
void Send_Politics_Message(const TPolitics_Message_Values& Message, const std::string& Text);
// Carries out a message the host read from the orders file of Current_Player;
// a message that fails Check_Queued_Message is dropped and logged.
void Deliver_Queued_Politics_Message(const TPolitics_Message_Values& Message, const std::string& Text);
// The same for the orders file of File_Owner.
void Deliver_Queued_Politics_Message_From(uint8_t File_Owner, const TPolitics_Message_Values& Message,
                                          const std::string& Text);
void Process_Politics_Message(const TPolitics_Message_Values& Message, const std::string& Text, bool Queued);

// While the host processes a turn nothing is queued: what its stand-ins and
// effects send is carried out there and then, and a copy on the sender's
// pending list would be saved with the game and carried out again next turn.
class THost_Turn_Scope {
public:
  THost_Turn_Scope();
  ~THost_Turn_Scope();
  THost_Turn_Scope(const THost_Turn_Scope&) = delete;
  THost_Turn_Scope& operator=(const THost_Turn_Scope&) = delete;

private:
  bool Was_Running;
};
bool Host_Turn_Running();

// The host's record of the queued messages it dropped, newest last (the
// last Max_Refusals_Kept).
inline constexpr size_t Max_Refusals_Kept = 200;
const std::deque<std::string>& Refused_Queued_Messages();
void Clear_Refused_Queued_Messages();

// Empty when the message may be carried out for the orders file of
// File_Owner; else why not.
std::string Check_Queued_Message(uint8_t File_Owner, const TPolitics_Message_Values& Message);

// Sets the treaty on both sides; Second is the dominant side of a
// Subjugation or Protectorate. Kind 0 does nothing.
void Enact_Treaty(uint8_t First, uint8_t Second, uint8_t Kind);
// Hands every item of the package from Giver to Receiver, in package order;
// items that are wrong for their kind or no longer the giver's are skipped.
void Transfer_Package_Items(const TMessage_Package& Package, uint8_t Giver, uint8_t Receiver);
