/*
 * Runs the setup as a counter: Continue adds one to the step, and the step's observer puts in the
 * page for 1, 2 or 3, or finishes at 4. Nothing else calls showPage, so the first page comes from
 * that observer too, which is attached once the layout exists. The header listens to the same step
 * for its animation.
 */
#include "app/shell/TutorialView.h"

#include "app/shell/Branding.h"
#include "app/shell/TutorialSteps.h"
#include "platform/text/Localized.h"
#include "ui/form/Form.h"
#include "ui/windows/Windows.h"

#include <QGraphicsDropShadowEffect>
#include <QVariantAnimation>

namespace {

/// The icon and the name; after the first page it shrinks to half its size.
QWidget *header(const State<int> &step) {
    auto *icon = new IconView(appIcon());
    auto *name = new Label("Nadrix");
    auto *shadow = new QGraphicsDropShadowEffect(icon);
    shadow->setColor(QColor(0, 0, 0, 84));
    shadow->setOffset(0);
    icon->setGraphicsEffect(shadow);
    // Sizes are worked out from the base values, not the current ones, so repeated calls do not
    // add up. At 1.0 the font is 1.2 times the title size, the icon 64 and the blur 8; at 0.5 they
    // are 0.75 times, 32 and 2.
    const auto scaleTo = [=](const QVariant &value) {
        const double scale = value.toDouble();
        QFont font = Theme::font(TextStyle::largeTitle);
        font.setPointSizeF(font.pointSizeF() * (0.3 + scale * 0.9));
        name->setFont(font);
        icon->setFixedSize(QSize(64, 64) * scale);
        shadow->setBlurRadius(12 * scale - 4);
    };
    scaleTo(1.0);

    QWidget *row = hstack({icon, name}, 12);
    auto *shrink = new QVariantAnimation(row);
    shrink->setStartValue(1.0);
    shrink->setEndValue(0.5);
    shrink->setDuration(200);
    shrink->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(shrink, &QVariantAnimation::valueChanged, row, scaleTo);
    // Only the move to page 2 starts the animation; later pages keep the small size.
    QObject::connect(&step, &Observable::changed, row, [&step, shrink] {
        if (step() == 2)
            shrink->start();
    });
    return row;
}

} // namespace

TutorialView::TutorialView(ObjectContext &objects, ConfigurationManager &settings) : m_pageArea(vstack({})) {
    setWindowTitle(localized("Nadrix Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(540, 380);

    QPushButton *next =
        button("continue", localized("Continue"), [this] { m_viewModel.step = m_viewModel.step() + 1; });
    next->setMinimumSize(next->sizeHint() + QSize(36, 6));
    layOut(this, Qt::Vertical, {centered(header(m_viewModel.step)), expanding(m_pageArea), centered(next)}, 14,
           {24, 20, 24, 20});
    next->setDefault(true);

    m_viewModel.step.observe(this, [this, next, &objects, &settings] {
        const int step = m_viewModel.step();
        if (step > 3)
            return finish();
        showPage(step == 1   ? tutorialStep1View(settings)
                 : step == 2 ? tutorialStep2View(objects)
                             : tutorialStep3View(m_viewModel.openSettings));
        next->setFocus();
    });
}

void TutorialView::showPage(QWidget *page) {
    // On the first call the old page is null, and deleting that does nothing. Continue is not part
    // of the page, so its click handler can go on after the page is gone.
    delete std::exchange(m_page, page);
    m_pageArea->layout()->addWidget(page);
    orderTabsByLayout(this);
}

void TutorialView::finish() {
    // With WA_DeleteOnClose the dialog is deleted later, from the event loop, so the view model
    // can still be read below.
    close();
    if (m_viewModel.openSettings())
        openWindow(WindowID::settings);
}
