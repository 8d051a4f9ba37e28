/*
 * Shows the help topics: a table ties each topic button to a fixed text, and a click copies that
 * text into the help label. The constructor wires the buttons from the table, so a new topic needs
 * a row and its button but no handler of its own. The caption of help is the state that changes
 * here, and the way back to the menu resets it.
 */
#include "screens/inst.hpp"

#include "screens/sel.hpp"

#include <array>
#include <string_view>

namespace zarnith {

namespace {

using I = InstScreen;

// Written to help when the player leaves, ready for the next visit.
constexpr std::string_view prompt = "Click on the topic you want to learn about.";

// A row names its button as a member of the class, not of one object, so the constant table can
// exist before any screen and serve every InstScreen made.
struct Topic {
    // Needs an object to give a button: this->*topic.button in the constructor.
    Button I::*button;
    // Views a string literal, which lasts for the whole program, so a handler may keep the view.
    std::string_view text;
};

// The help texts are the game's own prose, kept word for word; the "Inventory" text ends with
// a blank.
constexpr auto topics = std::to_array<Topic>({
    {&I::Command1,
     "The campaign is the main part of this game.You have to clear all levels by defeating "
     "enemies.You'll be given experience,keys,items and money when you clear a level.There are 5 "
     "levels in the campaign right?"},
    {&I::Command2,
     "The tower has 10 floors.In each floor there is an enemy.To unlock the tower you need the "
     "white key.When you defeat all creatures in the tower, something will happen.Each enemy will "
     "give you 5 EXP points and money as well.You can fight each opponent 10 times,except the "
     "last two"},
    {&I::Command3,
     "In the status screen you can check your HP,MP,elemental spells and your keys.You can also "
     "use your experience to increase your HP and MP,or raise an elemental spell's level.Your "
     "maximum HP and MP can be 25.Elemental spells have 4 levels,you'll need a key for casting "
     "level 4 spells.Note that you always give 5 exp."},
    {&I::Command4,
     "To recover your HP and MP after a battle,you have to rest.So always remember to rest when "
     "you end a battle.Note that you need tents to rest!Here's a tip:Before resting use your EXP "
     "and then rest,or else you'll have to rest again to be fully recovered"},
    {&I::Command5,
     "In a battle you can cast a spell,focus,use item or retreat.To cast a spell,MP is needed,so "
     "be sure to raise your MP.Spells will damage your enemies.You first cast a spell and if your "
     "enemy is still alive it will strike back.The focus increases your MP during a battle.Items "
     "can support you in a battle too.You won't attack that turn though.Retreating will end the "
     "battle.Your enemies will be recovered if you do this."},
    {&I::Command7,
     "There 4 elements in this game. Fire,Wind,Water,Earth.Each enemy has elemental advantages "
     "and disadvantages.So learn all spells and learn which disadvantages your enemies have"},
    {&I::Command8,
     "In the inventory menu you can check your items.Items you own can be used only in battle as "
     "well.You gain items each time you clear a level at the campaign "},
    {&I::Command9, "You earn money after a battle.You can use money to buy items at the shop."},
});

} // namespace

// Command6 is wired apart from the table because it leaves the screen instead of showing a text.
InstScreen::InstScreen(Run& run)
    : GameScreen(run, {.id = id, .caption = "Instructions", .client = {60, 345, 6885, 6600}}) {
    // Each handler holds its own copy of the view, so a click on Command9 still shows the money
    // text long after the loop has ended.
    for (const Topic& topic : topics) {
        const std::string_view text = topic.text;
        (this->*topic.button).onClick([this, text] { help.setCaption(text); });
    }
    Command6.onClick([this] { backClick(); });
}

// Each visit starts with the prompt, not with the topic read last.
void InstScreen::backClick() {
    // This hides the screen without destroying it, so help can still be written on the next step.
    backToMenu();
    help.setCaption(prompt);
}

} // namespace zarnith
