#pragma once
// The placeholders ("[%SystemName]", "[%TargetEmpireName]" ...) that event,
// intelligence and speech texts from the data files carry, filled in from
// the values of one message.
#include <cstdint>
#include <string>

// Every occurrence of the 24 tokens, in any letter case, replaced by its
// value; a value below 1 (or naming nothing) gives an empty replacement, so
// the token disappears. A text without "[%" comes back unchanged. System
// and sector are a location; the empires are player numbers; design is a
// design id; vehicle, planet, star and warp point are space-object ids;
// tech area, facility and the treaties are numbers of their tables.
std::string Replace_Message_Symbols(const std::string& Text, int32_t System, int32_t Sector, int32_t Source_Empire,
                                    int32_t Target_Empire, int32_t Other_Empire, int32_t Design, int32_t Vehicle,
                                    int32_t Planet, int32_t Tech_Area, int32_t Treaty, int32_t Proposed_Treaty,
                                    int32_t Facility, int32_t Star, int32_t Warp_Point, const std::string& Amount_Text);
