/*
 * Marks menu captions with access keys and reads back the keys a menu already uses, both in lower
 * case so that they compare.
 */
#include "accesskey.h"

#include <QAction>
#include <QMenu>

namespace zarnith {

QString withAccessKey(const QString& caption, QString& taken) {
    QString shown = caption;
    shown.replace(u'&', QStringLiteral("&&"));
    // With "f" taken, "File" becomes "F&ile"; with no letter free, the caption gets no key.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar letter = shown[i].toLower();
        if (!letter.isLetter() || taken.contains(letter))
            continue;
        taken.append(letter);
        shown.insert(i, u'&');
        break;
    }
    return shown;
}

QString accessKeysOf(const QMenu& menu) {
    QString taken;
    for (const QAction* action : menu.actions()) {
        const QString text = action->text();
        // Stepping by two passes over a doubled &, which is plain text.
        for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size();
             at = text.indexOf(u'&', at + 2)) {
            if (text[at + 1] != u'&') {
                taken.append(text[at + 1].toLower());
                break;
            }
        }
    }
    return taken;
}

} // namespace zarnith
