/*
 * Declares in a message each class the save's record graph needs and returns their indexes, so
 * that code holding the message can refer to them. The library comes first because the other
 * declarations need it, then the two list types, the records and sections, and the root last.
 * Members refer to other classes by name rather than by index, so a name used in a member's type
 * must match the one its class was declared under.
 */
#include "game/save/SaveGraph.h"

#include <string>

namespace Nrbf = Engine::Nrbf;
using Nrbf::PrimitiveType;
using Nrbf::TypeSpec;

SaveClasses DeclareSaveClasses(Nrbf::Message& message, std::string_view moduleIdentity) {
    SaveClasses classes;
    Nrbf::LibraryIndex library = message.AddLibrary(moduleIdentity);
    classes.library = library;
    // A list type takes its element class by name and library, which lets both lists be declared
    // before the record classes below. The literal here and the one passed to AddClass must stay
    // the same.
    classes.skinList = Nrbf::AddListType(message, "SkinSaveData", library);
    classes.caseList = Nrbf::AddListType(message, "CaseSaveData", library);
    // Copied: the message's text grows as classes are added.
    const std::string skinListName(message.ClassName(classes.skinList.listClass));
    const std::string caseListName(message.ClassName(classes.caseList.listClass));
    // Member order is part of the format: a record's values follow in the order its members are
    // declared, without their names.
    classes.skinRecord =
        message.AddClass("SkinSaveData", library,
                         {{"uniqueID", TypeSpec::String()},
                          {"amountOwned", TypeSpec::Primitive(PrimitiveType::Int32)}});
    // The list is a system class, so its type carries a name and no library, unlike the sections
    // in the root.
    classes.caseRecord = message.AddClass(
        "CaseSaveData", library,
        {{"uniqueID", TypeSpec::String()}, {"skins", TypeSpec::SystemClass(skinListName)}});
    classes.adSection =
        message.AddClass(adSectionName, library,
                         {{"playedGames", TypeSpec::Primitive(PrimitiveType::Int32)},
                          {"removedAdvertisements", TypeSpec::Primitive(PrimitiveType::Boolean)}});
    classes.audioSection =
        message.AddClass(audioSectionName, library,
                         {{"soundOn", TypeSpec::Primitive(PrimitiveType::Boolean)},
                          {"musicOn", TypeSpec::Primitive(PrimitiveType::Boolean)},
                          {"soundVolume", TypeSpec::Primitive(PrimitiveType::Single)},
                          {"musicVolume", TypeSpec::Primitive(PrimitiveType::Single)}});
    classes.caseSection = message.AddClass(
        caseSectionName, library, {{"casesSaveData", TypeSpec::SystemClass(caseListName)}});
    classes.currencySection =
        message.AddClass(currencySectionName, library,
                         {{"normalCurrency", TypeSpec::Primitive(PrimitiveType::Single)}});
    // The section names are the constants the sections were declared with above, so the two uses
    // cannot drift apart.
    classes.saveData = message.AddClass(
        "SaveData", library,
        {{"savedVersion", TypeSpec::Primitive(PrimitiveType::Single)},
         {"adManagerSaveData", TypeSpec::Class(adSectionName, library)},
         {"audioManagerSaveData", TypeSpec::Class(audioSectionName, library)},
         {"caseManagerSaveData", TypeSpec::Class(caseSectionName, library)},
         {"currencyManagerSaveData", TypeSpec::Class(currencySectionName, library)}});
    return classes;
}
