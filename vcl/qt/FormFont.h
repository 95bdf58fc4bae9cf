// The font a form names for its window. Private to the layer.
#pragma once

#include <QFont>
#include <QString>

// The family at a pixel height, from the system's fonts or else from the classic desktop fonts
// Debian ships apart; without either, Qt's sans font stands in.
QFont formFont(const QString& family, int pixelHeight);
