#include "controlwidgets.h"

#include "artwork.h"
#include "contrast.h"
#include "geometry.h"
#include "screens/access.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace zarnith {

namespace {

// The run decides where the keyboard focus is, and a click moves it there once the click has
// landed. A press that took the focus itself would lose it again to the next round that draws
// the run's focus while the button is still down, and a button that loses the focus lets go of
// its press: the click would be lost.
constexpr Qt::FocusPolicy runsFocus = Qt::TabFocus;

// Faces close to the game's sans-serif when it is missing, nearest in width first.
QString family(std::string_view face) {
    // One answer per face, kept for the life of the program, so the installed families are
    // searched once for each. The application's own family is the last resort, as it was at that
    // first search.
    static QHash<QString, QString> chosen;
    const QString wanted = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    if (const auto found = chosen.constFind(wanted); found != chosen.constEnd())
        return *found;
    QString result = QApplication::font().family();
    const QStringList families = QFontDatabase::families();
    for (const QString& candidate :
         {wanted, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}) {
        if (families.contains(candidate, Qt::CaseInsensitive)) {
            result = candidate;
            break;
        }
    }
    chosen.insert(wanted, result);
    return result;
}

QSvgRenderer* rendererFor(const QString& path) {
    // One renderer per file, shared by the pictures that show it and owned by the application: a
    // widget must not delete the one it gets.
    static QHash<QString, QSvgRenderer*> renderers;
    if (path.isEmpty())
        return nullptr;
    // A reference into the hash, so filling it below stores the renderer. A file that fails to
    // load stays in the hash too and is not read again.
    QSvgRenderer*& renderer = renderers[path];
    if (renderer == nullptr)
        renderer = new QSvgRenderer(path, qApp);
    return renderer->isValid() ? renderer : nullptr;
}

} // namespace

void drawFocusFrame(QPainter& painter, const QRect& area, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), focusFrameWidth,
                        Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle, so the inset is half of focusFrameWidth. For an area
    // 100 wide the line runs at 1 and 99 and covers 0 to 2 and 98 to 100, just inside the edge.
    painter.drawRect(QRectF(area).adjusted(1, 1, -1, -1));
    painter.restore();
}

QFont fontFor(const Font& font) {
    QFont result(family(font.face));
    // The zoom is applied here and not in the declaration: 10 points at a zoom of 1.5 give 15.
    result.setPointSizeF(font.points * zoom());
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

QColor colourFor(const Paint& paint, const QPalette& palette) {
    switch (paint.kind) {
    case Paint::Kind::Default:
        // An invalid colour means that none is declared; build() then takes the palette's text
        // colour, or leaves the background unfilled.
        return {};
    case Paint::Kind::Fixed:
        return {paint.rgb.red, paint.rgb.green, paint.rgb.blue};
    case Paint::Kind::MenuText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case Paint::Kind::Highlight:
        return palette.color(QPalette::Active, QPalette::Highlight);
    }
    return {};
}

QPalette gamePalette() {
    const QColor window(239, 239, 239);
    // darker(150) divides the brightness by 1.5, so 239 becomes about 159; lighter(150) below
    // would pass 255 and ends at white.
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    QPalette palette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    // setColor() without a group writes the disabled group as well, so the disabled colours come
    // last; otherwise the general Highlight and Shadow would overwrite theirs.
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return palette;
}

// Has to be called from the body of the derived constructor: widget() is pure virtual while
// ControlWidget itself is being constructed.
void ControlWidget::build(QPalette::ColorRole textRole, QPalette::ColorRole backRole) {
    QWidget& w = widget();
    textRole_ = textRole;
    const Decl& decl = control_.decl();
    w.setObjectName(QString::fromUtf8(decl.name.data(), static_cast<qsizetype>(decl.name.size())));
    w.setGeometry(place());
    w.setFont(fontFor(decl.look.font));
    // System colours are read before this widget's own colours are set.
    const QPalette system = w.palette();
    QPalette palette = system;
    text_ = colourFor(decl.look.text, system);
    if (!text_.isValid())
        text_ = system.color(QPalette::Active, textRole);
    // The disabled group is left alone, so a disabled caption keeps the palette's grey.
    palette.setColor(QPalette::Active, textRole, text_);
    palette.setColor(QPalette::Inactive, textRole, text_);
    back_ = colourFor(decl.look.back, system);
    if (back_.isValid()) {
        palette.setColor(backRole, back_);
        // Without this, Qt would not paint the declared colour behind the child widget. With no
        // declared colour, `back_` stays invalid and the parent shows through.
        w.setAutoFillBackground(true);
    }
    w.setPalette(palette);
}

QRect ControlWidget::place() const {
    QRect box = toPixels(control_.decl().place);
    // A control that the game's table places in a frame it is declared beside sits in the
    // frame, at the same place on the screen.
    const Control* frame = holderOf(control_);
    // A control at pixel 120, 80 in a frame at 100, 60 moves to 20, 20. Both corners are rounded
    // to pixels before the subtraction, so zooming cannot shift the control against the screen. A
    // declared parent needs no shift.
    if (frame != nullptr && frame != control_.parent())
        box.translate(-toPixels(frame->decl().place).topLeft());
    return box;
}

void ControlWidget::rezoom() {
    QWidget& w = widget();
    w.setGeometry(place());
    w.setFont(fontFor(control_.decl().look.font));
}

void ControlWidget::paintCaption(bool readable, const QColor& background) {
    QWidget& w = widget();
    // Worked out from the declared colour each time, so repeated calls do not drift and switching
    // back restores it exactly.
    const QColor text = readable ? readableOn(text_, background) : text_;
    // Setting a palette makes the widget update and repaint, so an unchanged colour stops here.
    if (w.palette().color(QPalette::Active, textRole_) == text)
        return;
    QPalette palette = w.palette();
    palette.setColor(QPalette::Active, textRole_, text);
    palette.setColor(QPalette::Inactive, textRole_, text);
    w.setPalette(palette);
}

void ControlWidget::sync() {
    QWidget& w = widget();
    // Only the flags that all these widgets share; LabelWidget and OptionWidget call this first
    // and then add their own state.
    w.setEnabled(control_.enabled());
    w.setVisible(control_.visible());
}

LabelWidget::LabelWidget(Control& control, QWidget* parent)
    : QLabel(parent), ControlWidget(control) {
    build(QPalette::WindowText, QPalette::Window);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control.decl().look.border)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setText(QString::fromStdString(control.caption()));
    fitCaption();
    sync();
}

