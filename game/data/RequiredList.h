#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// Lists read from a save file may be missing; going through a missing one is an error that stops
// the operation, like an index outside the list.
template <class List> List& RequiredList(const std::shared_ptr<List>& list, const char* what) {
    if (!list) {
        throw std::runtime_error(std::string(what) + " is missing");
    }
    return *list;
}

template <class Record>
Record& RequiredRecord(const std::shared_ptr<Record>& record, const char* what) {
    if (!record) {
        throw std::runtime_error(std::string(what) + " is missing");
    }
    return *record;
}
