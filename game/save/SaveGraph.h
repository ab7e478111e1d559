#pragma once

#include "engine/nrbf/List.h"
#include "engine/nrbf/Message.h"

#include <string_view>

// The classes of the save's record graph declared in a message, named and typed as .NET's
// BinaryFormatter writes them: the root, the four sections (value types, written inline), the two
// record classes and their generic lists.
struct SaveClasses {
    Engine::Nrbf::LibraryIndex library{};
    Engine::Nrbf::ClassIndex saveData{};
    Engine::Nrbf::ClassIndex adSection{};
    Engine::Nrbf::ClassIndex audioSection{};
    Engine::Nrbf::ClassIndex caseSection{};
    Engine::Nrbf::ClassIndex currencySection{};
    Engine::Nrbf::ClassIndex caseRecord{};
    Engine::Nrbf::ClassIndex skinRecord{};
    Engine::Nrbf::ListType caseList{};
    Engine::Nrbf::ListType skinList{};
};

// Declares them under a library named `moduleIdentity`.
SaveClasses DeclareSaveClasses(Engine::Nrbf::Message& message, std::string_view moduleIdentity);

inline constexpr std::string_view adSectionName = "ADManager+ClassSaveData";
inline constexpr std::string_view audioSectionName = "AudioManager+ClassSaveData";
inline constexpr std::string_view caseSectionName = "CaseManager+ClassSaveData";
inline constexpr std::string_view currencySectionName = "CurrencyManager+ClassSaveData";
