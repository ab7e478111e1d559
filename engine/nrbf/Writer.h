#pragma once

#include "engine/nrbf/Message.h"
#include "engine/nrbf/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Nrbf {

// Encodes a Message as .NET's BinaryFormatter would: the header, then the root, then every
// object it reaches in first-reference order (a queue), then MessageEnd. Ids come from one
// counter shared with the libraries, which, as in .NET, advances on every id lookup of an
// object other than the one looked up just before, even when the object has its id already;
// a struct gets a fresh negative id and is written inline where it is used, which must be one
// place only (a value has no identity to share, and sharing would multiply the output); a class's
// metadata goes out once, later instances use ClassWithId; a string is written inline where it is
// first used and referred to by id afterwards; runs of null array elements become ObjectNull,
// ObjectNullMultiple256 or ObjectNullMultiple. A message built for the same graph as a Mono-written
// file encodes to the same bytes.
//
// A Writer keeps its work tables between calls, so repeated saves allocate nothing new.
class Writer {
public:
    Result<std::string> Write(const Message& message);
    // Replaces the content of `out`, reusing its capacity.
    Status Write(const Message& message, std::string& out);

private:
    struct Frame {
        std::uint32_t object;
        std::uint32_t first;
        std::uint32_t next;
        std::uint32_t end;
        std::uint32_t types;
        bool isArray;
    };
    class Encoder;

    std::vector<std::int32_t> ids; // objects, then libraries
    std::vector<std::int32_t> classIds;
    std::vector<std::uint8_t> structsWritten;
    std::vector<std::uint32_t> queue;
    std::vector<Frame> frames;
};

} // namespace Engine::Nrbf
