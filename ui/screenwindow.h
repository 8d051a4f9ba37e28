// The window of one screen: its controls at their places, its menu bar, its background, and
// the player's clicks, keys and close box reported as signals. Where the focus goes is the
// run's to say: the window draws it and forwards the keys.
#pragma once

#include "model/run.hpp"
#include "model/screen.hpp"
#include "session/commands.hpp"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;

namespace zarnith {

class ControlWidget;

class ScreenWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ScreenWindow(Screen& screen, QWidget* parent = nullptr);
    ~ScreenWindow() override;

    Screen& screen() const { return screen_; }
    // The widget that shows a control; null for timers, menus and unknown names.
    QWidget* widgetFor(std::string_view name) const;
    // The action of a command offered on this window (a menu's entry, or its key alone), by the
    // command's name (session/commands.hpp); null when there is none here.
    QAction* actionFor(std::string_view name) const;
    QAction* actionFor(Command command) const { return commandActions_[index(command)]; }
    // Shows or hides a command's entry, and its key with it: the front end offers only the
    // commands whose part it carries out.
    void setOffered(Command command, bool offered);
    QWidget* client() const { return client_; }

    // Brings the window in line with the model: every control changed after `since`, and the
    // background. Showing, hiding and the focus are the host's.
    void sync(std::uint64_t since);
    // Gives the keyboard focus to the widget of the model's focused control.
    void syncFocus();

    // Once the run has ended the close box closes the window.
    void allowClose() { closable_ = true; }

    // Every caption in its declared colour, or in a colour of the same hue that reads at 4.5:1
    // or better against what is actually behind it. The view's choice: the game never knows.
    void setReadableColours(bool readable);
    bool readableColours() const { return readable_; }
    // The colour behind a control's caption: its own back colour, a frame's, or the window's.
    QColor groundFor(const ControlWidget& widget) const;
    const std::vector<ControlWidget*>& controlWidgets() const { return widgets_; }

    // Draws the window again at the zoom of View > Zoom (see geometry.h): its controls, their
    // fonts and pictures, the menus in the application's font, and the window's size.
    void applyZoom();
    // The window's own size at the zoom: the client area, and the menu bar above it.
    QSize ownSize() const;
    // View > Zoom offers the steps that `fits` takes, the others greyed.
    void offerZoomSteps(const std::function<bool(double)>& fits);

signals:
    void clicked(zarnith::Control& control);
    void doubleClicked(zarnith::Control& control);
    void keyPressed(zarnith::Key key);
    void closeRequested();
    // The player has chosen a command, by its entry or its key: `choice` is the step of the
    // zoom, or whether Readable Colours is now on.
    void commandChosen(zarnith::Command command, std::size_t choice);

protected:
    void closeEvent(QCloseEvent* event) override;

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t index(Command command) { return static_cast<std::size_t>(command); }
    void buildControls();
    void buildMenus();
    void buildMenu(std::string_view name, const QString& caption, QString& barKeys);
    QAction* buildCommand(const CommandRow& row, QMenu* menu, QString& itemKeys);
    void buildZoom(QMenu& view, QAction* entry);
    void applyBackground();
    void fitClient();
    void paintCaptions();
    // Gives the focus back to the screen's control once no menu of the bar is open.
    void leaveClosedMenus();
    ControlWidget* controlWidgetFor(const Control& control) const;

    Screen& screen_;
    QWidget* client_;
    std::vector<ControlWidget*> widgets_;                      // owned by their Qt parents
    std::vector<std::pair<const Control*, QAction*>> actions_; // the game's own items
    std::array<QAction*, commandCount> commandActions_{};
    QAction* readableAction_ = nullptr;
    std::vector<QAction*> zoomActions_;
    bool closable_ = false;

    bool readable_ = false;
};

} // namespace zarnith
