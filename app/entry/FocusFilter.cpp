#include "app/entry/FocusFilter.h"

#include "core/model/NadrixFocusHint.h"
#include "platform/text/Localized.h"

QString NadrixSetFocusFilterIntent::displayRepresentation() const {
    //: Placeholder of the filter summary when no focus hint is selected.
    const QString name = focusHint().value_or(localized("none"));
    //: Summary of the Focus filter. The argument is the hint's name.
    return localized("Nadrix uses focus hint \"%@\".", name);
}

QStringList NadrixSetFocusFilterIntent::options(const ObjectContext &objects) {
    QStringList names;
    for (const NadrixFocusHint *hint : objects.fetch<NadrixFocusHint>())
        names.append(hint->name());
    names.sort();
    return names;
}
