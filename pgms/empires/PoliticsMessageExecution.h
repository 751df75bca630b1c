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
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/LinkTable.h"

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

// Empty when the message may be carried out for the orders file of
// File_Owner; else why not.
std::string Check_Queued_Message(uint8_t File_Owner, const TPolitics_Message_Values& Message);

// Sets the treaty on both sides; Second is the dominant side of a
// Subjugation or Protectorate. Kind 0 does nothing.
void Enact_Treaty(uint8_t First, uint8_t Second, uint8_t Kind);
// Hands every item of the package from Giver to Receiver, in package order;
// items that are wrong for their kind or no longer the giver's are skipped.
void Transfer_Package_Items(const TMessage_Package& Package, uint8_t Giver, uint8_t Receiver);

// --- what carrying out asks of parts built later ---------------------------------------
struct TPolitics_Execution_Links {
  // Treaty_Happiness_Event (treaty kind, dominant) of the happiness types:
  // the event a new treaty raises, 0 for none. Quiet: 0.
  std::function<uint8_t(uint8_t Treaty, bool Dominant)> Treaty_Happiness_Event;

  static TPolitics_Execution_Links Quiet();
};

inline TPolitics_Execution_Links& Politics_Execution_Links() { return Links_Of<TPolitics_Execution_Links>(); }
using TScoped_Politics_Execution_Links = TScoped_Links<TPolitics_Execution_Links>;
