#include "artwork.h"

#include <array>
#include <string_view>

namespace zarnith {

namespace {

struct Picture {
    ScreenId screen;
    std::string_view image;
    const char* path;
};

// The Holy Sage greets the player on the start screen and is the first opponent.
constexpr std::array pictures = {
    Picture{ScreenId::Start, "Image1", ":/art/holy-sage.svg"},
    Picture{ScreenId::Bat, "Image1", ":/art/player.svg"},
    Picture{ScreenId::Bat, "hs", ":/art/holy-sage.svg"},
    Picture{ScreenId::Bat, "ww", ":/art/water-mage.svg"},
    Picture{ScreenId::Bat, "fw", ":/art/fire-mage.svg"},
    Picture{ScreenId::Bat, "aw", ":/art/wind-mage.svg"},
    Picture{ScreenId::Bat, "ew", ":/art/earth-mage.svg"},
    Picture{ScreenId::Bat, "hads", ":/art/hades.svg"},
};

} // namespace

QString Artwork::pictureFor(const Control& image) {
    for (const Picture& picture : pictures) {
        if (picture.screen == image.screen().id() && picture.image == image.name())
            return QString::fromLatin1(picture.path);
    }
    return {};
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
