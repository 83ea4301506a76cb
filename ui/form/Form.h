#pragma once

#include "ui/form/Section.h"

/// A scrolling column of sections. A page of settings derives from it and lists its content:
///
///     Section &developer = section(localized("Developer"));
///     developer.toggle("scriptLogs", localized("Enable JavaScript logs"), settings.writeJavaScriptLogsToConsole);
///     developer.button("viewLogs", localized("View logs…"),
///     showLog).enabledWhen(settings.writeJavaScriptLogsToConsole);
class Form : public QWidget {
    Q_OBJECT

public:
    Form();

    Section &section(const QString &title = {}, const QString &subtitle = {});

    /// A section made elsewhere, or any other widget. With a stretch it takes the height that is left over.
    template <typename T>
    T &add(T *widget, int stretch = 0) {
        append(widget, stretch);
        return *widget;
    }

    /// The height that shows everything without scrolling.
    int contentHeight(int width) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void append(QWidget *widget, int stretch);

    QBoxLayout *m_column;
};

/// Makes the Tab key follow the layouts, whatever the order in which the widgets were made.
void orderTabsByLayout(QWidget *window);
