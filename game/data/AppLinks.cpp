/*
 * Reads the addresses and the About panel's links from the text of the links document.
 * ParseAppLinks sends each fixed address through ReadAddress and each list entry through
 * ReadGenericLink, which uses the same address check and also limits the caption's length.
 */
#include "game/data/AppLinks.h"

#include "engine/app/Application.h"
#include "game/data/JsonDocument.h"

namespace {

std::string ReadAddress(const JsonNode& node) {
    std::string address = node.String();
    // Checked here as the browser's door checks it, so a bad address stops the start instead of
    // a button that silently does nothing.
    if (!Engine::IsOpenableAddress(address)) {
        node.Fail("must be an absolute http, https or mailto address of printable ASCII without "
                  "spaces, not " +
                  DescribeJson(node.value));
    }
    return address;
}

// Counts code points, not bytes: "é" is the bytes C3 A9, of which only C3 is counted, giving 1. A
// letter followed by a combining accent counts as 2.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) {
        // Every byte but a UTF-8 continuation byte starts a character.
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

GenericLink ReadGenericLink(const JsonNode& node) {
    GenericLink link;
    JsonNode caption = node["caption"];
    link.caption = caption.String();
    // Measured in characters, so a caption of 32 accented letters passes although it takes 64
    // bytes.
    const std::size_t length = CharacterCount(link.caption);
    if (length == 0 || length > maximumLinkCaption) {
        caption.Fail("must be 1 to " + std::to_string(maximumLinkCaption) + " characters, not " +
                     DescribeJson(caption.value));
    }
    link.url = ReadAddress(node["url"]);
    return link;
}

} // namespace

AppLinks ParseAppLinks(std::string_view text, const std::string& fileLabel) {
    nlohmann::json document = ParseJsonObject(text, fileLabel);
    JsonNode root(document, "", fileLabel);
    AppLinks links;
    links.rateURL = ReadAddress(root["rateURL"]);
    links.instagram = ReadAddress(root["instagram"]);
    links.facebook = ReadAddress(root["facebook"]);
    links.moregames = ReadAddress(root["moregames"]);
    links.Youtobe = ReadAddress(root["Youtobe"]);
    JsonNode generic = root["links"];
    // Checked before any link is read, so a list of four fails for its length even if one of its
    // entries is bad too. An empty list is accepted.
    if (generic.Size() > maximumGenericLinks) {
        generic.Fail("holds " + std::to_string(generic.Size()) +
                     " links; the About panel has room for " + std::to_string(maximumGenericLinks));
    }
    for (std::size_t i = 0; i < generic.Size(); ++i) {
        links.links.push_back(ReadGenericLink(generic.At(i)));
    }
    return links;
}
