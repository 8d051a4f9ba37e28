/*
 * Passes the toolkit's colours to the contrast rule as plain 8-bit RGB and turns the answer back
 * into a QColor.
 */
#include "contrast.h"

#include "model/contrast.hpp"

#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#include <QGuiApplication>
#include <QStyleHints>
#endif

namespace zarnith {

namespace {

Rgb rgb(const QColor& colour) {
    // Alpha is left out: a translucent colour counts as opaque, and an invalid one as black.
    const QColor plain = colour.toRgb();
    return {static_cast<std::uint8_t>(plain.red()), static_cast<std::uint8_t>(plain.green()),
            static_cast<std::uint8_t>(plain.blue())};
}

} // namespace

double relativeLuminance(const QColor& colour) {
    return contrast::relativeLuminance(rgb(colour));
}

double contrastRatio(const QColor& a, const QColor& b) {
    return contrast::ratio(rgb(a), rgb(b));
}

QColor readableOn(const QColor& text, const QColor& background, double ratio) {
    const Rgb colour = contrast::readableOn(rgb(text), rgb(background), ratio);
    // The result is opaque, even where `text` was not.
    return {colour.red, colour.green, colour.blue};
}

bool desktopAsksForContrast() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    // The headers for this call are included under the same version check.
    return QGuiApplication::styleHints()->accessibility()->contrastPreference() ==
           Qt::ContrastPreference::HighContrast;
#else
    return false;
#endif
}

} // namespace zarnith