void LabelWidget::sync() {
    ControlWidget::sync();
    const QString text = QString::fromStdString(control().caption());
    if (text != this->text()) {
        setText(text);
        fitCaption();
    }
}

void LabelWidget::rezoom() {
    ControlWidget::rezoom();
    fitCaption();
}

int LabelWidget::captionFlags() const {
    return int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
}

// Whether the box holds two lines is read at the zoom of 1, in the font and the box as declared:
// the larger fonts of View > Zoom do not grow exactly as their boxes do, and a caption that
// changed from two lines to one would be widened over its neighbours.
void LabelWidget::fitCaption() {
    const QRect box = place();
    QFont declared = font();
    declared.setPointSizeF(font().pointSizeF() / zoom());
    const int frame = 2 * frameWidth();
    const int declaredHeight = static_cast<int>(
        std::lround(control().decl().place.height / static_cast<double>(twipsPerPixel)));
    const bool oneLine = declaredHeight - frame < 2 * QFontMetrics(declared).lineSpacing();
    // Qt lays a wrapped caption out in fractional widths that may just exceed the rounded
    // advance: a one-line box does not wrap at all.
    setWordWrap(!oneLine);
    const QFontMetrics metrics(font());
    int width = box.width();
    int height = box.height();
    if (oneLine) {
        // Blanks at the end draw nothing: the box does not grow over its neighbour for them.
        QString drawn = text();
        while (drawn.endsWith(u' '))
            drawn.chop(1);
        const int laid = metrics
                             .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, box.height()),
                                           Qt::AlignLeft | Qt::AlignTop, drawn)
                             .width();
        width = std::max(width, std::max(metrics.horizontalAdvance(drawn), laid) + frame + 1);
    } else {
        // Wrapped lines that fit the declared box at the zoom of 1 may need a pixel or two more
        // at a larger zoom, where the face does not grow exactly as the box does: the box grows
        // by them, to the right and down (the last line's descenders may be cut, as at the zoom
        // of 1).
        const auto needed = [&](const QFontMetrics& face, int across) {
            const QRect laid =
                face.boundingRect(QRect(0, 0, across, QWIDGETSIZE_MAX),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
            return QSize(laid.width() + frame, laid.height() - face.descent() + frame);
        };
        const QSize declaredBox(static_cast<int>(std::lround(control().decl().place.width /
                                                             static_cast<double>(twipsPerPixel))),
                                declaredHeight);
        const QSize atOne = needed(QFontMetrics(declared), declaredBox.width() - frame);
        if (atOne.width() <= declaredBox.width() && atOne.height() <= declaredBox.height()) {
            const QSize here = needed(metrics, width - frame);
            width = std::max(width, here.width());
            height = std::max(height, needed(metrics, width - frame).height());
        }
    }
    setGeometry(box.x(), box.y(), width, height);
}

