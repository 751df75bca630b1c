// Any bytes as the start of a stream from the network: the server's header
// reader takes no byte past the header, ends Bad or Whole within the caps
// of the wire however the bytes are split, and a whole header's name is
// split into the sender's address and the file's kind as the receivers
// split it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Network.h"
#include "setup/TcpIpFunctions.h"

namespace {

// The header read from the bytes in pieces of at most Piece bytes (as a
// socket delivers them), each piece no longer than the reader wants; how
// many bytes it took.
size_t Fuzz_Read_Head(TStream_Head& Head, const std::string& Bytes, size_t Piece) {
  size_t At = 0;
  while (At < Bytes.size() && Head.State() == TStream_Head::TState::More) {
    const size_t Wanted = Head.Wanted();
    if (Wanted == 0) std::abort();  // More must always want a byte
    const size_t Count = std::min({Wanted, Piece, Bytes.size() - At});
    if (Head.Add(Bytes.data() + At, Count) != Count) std::abort();
    At += Count;
  }
  // Once done it takes nothing more.
  if (Head.State() != TStream_Head::TState::More && (Head.Wanted() != 0 || Head.Add("x", 1) != 0)) std::abort();
  return At;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  TStream_Head Whole_Reads;
  const size_t Taken = Fuzz_Read_Head(Whole_Reads, Bytes, Bytes.size() + 1);
  TStream_Head Byte_Reads;
  // A trickle, a byte at a time, ends the same.
  if (Fuzz_Read_Head(Byte_Reads, Bytes, 1) != Taken || Byte_Reads.State() != Whole_Reads.State()) std::abort();
  if (Whole_Reads.State() != TStream_Head::TState::Whole) return 0;
  const std::string& Name = Whole_Reads.Name();
  if (Name != Byte_Reads.Name() || Whole_Reads.Size() != Byte_Reads.Size()) std::abort();
  if (Name.size() > Max_Stream_Name || Whole_Reads.Size() > Max_Stream_Size || Taken != 4 + Name.size() + 8)
    std::abort();
  std::string Address;
  std::string Kind;
  if (Split_Stream_Name(Name, Address, Kind) && Join_Stream_Name(Address, Kind) != Name) std::abort();
  return 0;
}
