#include "app/applications/AppIconMenu.h"

#include "app/applications/Badges.h"
#include "app/applications/ImagePlaygroundSheet.h"
#include "core/application/ApplicationError.h"
#include "platform/text/Localized.h"
#include "ui/apps/AppIconArtwork.h"
#include "ui/sheet/FilePanels.h"
#include "ui/theme/Symbols.h"

#include <QImageReader>

namespace {

constexpr QSize largestIcon(256, 256);

QString imageFilter() {
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append("*." + format);
    return localized("Images") + " (" + patterns.join(' ') + ')';
}

PngImage readImage(const QString &path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A drawing often names a size that is far too small for the chooser.
    if (reader.format().startsWith("svg"))
        reader.setScaledSize(reader.size().scaled(largestIcon, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        throw ApplicationError::userError(localized("Failed to read “%@”: %@", path, reader.errorString()));
    return PngImage(image);
}

} // namespace

void AppIconMenu::fill(QMenu &menu) const {
    const PngImage profileIcon = m_app->browserProfileIcon();
    addCaption(menu, localized("Icon"));
    addItem(menu, localized("Image Playground…"), [*this] { showImagePlayground(); });
    addItem(menu, localized("Browse…"), [*this] { browse(); });
    if (!m_app->customIcon().isNull() || !profileIcon.isNull())
        addItem(menu, localized("App icon"), [*this] { setCustomIcon({}); });
    if (!profileIcon.isNull())
        addItem(menu, localized("Profile Icon"), [*this, profileIcon] { setCustomIcon(profileIcon); });
    menu.addSeparator();
    addCaption(menu, localized("Overlay"));
    fillOverlayMenu(addSubmenu(menu, localized("Overlay")));
}

void AppIconMenu::fillOverlayMenu(QMenu &menu) const {
    const auto offer = [&](const QString &title, const QString &overlay, const QIcon &icon) {
        const auto choose = [*this, overlay] {
            m_app->iconOverlay = overlay;
            m_changed();
        };
        QAction *item = addItem(menu, title, choose, icon);
        item->setCheckable(true);
        item->setChecked(overlay == m_app->iconOverlay());
    };
    offer(localized("None"), {}, symbol("minus"));
    menu.addSeparator();
    offer(localized("App Icon"), "@appicon", m_app->image());
    if (!m_app->browserProfileIcon().isNull())
        offer(localized("Profile Icon"), "@profileicon", iconOf(m_app->browserProfileIcon()));
    menu.addSeparator();
    for (const Badge &badge : badges())
        offer(badge.title, badge.symbolName, symbol(badge.symbolName));
}

void AppIconMenu::showImagePlayground() const {
    const QImage source = m_app->scriptType().isEmpty() ? m_app->image().pixmap(largestIcon, 1.0).toImage() : QImage();
    const QString subject = m_app->usesProfile() ? m_app->profileLabel() : m_app->appName();
    auto *sheet = new ImagePlaygroundSheet(m_view, source, subject,
                                           [*this](const QImage &image) { setCustomIcon(PngImage(image)); });
    sheet->open();
}

void AppIconMenu::browse() const {
    showFilePanel(m_view, {.title = localized("Icon"), .filters = {imageFilter()}},
                  [*this](const QStringList &paths) { setCustomIcon(readImage(paths.first())); });
}

void AppIconMenu::setCustomIcon(const PngImage &image) const {
    if (!m_app)
        return;
    m_app->customIcon = image;
    m_changed();
}
