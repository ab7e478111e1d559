#pragma once

#include "game/save/SaveData.h"

// One persisting manager as the save file manager sees it. The managers stand above the save,
// so the scene registers one section for each, in the order the sections are handed over.
class SaveSection {
public:
    virtual ~SaveSection() = default;
    // Puts a new save's section into the record.
    virtual void PutDefaultSaveData(SaveData& saveData) const = 0;
    // Puts the manager's current state into the record.
    virtual void PutSaveData(SaveData& saveData) const = 0;
    virtual void LoadSaveData(const SaveData& saveData) const = 0;
};

// The section that `Manager` keeps in `member` of the record, through the registered manager
// (its instance slot) and its own DefaultSaveData, GetSaveData and LoadSaveData. With no manager
// registered, each throws MissingReference.
template <class Manager> class ManagerSaveSection final : public SaveSection {
public:
    using Section = typename Manager::ClassSaveData;

    explicit ManagerSaveSection(Section SaveData::*member) : member(member) {}

    void PutDefaultSaveData(SaveData& saveData) const override {
        saveData.*member = Manager::instance->DefaultSaveData();
    }
    void PutSaveData(SaveData& saveData) const override {
        saveData.*member = Manager::instance->GetSaveData();
    }
    void LoadSaveData(const SaveData& saveData) const override {
        Manager::instance->LoadSaveData(saveData);
    }

private:
    Section SaveData::*member;
};
