#pragma once

#include "engine/nrbf/Message.h"
#include "engine/nrbf/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

struct ReaderOptions {
    // Records written inline inside one another (a struct member of a struct of the root…).
    std::uint32_t maxDepth = 64;
    // Everything the read allocates, the message's copy of the input included, stays within
    // memoryFactor × input size + memorySlack bytes; a stream that needs more is refused. This is
    // a cap against hostile input, not the expected use: a save-shaped graph takes about 2.2× its
    // file with identifiers of some thirty bytes, 4.0× with empty ones.
    std::size_t memoryFactor = 8;
    std::size_t memorySlack = 64 * 1024;
};

// Decodes one MS-NRBF message, as .NET's BinaryFormatter writes it, into a Message: every
// record up to MessageEnd (the bytes after it are ignored), references resolved by object id,
// whatever the order of the objects. The message keeps of the input only the text it refers to. Malformed input of any kind yields an Error that says
// what is wrong and at which byte; the reader never throws on it, never recurses on it and
// allocates no more than the remaining input can justify.
//
// Beyond the format's rules it holds input to what .NET writes: booleans are 0 or 1, a Char is
// one UTF-16 unit, a Decimal is [-]digits[.digits], ids are non-zero and unique, the root and
// every reference name a record of their own (never a struct written inline elsewhere).
//
// Class records without member types (ClassWithMembers, SystemClassWithMembers) are accepted
// only for a class that the same message already described with types (same name, library and
// member names): their values cannot be parsed otherwise. Any other such record is refused.
class Reader {
public:
    explicit Reader(ReaderOptions options = {}) : options(options) {}

    Result<Message> Read(std::string_view bytes) const;
    // Takes the bytes over as the message's text, which saves a copy.
    Result<Message> Read(std::string&& bytes) const;

private:
    class Decoder;

    ReaderOptions options;
};

} // namespace Engine::Nrbf
