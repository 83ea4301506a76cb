#pragma once

#include "app/applications/HandlerApplicationsListView.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RealNadrix.h"
#include "tests/support/Widgets.h"
#include "ui/form/Form.h"

#include <QApplication>

/// A page with the applications of one handler, over the store that the real Nadrix reads once it is started.
class ApplicationsFixture : public testing::Test {
protected:
    ApplicationsFixture() {
        installTranslations(Bundle::contentsPath("Resources/translations"));
        nadrix.settings().hideTips = true;
    }

    void showList(NadrixHandler *handler) {
        nadrix.save();
        page = std::make_unique<Form>();
        page->add(new HandlerApplicationsListView(handler, tips));
        page->resize(420, 460);
        showWindow(*page);
    }

    static void addFromMenu(const QStringList &titles) {
        click("applications.add");
        chooseMenuItem(titles);
    }

    static QWidget &edit(int row) {
        doubleClickRow("applications", row);
        return activeSheet("applicationSheet");
    }

    static QWidget &activeSheet(const QString &name) {
        showWindow(widget(name));
        return widget(name);
    }

    /// A column of the stored entries in their order, as another process finds it.
    QStringList stored(const QString &columns) {
        const QString query = "select " + columns + " from NadrixHandlerApp order by appOrder";
        const QString store = homePath(".local/share/app.tarvelin.Nadrix/local.sqlite");
        return QString(run({"sqlite3", store, query}).standardOutput).split('\n', Qt::SkipEmptyParts);
    }

    RealNadrix nadrix;
    TipsContainer tips{homePath("tips.ini"), nadrix.settings()};
    NadrixSchemeHandler *web = addSchemeHandler(nadrix.objects());
    std::unique_ptr<Form> page;
};
