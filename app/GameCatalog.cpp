/*
 * Copies the cases and rarities out of the content, then has the case manager set up its data,
 * which must come after the copy because it works on the cases just put in.
 */
#include "app/GameCatalog.h"

// The culture is kept by reference, so it must outlive the catalog.
GameCatalog::GameCatalog(const AuthoredContent& content, const Engine::Text::Culture& textCulture)
    : culture(textCulture) {
    caseManager.casesData.CopyFrom(content.cases);
    caseManager.SetData(culture);
    rarityManager.raritys.CopyFrom(content.raritys);
}