ButtonWidget::ButtonWidget(Control& control, QWidget* parent)
    : QPushButton(parent), ControlWidget(control) {
    build(QPalette::ButtonText, QPalette::Button);
    setText(QString::fromStdString(control.caption()));
    setFocusPolicy(runsFocus);
    // Inside a dialog Qt would otherwise let Enter press whichever button it takes as the default.
    setAutoDefault(false);
    sync();
}

QColor ButtonWidget::ownBack() const {
    const QColor back = ControlWidget::ownBack();
    // A button paints its own face, so the answer is that face's colour and not what lies beneath.
    return back.isValid() ? back : palette().color(QPalette::Active, QPalette::Button);
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // The focus is drawn as after keyboard navigation, from the first showing on.
    if (hasFocus())
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect area = captionArea();
    if (isDown())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    style()->drawItemText(&painter, area, captionFlags(), palette(), isEnabled(), text(),
                          QPalette::ButtonText);
    if (hasFocus())
        drawFocusFrame(painter, rect().adjusted(1, 1, -1, -1), palette());
}

OptionWidget::OptionWidget(Control& control, QWidget* parent)
    : QRadioButton(parent), ControlWidget(control) {
    // Qt fills the background with this role, so it must be the one that build() gives the
    // declared colour.
    setBackgroundRole(QPalette::Window);
    build(QPalette::WindowText, QPalette::Window);
    // Otherwise Qt would uncheck the neighbouring options by itself, against the model.
    setAutoExclusive(false);
    setText(QString::fromStdString(control.caption()));
    setFocusPolicy(runsFocus);
    sync();
}

void OptionWidget::sync() {
    ControlWidget::sync();
    // The mark follows the model here alone, since nextCheckState() does nothing on a click.
    if (isChecked() != control().selected())
        setChecked(control().selected());
}

bool OptionWidget::hitButton(const QPoint& pos) const {
    // The whole box takes the click, as paintEvent() places the mark and caption itself and the
    // style's own hit area need not match them.
    return rect().contains(pos);
}

// The mark grows with the zoom, as the caption's font does.
QRect OptionWidget::markArea() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect standard = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const QSize size = standard.size() * zoom();
    return {QPoint(standard.x(), (height() - size.height()) / 2), size};
}

QRect OptionWidget::captionArea() const {
    const int left = markArea().right() + static_cast<int>(std::lround(4 * zoom()));
    return {left, 0, width() - left, height()};
}

void OptionWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (hasFocus())
        option.state |= QStyle::State_KeyboardFocusChange;
    const QRect textArea = captionArea();
    QStyleOptionButton mark = option;
    mark.rect = markArea();
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &mark, &painter, this);
    const int flags = captionFlags();
    style()->drawItemText(&painter, textArea, flags, palette(), isEnabled(), text(),
                          QPalette::WindowText);
    // The focus is drawn from the first showing on: a frame in the highlight colour around the
    // caption, as the style frames a focused button.
    if (hasFocus()) {
        const QRect caption = painter.boundingRect(textArea, flags, text()).adjusted(-3, -2, 3, 2) &
                              textArea.adjusted(-3, 0, 0, 0).intersected(rect());
        drawFocusFrame(painter, caption, palette());
    }
}

void OptionWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the pair has already been reported; this is the second half only, and
    // the release that follows it is no click.
    event->accept();
    setDown(false);
    emit doubleClicked();
}

FrameWidget::FrameWidget(Control& control, QWidget* parent)
    : QGroupBox(parent), ControlWidget(control) {
    build(QPalette::WindowText, QPalette::Window);
    setTitle(QString::fromStdString(control.caption()));
    sync();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect border = rect().adjusted(0, top, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));
    if (title().isEmpty())
        return;
    const QRect caption = captionArea();
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, captionFlags(), palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

QRect FrameWidget::captionArea() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics(font());
    return {8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height()};
}

ImageWidget::ImageWidget(Control& control, QWidget* parent)
    : QWidget(parent), ControlWidget(control),
      renderer_(rendererFor(Artwork::pictureFor(control))) {
    build(QPalette::WindowText, QPalette::Window);
    sync();
}

bool ImageWidget::hasPicture() const {
    // False both when the control has no picture file and when the file is not a valid SVG.
    return renderer_ != nullptr;
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (renderer_ == nullptr)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn from the SVG at the current size on each paint, so a new zoom needs no new picture.
    renderer_->render(&painter, QRectF(rect()));
}

} // namespace zarnith
