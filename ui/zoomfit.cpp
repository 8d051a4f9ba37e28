/*
 * Works out from the declared client sizes how large the game's windows become at a zoom step, and
 * picks the step to use. fittingZoom tries steps through zoomFits, which adds the frame to
 * largestWindowAt's size and compares that with the area.
 */
#include "zoomfit.h"

#include "geometry.h"
#include "screens/catalogue.hpp"
#include "session/commands.hpp"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

namespace zarnith {

namespace {

int pixelsAt(int twips, double step) {
    return static_cast<int>(std::lround(twips * step / twipsPerPixel));
}

bool hasMenuBar(const Screen& screen) {
    return std::any_of(screen.controls().begin(), screen.controls().end(),
                       [](const Control* control) { return control->kind() == Kind::Menu; });
}

// A menu bar in the application's font as it is at the step, measured as the style draws it.
int menuBarHeightAt(double step) {
    QFont font = QApplication::font();
    // The application's font is already at the current zoom, so that is divided out: 12 points at
    // zoom 1.5 become 16 at step 2.
    font.setPointSizeF(font.pointSizeF() * step / zoom());
    QMenuBar bar;
    bar.setFont(font);
    bar.addMenu(QStringLiteral("File"));
    return bar.sizeHint().height();
}

} // namespace

QSize largestWindowAt(double step) {
    QSize largest;
    // Negative until the first screen with a menu makes the measurement, which the later ones
    // reuse.
    int bar = -1;
    for (int i = 0; i < screenCount; ++i) {
        const Screen& screen = declared(static_cast<ScreenId>(i));
        const Place& client = screen.decl().client;
        QSize size(pixelsAt(client.width, step), pixelsAt(client.height, step));
        if (hasMenuBar(screen)) {
            if (bar < 0)
                bar = menuBarHeightAt(step);
            size.rheight() += bar;
        }
        // Width and height grow separately: 800x300 and 400x600 give 800x600, which may be no
        // window's own size.
        largest = largest.expandedTo(size);
    }
    return largest;
}

bool zoomFits(double step, const QRect& available, const QMargins& frame) {
    const QSize framed = largestWindowAt(step).grownBy(frame);
    return framed.width() <= available.width() && framed.height() <= available.height();
}

double fittingZoom(double wanted, const QRect& available, const QMargins& frame) {
    if (zoomFits(wanted, available, frame))
        return wanted;
    // Remains the answer when no smaller step fits, so the result can still exceed the area.
    double best = zoomSteps.front();
    for (const double step : zoomSteps) {
        if (step < wanted && zoomFits(step, available, frame))
            best = std::max(best, step);
    }
    return best;
}

} // namespace zarnith
