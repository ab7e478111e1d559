#pragma once

#include "game/save/SaveData.h"

#include <string>
#include <string_view>

// The save as JSON with the record graph's field names (savedVersion, adManagerSaveData, …,
// caseManagerSaveData.casesSaveData[i].skins[j].amountOwned). Floats are written in their
// shortest round-trip form; NaN and the infinities as the strings "NaN", "Infinity" and
// "-Infinity" (a NaN other than the game's own as "NaN(0xBITS)", its eight hexadecimal digits),
// so that reading the text back gives the same floats, bit for bit. A missing list is written
// as null.
std::string SaveToJson(const SaveData& saveData);

// Reads such a document; every field must be present with its type and every list must be a
// list. A float field takes any decimal that rounds to a finite float (to the nearest, ties to
// even) as that float. Throws DocumentError naming `fileLabel`, the JSON path and the rule.
SaveData SaveFromJson(std::string_view text, const std::string& fileLabel);
