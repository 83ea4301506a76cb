#pragma once

#include "core/store/Attribute.h"

/// A name that the Focus filter selects and rules test.
class NadrixFocusHint : public StoredObject {
public:
    static constexpr std::string_view table = "NadrixFocusHint";

    NadrixFocusHint() : StoredObject(Entity::of<NadrixFocusHint>()) {}

    Attribute<QString> name{this, "name"};
};
