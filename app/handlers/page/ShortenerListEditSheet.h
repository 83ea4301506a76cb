/*
 * Declares a sheet that holds one list editor over NadrixURLShortener pointers, with private steps
 * for listing, renaming, adding, removing and importing entries and an override of prepareSave()
 * that takes part in saving.
 */
#pragma once

#include "app/handlers/page/SavingSheet.h"
#include "core/model/NadrixURLShortener.h"
#include "ui/list/ListEditor.h"

/// The domains whose links are resolved before they are routed.
class ShortenerListEditSheet : public SavingSheet {
public:
    ShortenerListEditSheet(QWidget *parent, ObjectContext &objects);

private:
    using Items = QList<NadrixURLShortener *>;

    Items items() const;
    void prepareSave() override;
    void rename(NadrixURLShortener *item, const QString &domain);
    void addDomain();
    void removeItems(const Items &removed);
    void importKnownDomains();

    ListEditor<NadrixURLShortener *> *m_editor;
};
