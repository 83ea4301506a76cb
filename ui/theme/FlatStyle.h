/*
 * Declares a proxy style that changes painting, sizes and hints together, with Fusion answering
 * for whatever an override does not handle.
 */
#pragma once

#include <QProxyStyle>

/// Fusion with flat, rounded controls and slim scroll bars, for desktops that bring no Qt style of their own.
class FlatStyle : public QProxyStyle {
public:
    // Naming the base style here is what the overrides' calls to QProxyStyle end up in; their
    // pixel corrections are made on top of Fusion's sizes.
    FlatStyle() : QProxyStyle("fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    // drawComplexControl() paints the slider and the chevron where this puts them, so a change
    // here moves both.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override;
};
