#pragma once

#include "app/chooser/model/AppSelectionViewModel.h"

#include <QMenu>

/// "Always open …" for one entry: each domain of the request's first link, and its sender.
class RuleMenu : public QMenu {
public:
    /// Rules are offered for web links only.
    static bool appliesTo(const AppSelectionViewModel &selection);

    RuleMenu(AppSelectionPtr selection, NadrixHandlerApp *app, QWidget *parent);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Run {
        QString text;
        QFont font;
    };

    void addItem(const QString &title, const std::optional<QString> &domain, const std::optional<QString> &source);
    QList<Run> runsOf(QString title, const QString &subject) const;

    const AppSelectionPtr m_selection;
    NadrixHandlerApp *const m_app;
    /// A menu item has one font, so the titles are painted here.
    QHash<const QAction *, QList<Run>> m_titles;
};
