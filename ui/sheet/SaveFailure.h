#pragma once

#include "platform/log/Logger.h"

class ObjectContext;
class QWidget;

/// How a view reports a failure. Either text may hold one placeholder, for the error's description; an alert without
/// one gets it at the end.
struct FailureReport {
    Logger logger;
    const char *logFormat;
    QString alertText;

    void show(QWidget *view, const std::exception &error) const;
};

/// False after a failure, which is logged and shown; the changes then stay pending.
bool saveOrReport(QWidget *view, ObjectContext &context, const FailureReport &report);
