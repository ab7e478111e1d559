#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

// The entries of a list (catalog records or save records, anything with a `uniqueID`) by
// identifier, handed out in list order: the n-th request for an identifier gets its n-th entry,
// so that entries of equal identifiers pair up by their order. The entries must outlive it.
template <class Entry> class IdentifierOccurrences {
public:
    void Add(const Entry& entry) { byIdentifier[entry.uniqueID].entries.push_back(&entry); }

    // The next entry of that identifier not handed out yet; null when there is none.
    const Entry* Next(std::string_view identifier) {
        auto found = byIdentifier.find(identifier);
        if (found == byIdentifier.end() || found->second.taken == found->second.entries.size()) {
            return nullptr;
        }
        return found->second.entries[found->second.taken++];
    }

private:
    struct Occurrences {
        std::vector<const Entry*> entries;
        std::size_t taken = 0;
    };
    std::unordered_map<std::string_view, Occurrences> byIdentifier;
};
