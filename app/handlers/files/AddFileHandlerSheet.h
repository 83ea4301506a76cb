#pragma once

#include "app/handlers/model/FileTypes.h"
#include "ui/sheet/Sheet.h"

/// Adds one file type, to a group or as a handler of its own, and saves.
class AddFileHandlerSheet : public Sheet {
public:
    AddFileHandlerSheet(QWidget *parent, ObjectContext &objects, NadrixFileGroupHandler *toGroup = nullptr);

    /// Once accepted: the handler of its own that the type got, or null when it went to the group.
    NadrixHandler *addedHandler() const { return m_added; }

private:
    void addCommonTypes();
    template <typename Type>
    void add(const Type &typeOrExtension);

    ObjectContext &m_objects;
    NadrixFileGroupHandler *m_toGroup;
    State<QString> m_fileExtension;
    NadrixHandler *m_added = nullptr;
};
