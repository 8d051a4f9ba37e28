/*
 * Maps image controls and screens to the resource paths of their embedded SVG files.
 */
#include "artwork.h"

#include <string_view>

namespace zarnith {

QString Artwork::pictureFor(const Control& image) {
    const std::string_view picture = image.decl().look.picture;
    // Without this return, an image with no picture would get the path ":/art/.svg".
    if (picture.empty())
        return {};
    return QStringLiteral(":/art/") +
           QString::fromUtf8(picture.data(), static_cast<qsizetype>(picture.size())) +
           QStringLiteral(".svg");
}

QIcon Artwork::windowIcon(const Screen& screen) {
    if (screen.decl().ownIcon)
        return QIcon(QStringLiteral(":/art/battle-icon.svg"));
    return gameIcon();
}

QIcon Artwork::gameIcon() {
    return QIcon(QStringLiteral(":/art/zarnith.svg"));
}

} // namespace zarnith
