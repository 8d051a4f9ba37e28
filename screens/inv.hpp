// The inventory: the item counts, their descriptions and the entries that open once an item
// has been held.
#pragma once

#include "screens/game_screen.hpp"

namespace zarnith {

// The count labels are the inventory itself: battles and rewards change their captions directly,
// and no other copy of the numbers is kept here. Timer1 polls those captions, so code that adds an
// item need not enable its entry.
class InvScreen final : public GameScreen {
public:
    static constexpr ScreenId id = ScreenId::inv;
    explicit InvScreen(Run& run);

    // clang-format off
    Timer Timer1{*this, {.name = "Timer1"}};
    Button Command1{*this, {.name = "Command1", .caption = "<<Back", .place = {5040, 3600, 975, 495}, .focus = 9}};
    // Controls that name this frame as parent are placed relative to it. Label3 has a top of 240,
    // which would lie above the frame's own top of 1080 if it were measured from the window.
    Frame Frame1{*this, {.name = "Frame1", .caption = "Items", .place = {120, 1080, 3735, 4575}}};
    // Disabled until unlockWatch finds id_ at 1 or more; the other entries declared disabled wait
    // for their own count in the same way.
    OptionButton deat{*this, {.name = "deat", .caption = "Death powder", .place = {120, 2520, 1335, 195}, .parent = "Frame1", .enabled = false, .focus = 20}};
    // Declared enabled, in step with the table in inv.cpp, where tents are the one row that is not
    // locked.
    OptionButton ten{*this, {.name = "ten", .caption = "Tents", .place = {120, 2880, 975, 255}, .parent = "Frame1", .focus = 18}};
    OptionButton sp2{*this, {.name = "sp2", .caption = "Hurricane", .place = {120, 1800, 1215, 255}, .parent = "Frame1", .enabled = false, .focus = 8}};
    OptionButton sp1{*this, {.name = "sp1", .caption = "Blast", .place = {120, 1440, 1095, 255}, .parent = "Frame1", .enabled = false, .focus = 7}};
    OptionButton weak{*this, {.name = "weak", .caption = "X-Weak Potion", .place = {120, 2160, 1455, 255}, .parent = "Frame1", .enabled = false, .focus = 6}};
    OptionButton fruit{*this, {.name = "fruit", .caption = "Fruit", .place = {120, 840, 975, 255}, .parent = "Frame1", .enabled = false, .focus = 5}};
    OptionButton holy{*this, {.name = "holy", .caption = "Holy water", .place = {120, 1080, 1095, 375}, .parent = "Frame1", .enabled = false, .focus = 4}};
    OptionButton herb{*this, {.name = "herb", .caption = "Herb", .place = {120, 480, 675, 315}, .parent = "Frame1", .enabled = false, .focus = 3}};
    // Counts the Death powder. The underscore keeps it apart from the static member id above,
    // while the control's own name remains "id".
    Label id_{*this, {.name = "id", .caption = "0", .place = {1560, 2520, 255, 255}, .parent = "Frame1"}};
    // Counts the tents, and the player starts with 2. The underscore is needed because if is a
    // keyword; the control is still named "if".
    Label if_{*this, {.name = "if", .caption = "2", .place = {1560, 2880, 255, 255}, .parent = "Frame1"}};
    Label Label3{*this, {.name = "Label3", .caption = "Quantity", .place = {1200, 240, 615, 255}, .parent = "Frame1"}};
    Label Label2{*this, {.name = "Label2", .caption = "Name", .place = {120, 240, 615, 255}, .parent = "Frame1"}};
    // i1 to i6 count herb, fruit, holy, sp1, sp2 and weak in that order, a pairing set only by the
    // table in inv.cpp.
    Label i6{*this, {.name = "i6", .caption = "0", .place = {1560, 2160, 495, 255}, .parent = "Frame1"}};
    Label i5{*this, {.name = "i5", .caption = "0", .place = {1560, 1800, 495, 255}, .parent = "Frame1"}};
    Label i4{*this, {.name = "i4", .caption = "0", .place = {1560, 1440, 375, 255}, .parent = "Frame1"}};
    Label i3{*this, {.name = "i3", .caption = "0", .place = {1560, 1080, 735, 255}, .parent = "Frame1"}};
    Label i2{*this, {.name = "i2", .caption = "0", .place = {1560, 840, 375, 255}, .parent = "Frame1"}};
    Label i1{*this, {.name = "i1", .caption = "0", .place = {1560, 480, 375, 375}, .parent = "Frame1"}};
    // Shows the description of the entry clicked last. Unlike the help label of the instructions,
    // it is not reset on leaving.
    Label dis{*this, {.name = "dis", .caption = "Click on an item you wish to check.", .place = {4440, 1200, 2175, 1695}}};
    Label Label1{*this, {.name = "Label1", .caption = "Inventory", .place = {2520, 240, 1455, 615},
        .look = {.text = Paint::fixed(255, 192, 192), .font = {.points = 13.5, .bold = true, .italic = true, .charset = 161}}}};
    // clang-format on

private:
    // Only ever enables entries, so using up the last item does not lock its description again.
    void unlockWatch();
};

} // namespace zarnith
