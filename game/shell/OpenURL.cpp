/*
 * Opens the stored address through the platform's application, passing its log.
 */
#include "game/shell/OpenURL.h"

#include "engine/app/Application.h"
#include "engine/platform/Platform.h"

void OpenURL::Open() {
    Engine::OpenAddress(*GetPlatform().application, Url, GetPlatform().log);
}
