#pragma once

#include "core/store/Attribute.h"

/// A domain whose links are resolved before they are routed.
class NadrixURLShortener : public StoredObject {
public:
    static constexpr std::string_view table = "NadrixURLShortener";

    NadrixURLShortener() : StoredObject(Entity::of<NadrixURLShortener>()) {}

    Attribute<QString> domain{this, "domain"};
};
