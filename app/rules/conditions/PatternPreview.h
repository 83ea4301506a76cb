#pragma once

#include "app/rules/model/PatternExamples.h"
#include "ui/form/Section.h"

/// The section "Live Preview". It hides while there are no examples.
class PatternPreview : public Section {
    Q_OBJECT

public:
    PatternPreview();

    const QList<PatternExample> &examples() const;
    void setExamples(const QList<PatternExample> &examples);

private:
    class Rows;

    Label *m_count;
    Rows *m_rows;
};
