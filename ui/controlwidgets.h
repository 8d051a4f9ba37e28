// The widgets that show the controls of a screen: each one is built from its control's
// declaration and shows the caption and flags that the model holds.
#pragma once

#include "model/control.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class QSvgRenderer;

namespace zarnith {

// A font as the control declares it; a close match (same size, bold and italic) where the
// declared face is missing.
QFont fontFor(const Font& font);
QColor colourFor(const Paint& paint, const QPalette& palette);
// The light colours in which the game draws its windows, whatever the desktop's palette.
QPalette gamePalette();
// The width in pixels of the frame drawn around the focused control.
inline constexpr int focusFrameWidth = 2;
// The focus frame: `focusFrameWidth` pixels of the highlight colour just inside `area`, which
// read at 3:1 or better against the game's grey and against black.
void drawFocusFrame(QPainter& painter, const QRect& area, const QPalette& palette);

class ControlWidget {
public:
    explicit ControlWidget(Control& control) : control_(control) {}
    ControlWidget(const ControlWidget&) = delete;
    ControlWidget& operator=(const ControlWidget&) = delete;
    virtual ~ControlWidget() = default;

    Control& control() const { return control_; }
    virtual QWidget& widget() = 0;
    // Brings the widget in line with the control's caption and flags.
    virtual void sync();
    // Its place and font again, at the zoom of View > Zoom.
    virtual void rezoom();
    // Its place in its parent widget, in pixels at the zoom of View > Zoom.
    QRect place() const;
    // Where the widget lays its caption out (in its own coordinates) and how: the drawn text is
    // the font's bounding rectangle of the caption laid out there with these flags. An empty
    // area for a control that draws no caption.
    virtual QRect captionArea() const { return {}; }
    virtual int captionFlags() const { return Qt::AlignLeft | Qt::AlignTop; }
    // The caption's text as the widget draws it.
    virtual QString captionText() const { return {}; }

    // The caption's colour as declared, and the colour that the widget itself puts behind it
    // (its declared back colour, or a button's face); invalid when it shows what lies beneath.
    QColor declaredText() const { return text_; }
    virtual QColor ownBack() const { return back_; }
    // Draws the caption in its declared colour, or in the readable colour of the same hue
    // against `background`, the colour actually behind it.
    void paintCaption(bool readable, const QColor& background);

protected:
    // Place, font and colours from the declaration; called once by each widget's constructor.
    void build(QPalette::ColorRole textRole, QPalette::ColorRole backRole);

private:
    Control& control_;
    QPalette::ColorRole textRole_ = QPalette::WindowText;
    QColor text_;
    QColor back_;
};

class LabelWidget : public QLabel, public ControlWidget {
    Q_OBJECT

public:
    LabelWidget(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    void sync() override;
    void rezoom() override;
    QRect captionArea() const override { return contentsRect(); }
    int captionFlags() const override;
    QString captionText() const override { return text(); }

private:
    // The caption is laid out as at the zoom of 1, whatever the zoom: on one line in a box that
    // holds one line there (the box growing to the right where the stand-in face is a little
    // wider than the game's own), else wrapped within the box.
    void fitCaption();
};

// A button whose caption wraps within its box, as the game's captions expect.
class ButtonWidget : public QPushButton, public ControlWidget {
    Q_OBJECT

public:
    ButtonWidget(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    QColor ownBack() const override;
    QRect captionArea() const override { return rect().adjusted(2, 1, -2, -1); }
    int captionFlags() const override { return Qt::AlignCenter | Qt::TextWordWrap; }
    QString captionText() const override { return text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An option button whose selected flag belongs to the model: Qt never checks or unchecks it on
// its own. A click and a double click are reported as signals.
class OptionWidget : public QRadioButton, public ControlWidget {
    Q_OBJECT

public:
    OptionWidget(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    void sync() override;
    // The mark, as large as the caption's font asks, and the caption beside it.
    QRect markArea() const;
    QRect captionArea() const override;
    int captionFlags() const override {
        return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    }
    QString captionText() const override { return text(); }

signals:
    void doubleClicked();

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A frame drawn in the classic way: an etched border with the caption set into its top line.
class FrameWidget : public QGroupBox, public ControlWidget {
    Q_OBJECT

public:
    FrameWidget(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    QRect captionArea() const override;
    int captionFlags() const override { return Qt::AlignCenter; }
    QString captionText() const override { return title(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A 133 x 100 picture drawn from its SVG file at the screen's resolution.
class ImageWidget : public QWidget, public ControlWidget {
    Q_OBJECT

public:
    ImageWidget(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* renderer_ = nullptr;
};

} // namespace zarnith
