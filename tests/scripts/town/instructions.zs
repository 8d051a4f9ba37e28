# The eight topics put their texts into the help label, word for word; "<<Back" restores the
# prompt for the next visit.
ok
click Start.ok
tick 3
click sel.htpm
expect shown Inst
expect Inst.help = "Click on the topic you want to learn about."
click Inst.Command1
expect Inst.help = "The campaign is the main part of this game.You have to clear all levels by defeating enemies.You'll be given experience,keys,items and money when you clear a level.There are 5 levels in the campaign right?"
click Inst.Command2
expect Inst.help = "The tower has 10 floors.In each floor there is an enemy.To unlock the tower you need the white key.When you defeat all creatures in the tower, something will happen.Each enemy will give you 5 EXP points and money as well.You can fight each opponent 10 times,except the last two"
click Inst.Command3
expect Inst.help = "In the status screen you can check your HP,MP,elemental spells and your keys.You can also use your experience to increase your HP and MP,or raise an elemental spell's level.Your maximum HP and MP can be 25.Elemental spells have 4 levels,you'll need a key for casting level 4 spells.Note that you always give 5 exp."
click Inst.Command4
expect Inst.help = "To recover your HP and MP after a battle,you have to rest.So always remember to rest when you end a battle.Note that you need tents to rest!Here's a tip:Before resting use your EXP and then rest,or else you'll have to rest again to be fully recovered"
click Inst.Command5
expect Inst.help = "In a battle you can cast a spell,focus,use item or retreat.To cast a spell,MP is needed,so be sure to raise your MP.Spells will damage your enemies.You first cast a spell and if your enemy is still alive it will strike back.The focus increases your MP during a battle.Items can support you in a battle too.You won't attack that turn though.Retreating will end the battle.Your enemies will be recovered if you do this."
click Inst.Command7
expect Inst.help = "There 4 elements in this game. Fire,Wind,Water,Earth.Each enemy has elemental advantages and disadvantages.So learn all spells and learn which disadvantages your enemies have"
click Inst.Command8
expect Inst.help = "In the inventory menu you can check your items.Items you own can be used only in battle as well.You gain items each time you clear a level at the campaign "
click Inst.Command9
expect Inst.help = "You earn money after a battle.You can use money to buy items at the shop."
# The topic read last is not kept: the next visit starts with the prompt.
click Inst.Command8
click Inst.Command6
expect shown sel
expect Inst.help = "Click on the topic you want to learn about."
click sel.htpm
expect shown Inst
expect Inst.help = "Click on the topic you want to learn about."
