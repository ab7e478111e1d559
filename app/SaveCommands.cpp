/*
 * Converts between the save file and its JSON form in both directions, and turns a std::exception
 * on the way into one error line and exit code 1. An import first looks at the text to tell a
 * backup from a plain save.
 */
#include "app/SaveCommands.h"

#include "engine/files/Files.h"
#include "game/backup/Backup.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"

#include <exception>

int ShowSave(const std::filesystem::path& saveFile, std::ostream& out, std::ostream& err) {
    try {
        // The whole document is built before the first character is printed, so a damaged save
        // gives an error and no partial JSON.
        out << SaveToJson(DecodeSaveFile(Engine::Files::ReadAll(saveFile)));
        return 0;
    } catch (const std::exception& error) {
        err << "caseroll: " << saveFile.string() << ": " << error.what() << "\n";
        return 1;
    }
}

int ImportSave(const std::filesystem::path& jsonFile, const std::filesystem::path& saveFile,
               std::ostream& out, std::ostream& err) {
    try {
        const std::string text = Engine::Files::ReadAll(jsonFile);
        if (LooksLikeBackup(text)) {
            const CheckedBackup backup = CheckBackup(text, jsonFile.string());
            for (const std::filesystem::path& aside : RestoreBackup(backup, saveFile)) {
                out << "kept " << aside.string() << "\n";
            }
            out << "restored " << saveFile.string() << " and the files beside it\n";
            return 0;
        }
        SaveData saveData = SaveFromJson(text, jsonFile.string());
        // Parsing and encoding are both done before the write begins, so a refused document leaves
        // the old save untouched.
        Engine::Files::WriteAtomically(saveFile, EncodeSaveFile(saveData));
        out << "wrote " << saveFile.string() << "\n";
        return 0;
    } catch (const std::exception& error) {
        err << "caseroll: " << error.what() << "\n";
        return 1;
    }
}
