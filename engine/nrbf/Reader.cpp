/*
 * Runs a Decoder over the input, hands it the bytes through AdoptText only after Run has
 * succeeded, and returns either its message, moved out, or the error it recorded.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/Decoder.h"

#include <utility>

namespace Engine::Nrbf {

Result<Message> Reader::Read(std::string_view bytes) const {
    Decoder decoder(bytes, options);
    if (!decoder.Run() || !decoder.AdoptText(bytes)) {
        return decoder.error;
    }
    return std::move(decoder.message);
}

Result<Message> Reader::Read(std::string&& bytes) const {
    Decoder decoder(bytes, options);
    if (!decoder.Run() || !decoder.AdoptText(std::move(bytes))) {
        return decoder.error;
    }
    return std::move(decoder.message);
}

} // namespace Engine::Nrbf
