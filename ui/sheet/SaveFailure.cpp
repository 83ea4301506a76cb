#include "ui/sheet/SaveFailure.h"

#include "core/store/ObjectContext.h"
#include "ui/theme/Alerts.h"

void FailureReport::show(QWidget *view, const std::exception &error) const {
    logger.error(logFormat, error);
    // The user can act only on the reason, so every report gives it.
    showAlert(view, formatted(alertText.contains("%@") ? alertText : alertText + " %@", {error}));
}

bool saveOrReport(QWidget *view, ObjectContext &context, const FailureReport &report) {
    try {
        context.save();
        return true;
    } catch (const std::exception &error) {
        report.show(view, error);
        return false;
    }
}
