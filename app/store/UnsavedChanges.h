#pragma once

class ObjectContext;
class QString;

/// Names, for the user, what a context would save: each rule, application and handler whose changes are pending.
QString describeUnsavedChanges(const ObjectContext &objects);
