#include "game/save/SaveLoadManager.h"

#include "engine/core/Singleton.h"

Engine::WeakRef<SaveLoadManager> SaveLoadManager::instance;

void SaveLoadManager::OnCreate() { Engine::ClaimInstanceSlot(instance, *this); }

void SaveLoadManager::Save() {}
