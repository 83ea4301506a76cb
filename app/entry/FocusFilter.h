#pragma once

#include "core/store/ObjectContext.h"
#include "platform/defaults/Setting.h"

/// The Focus filter. The desktop has no Focus modes to keep its value, so it is one of the user defaults.
class NadrixSetFocusFilterIntent {
public:
    explicit NadrixSetFocusFilterIntent(UserDefaults &defaults) : focusHint(defaults, "platform.focusHint") {}

    /// A name and no reference: it stays when its hint is renamed or removed.
    Setting<std::optional<QString>> focusHint;

    QString displayRepresentation() const;
    /// The names of the stored hints, sorted.
    static QStringList options(const ObjectContext &objects);
};
