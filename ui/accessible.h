// What the desktop game hands to a screen reader (AT-SPI on Linux, through Qt's accessibility):
// the spoken names of the controls and the descriptions of the pictures from the game's table
// (screens/access.hpp), option buttons as radio buttons in their named group, pictures as
// images, and the changes of value spoken by a notification that the window shows for them.
#pragma once

#include <string>
#include <vector>

class QMenuBar;
class QStyle;
class QWidget;

namespace zarnith {

class ControlWidget;
class ScreenWindow;

// Installs the interfaces of the game's own widgets; once, before the first window.
void installAccessibility();

// The application's style: Fusion, with the game's focus frame on every push button, the
// message boxes' OK among them.
QStyle* gameStyle();

// The window's name for a screen reader: its purpose as its description, and its client area
// as the named group of the option buttons that stand on the screen itself.
void describeWindow(ScreenWindow& window);
// The widget's spoken name, from the captions the model holds now; only a change is sent.
void describe(ControlWidget& widget);

// The window's menus speak as the keys go through them: a menu that opens names the entry it
// highlights, and one that closes back into another names that one's.
void speakMenus(QMenuBar& bar);
// Names the focused control again, once the menu bar has let go of the keyboard (while the bar
// held it, the control's focus was not told).
void tellFocus(QWidget& widget);

// Speaks the sentences once, politely, through the window's notification.
void announce(ScreenWindow& window, const std::vector<std::string>& sentences);
// The window's last news goes with it as it is hidden, so that it is never heard again when the
// window comes back.
void forgetNews(ScreenWindow& window);

} // namespace zarnith
