#pragma once

#include "ui/list/ListEditor.h"
#include "ui/sheet/Sheet.h"

/// Lets the user pick installed applications by name and icon, or any desktop entry or executable through "Other…".
class ApplicationPicker : public Sheet {
    Q_OBJECT

public:
    using Picked = std::function<void(const QStringList &paths)>;

    /// `picked` is called after the sheet has closed, unless it was cancelled.
    ApplicationPicker(QWidget *parent, const Picked &picked);

private:
    struct Candidate {
        QString path;
        QString name;
        QIcon icon;

        bool operator==(const Candidate &other) const { return path == other.path; }
    };

    QList<Candidate> matchingCandidates() const;
    void pickSelected();
    void browse();

    QList<Candidate> m_candidates;
    State<QString> m_search;
    ListEditor<Candidate> *m_list;
    QStringList m_paths;
};
