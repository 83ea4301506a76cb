#pragma once

#include <QHash>
#include <QMargins>
#include <QString>

#include <functional>

class QWidget;

enum class WidgetFamily { systemMedium, systemLarge, systemExtraLarge };

/// The room that a widget's view leaves to the edges of its panel.
inline constexpr QMargins widgetContentMargins{16, 14, 16, 14};

/// What the user has chosen for a widget.
struct WidgetContext {
    WidgetFamily family;
    /// By their keys.
    QHash<QString, bool> options;
};

/// Describes a desktop widget to its host.
struct WidgetConfiguration {
    struct Option {
        QString key;
        QString title;
        bool defaultValue;
    };
    /// Whether the host also reloads by itself, every few minutes.
    enum class ReloadPolicy { never, atEnd };

    /// What Nadrix names when it asks for a reload.
    QString kind;
    QString displayName;
    QString description;
    /// The first is the default.
    QList<WidgetFamily> supportedFamilies;
    QList<Option> options;
    ReloadPolicy reloadPolicy = ReloadPolicy::never;
    /// How far below the upper right corner of the screen the widget first appears.
    int firstOffset = 0;
    /// Reads the present state and makes its view.
    std::function<QWidget *(const WidgetContext &)> content;
};
