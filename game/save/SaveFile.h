#pragma once

#include "game/save/SaveData.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A save file that is not the game's record graph; the message says what is wrong and where.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save as one MS-NRBF message whose root is SaveData, written straight from the records
// (SaveFileLayout.h).
std::string EncodeSaveFile(const SaveData& saveData);
// The same bytes through the general message and writer.
std::string EncodeSaveMessage(const SaveData& saveData);
// Reads the message (taking the bytes over) up to its end record and ignores the bytes after it;
// throws SaveFormatError for anything that is not exactly the game's record graph.
// Files in the game's own layout are read straight into the records (SaveFileLayout.h), the
// rest through the general reader.
SaveData DecodeSaveFile(std::string bytes);
// The same through the general reader alone, whatever the layout.
SaveData DecodeSaveMessage(std::string bytes);

// The library name the game's records are written under.
inline constexpr std::string_view saveModuleIdentity =
    "Caseroll, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
