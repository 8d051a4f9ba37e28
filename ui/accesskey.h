// The access keys of menus: a menu or an entry shows its first letter that none of the entries
// beside it has taken, so that Alt and that letter (or the letter in an open menu) picks it.
#pragma once

#include <QString>

class QMenu;

namespace zarnith {

// The caption as the menu shows it, with its access key marked; `taken` holds the letters the
// entries beside it have taken and gains this one's. A & of the caption itself stays a &.
QString withAccessKey(const QString& caption, QString& taken);

// The letters that the entries of the menu have taken as their access keys.
QString accessKeysOf(const QMenu& menu);

} // namespace zarnith
