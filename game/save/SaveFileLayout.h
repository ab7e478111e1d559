#pragma once

#include "game/save/SaveData.h"

#include <optional>
#include <string>
#include <string_view>

// The save file in the one layout the game writes (and .NET writes for the same records): each
// class described once then reused by id, records in the order they are first referred to,
// every identifier its own string. Read and written straight between the bytes and the
// records, without the general message in between: several times faster either way.
//
// Anything else — another order, a shared string, a record class described differently,
// anything malformed — yields nullopt, and DecodeSaveFile leaves the file to the general
// reader, which reads it or says what is wrong. What this reads, the general reader reads
// to the same records.
std::optional<SaveData> ReadSaveFileLayout(std::string_view bytes);
// The save in that layout, byte for byte what the general message and writer give
// (EncodeSaveMessage); std::invalid_argument for an identifier that is not UTF-8.
std::string WriteSaveFileLayout(const SaveData& save);
