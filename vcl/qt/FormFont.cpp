#include "vcl/qt/FormFont.h"

#include <QFontDatabase>

namespace {

// Debian's fonts-wine ships the classic desktop fonts in a folder fontconfig does not scan.
const char* const extraFontFolder = "/usr/share/wine/fonts/";

void provideFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return;
    QFontDatabase::addApplicationFont(extraFontFolder + family.toLower() + ".ttf");
}

} // namespace

QFont formFont(const QString& family, int pixelHeight) {
    provideFamily(family);
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}
